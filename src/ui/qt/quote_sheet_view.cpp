/*
 * Builds one HTML rendering of a quote sheet and hands it to Qt's text engine for three outputs:
 * an A4 PDF file, a picture, and a print preview. Each output makes its own QTextDocument through
 * LayOut, which sets a 24-pixel margin and the HTML from QuoteSheetHtml, so all three share one
 * layout. The PDF is written beside the target and moved over it only when the written file has a
 * size. No state is kept between calls.
 */
#include "ui/qt/quote_sheet_view.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <filesystem>
#include <system_error>

#include "ui/qt/qt_text.h"

namespace quotexa {

namespace {

// Width of the picture for the clipboard, in pixels.
constexpr int kPictureWidth = 720;

// Escaping keeps text such as "<b>" from a model name or customer note showing as text instead of
// becoming markup on the sheet.
QString Escaped(const std::string& text) {
    return ToQString(text).toHtmlEscaped();
}

// The alignment goes into the attribute unescaped, so callers pass only fixed literals such as
// "center" or "right".
QString Cell(const std::string& text, const char* align = "left") {
    return QStringLiteral("<td align=\"%1\">%2</td>").arg(QLatin1String(align), Escaped(text));
}

void LayOut(QTextDocument& document, const QuoteSheet& sheet) {
    document.setDocumentMargin(24);
    document.setHtml(QuoteSheetHtml(sheet));
}

}  // namespace

// The multi-argument arg fills %1 to %8 in one pass, so a company name that itself contains "%2"
// is not substituted a second time.
QString QuoteSheetHtml(const QuoteSheet& sheet) {
    QString html = QStringLiteral(
                       "<html><body style=\"font-size:11pt\">"
                       "<p style=\"font-size:15pt\"><b>%1</b></p>"
                       "<p>电话：%2　传真：%3<br/>%4　%5</p>"
                       "<h2 align=\"center\">%6</h2>"
                       "<p>日期：%7　　编号：%8</p>"
                       "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
                       "<tr><th>配件</th><th>型号</th><th>保修</th><th>数量</th><th>单价</"
                       "th><th>金额</th></tr>")
                       .arg(Escaped(sheet.company), Escaped(sheet.telephone), Escaped(sheet.fax),
                            Escaped(sheet.webSite), Escaped(sheet.postalAddress),
                            Escaped(sheet.title), Escaped(sheet.madeAt), Escaped(sheet.number));
    // One table row per sheet row, in order; an empty row list leaves a table with only its
    // heading row.
    for (const QuoteSheetRow& row : sheet.rows) {
        html += QStringLiteral("<tr>") + Cell(row.label) + Cell(row.model) +
                Cell(row.warranty, "center") + Cell(row.quantity, "center") +
                Cell(row.retailPrice, "right") + Cell(row.amount, "right") +
                QStringLiteral("</tr>");
    }
    html += QStringLiteral(
                "</table>"
                "<p>合计：￥%1　（%2）</p>"
                "<p>%3</p></body></html>")
                .arg(Escaped(sheet.retailTotal), Escaped(sheet.retailTotalCapitals),
                     Escaped(sheet.taxNote));
    return html;
}

bool WriteQuoteSheetPdf(const QuoteSheet& sheet, const QString& path) {
    // The partial file sits in the target's own directory, e.g. "quote.pdf" becomes
    // "quote.pdf.part", so the final rename never leaves that directory.
    const std::filesystem::path target(path.toStdString());
    const std::filesystem::path partial = target.string() + ".part";
    {
        // The inner scope ends the writer and the document before the file on disk is measured
        // below.
        QPdfWriter writer(QString::fromStdString(partial.string()));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // 300 dots per inch on A4 with 15 mm margins on every side.
        writer.setResolution(300);
        writer.setTitle(ToQString(sheet.title + " " + sheet.number));
        writer.setCreator(QStringLiteral("Quotexa"));
        QTextDocument document;
        LayOut(document, sheet);
        document.print(&writer);
    }
    // The writer reports no failure of its own: a PDF that did not reach the
    // disk shows as a missing or empty file.
    std::error_code error;
    // With an error code, file_size reports failure through the code rather than by throwing, so a
    // missing file and an empty one both take this branch.
    if (std::filesystem::file_size(partial, error) == 0 || error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    // rename replaces an existing file at the target; if it fails, the target keeps its old
    // contents and only the partial file is removed.
    std::filesystem::rename(partial, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

QImage QuoteSheetPicture(const QuoteSheet& sheet) {
    QTextDocument document;
    LayOut(document, sheet);
    // Fixing the width makes the layout wrap at 720 pixels, so the height follows from the
    // content; the +1 makes up for the truncation, e.g. a height of 812.4 gives 813.
    document.setTextWidth(kPictureWidth);
    const QSize size(kPictureWidth, static_cast<int>(document.size().height()) + 1);
    QImage picture(size, QImage::Format_RGB32);
    // A new RGB32 image holds undefined pixels, so it is filled white before the text is drawn.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    document.drawContents(&painter);
    return picture;
}

void ShowQuoteSheetPrintPreview(const QuoteSheet& sheet, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(ToQString(sheet.title + " " + sheet.number));
    QTextDocument document;
    LayOut(document, sheet);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(ToQString(sheet.title));
    // The dialog requests pages each time it repaints the preview and once more when printing; the
    // lambda holds the document by reference, which stays valid because exec blocks until the
    // dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&document](QPrinter* target) { document.print(target); });
    preview.exec();
}

}  // namespace quotexa
