#include "qt/quote_sheet_view.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <array>
#include <vector>

#include "qt/qt_text.h"

namespace quotexa {

namespace {

// Width of the picture for the clipboard, in pixels.
constexpr int kPictureWidth = 720;
// The blank around the sheet, in pixels of a 96-dpi screen (the text layout
// scales it to a printer's or the PDF's resolution).
constexpr qreal kDocumentMargin = 24;
constexpr qreal kPageMarginMillimetres = 15;
constexpr int kPdfResolution = 300;

// A cell's text is never laid out beyond this many UTF-16 units: more than
// three lines of the widest column even in the narrowest letters, and little
// enough that laying it out costs nothing.
constexpr qsizetype kLongestCellText = 1000;
// Each pass of the fitting cuts an over-long cell after its last allowed
// line; the ellipsis seldom takes more than one pass to fit.
constexpr int kFittingPasses = 8;

const QString kEllipsis = QStringLiteral("\u2026");

constexpr std::size_t kColumns = 6;
using RowCells = std::array<QString, kColumns>;
constexpr std::array<const char*, kColumns> kHeadings = {"配件", "型号", "保修",
                                                         "数量", "单价", "金额"};
// Fixed shares of the table's width: a long cell wraps within its column
// instead of squeezing the others.
constexpr std::array<const char*, kColumns> kColumnWidths = {"11%", "41%", "10%",
                                                             "8%",  "14%", "16%"};
constexpr std::array<const char*, kColumns> kAlignments = {"left",   "left",  "center",
                                                           "center", "right", "right"};

// Drops a trailing high surrogate, so that a cut never splits a character.
void KeepWholeCharacters(QString& text) {
    if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
}

// A cell's text as it is laid out: line and paragraph breaks and control
// characters as spaces (the cell is one paragraph whose lines the fitting
// counts), and no more than kLongestCellText units.
QString CellText(const std::string& utf8) {
    QString text = ToQString(utf8);
    const bool cut = text.size() > kLongestCellText;
    if (cut) {
        text.truncate(kLongestCellText);
        KeepWholeCharacters(text);
    }
    for (QChar& character : text) {
        const QChar::Category category = character.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            character = QLatin1Char(' ');
        }
    }
    return cut ? text + kEllipsis : text;
}

std::vector<RowCells> SheetCells(const QuoteSheet& sheet) {
    std::vector<RowCells> cells;
    cells.reserve(sheet.rows.size());
    for (const QuoteSheetRow& row : sheet.rows) {
        cells.push_back({CellText(row.label), CellText(row.model), CellText(row.warranty),
                         CellText(row.quantity), CellText(row.retailPrice), CellText(row.amount)});
    }
    return cells;
}

QString Escaped(const std::string& text) {
    return ToQString(text).toHtmlEscaped();
}

// The sheet as HTML with the table's cells as given; every text from the
// catalogue or the user is escaped.
QString SheetHtml(const QuoteSheet& sheet, const std::vector<RowCells>& cells) {
    QString html = QStringLiteral(
                       "<html><body style=\"font-size:11pt\">"
                       "<p style=\"font-size:15pt\"><b>%1</b></p>"
                       "<p>电话：%2　传真：%3<br/>%4　%5</p>"
                       "<h2 align=\"center\">%6</h2>"
                       "<p>日期：%7　　编号：%8</p>")
                       .arg(Escaped(sheet.company), Escaped(sheet.telephone), Escaped(sheet.fax),
                            Escaped(sheet.webSite), Escaped(sheet.postalAddress),
                            Escaped(sheet.title), Escaped(sheet.madeAt), Escaped(sheet.number));
    if (!sheet.customerName.empty() || !sheet.validUntil.empty()) {
        QString line;
        if (!sheet.customerName.empty())
            line += QStringLiteral("客户：") + Escaped(sheet.customerName);
        if (!sheet.validUntil.empty()) {
            if (!line.isEmpty()) line += QStringLiteral("　　");
            line += QStringLiteral("报价有效期至：") + Escaped(sheet.validUntil);
        }
        html += QStringLiteral("<p>") + line + QStringLiteral("</p>");
    }
    html += QStringLiteral(
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
    for (std::size_t column = 0; column < kColumns; ++column) {
        html +=
            QStringLiteral("<th width=\"%1\">%2</th>")
                .arg(QLatin1String(kColumnWidths[column]), QString::fromUtf8(kHeadings[column]));
    }
    html += QStringLiteral("</tr>");
    for (const RowCells& row : cells) {
        html += QStringLiteral("<tr>");
        for (std::size_t column = 0; column < kColumns; ++column) {
            html += QStringLiteral("<td align=\"%1\">%2</td>")
                        .arg(QLatin1String(kAlignments[column]), row[column].toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral(
                "</table>"
                "<p>合计：￥%1　（%2）</p>")
                .arg(Escaped(sheet.retailTotal), Escaped(sheet.retailTotalCapitals));
    for (const QuoteSheetAmountLine& line : sheet.amountLines) {
        html += QStringLiteral("<p>%1：￥%2</p>").arg(Escaped(line.label), Escaped(line.amount));
    }
    if (!sheet.amountDue.empty()) {
        html += QStringLiteral("<p><b>应付：￥%1　（%2）</b></p>")
                    .arg(Escaped(sheet.amountDue), Escaped(sheet.amountDueCapitals));
    }
    html += QStringLiteral("<p>%1</p></body></html>").arg(Escaped(sheet.taxNote));
    return html;
}

QTextTable* RowsTable(const QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) return table;
    }
    return nullptr;
}

// A laid-out cell's text cut after its last allowed line, with room for the
// ellipsis; nullopt when the cell has no more lines than allowed.
std::optional<QString> CutAfterLastLine(const QTextTableCell& cell) {
    const QTextBlock block = cell.firstCursorPosition().block();
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() <= kQuoteSheetCellLines) return std::nullopt;
    const QTextLine last = layout->lineAt(kQuoteSheetCellLines - 1);
    QString kept = block.text().left(last.textStart() + last.textLength());
    if (kept.endsWith(kEllipsis)) kept.chop(kEllipsis.size());
    kept.chop(1);
    KeepWholeCharacters(kept);
    while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
    return kept;
}

// Lays the sheet out in the document, whose width (and page size, paint
// device) the caller has set: each cell of more lines than allowed is cut
// after its last allowed line with an ellipsis, as laid out at that width.
void LayOut(QTextDocument& document, const QuoteSheet& sheet) {
    std::vector<RowCells> cells = SheetCells(sheet);
    for (int pass = 0;; ++pass) {
        document.setHtml(SheetHtml(sheet, cells));
        document.setDocumentMargin(kDocumentMargin);
        if (pass == kFittingPasses) return;
        document.documentLayout()->documentSize();  // lays the whole document out
        const QTextTable* table = RowsTable(document);
        if (table == nullptr) return;
        bool cut = false;
        for (std::size_t row = 0; row < cells.size(); ++row) {
            for (std::size_t column = 0; column < kColumns; ++column) {
                // Row 0 of the table holds the headings.
                const std::optional<QString> kept = CutAfterLastLine(
                    table->cellAt(static_cast<int>(row) + 1, static_cast<int>(column)));
                if (!kept) continue;
                cells[row][column] = *kept + kEllipsis;
                cut = true;
            }
        }
        if (!cut) return;
    }
}

// Lays the sheet out on the pages of the device and paints them; false when
// the painter could not start or finish or the device refused a new page.
bool PaintPages(const QuoteSheet& sheet, QPagedPaintDevice& device) {
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    const QSizeF page(device.width(), device.height());
    document.setPageSize(page);
    LayOut(document, sheet);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    bool paged = true;
    const int pages = document.pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0 && !device.newPage()) {
            paged = false;
            break;
        }
        const QRectF area(QPointF(0, index * page.height()), page);
        painter.save();
        painter.translate(0, -area.top());
        document.drawContents(&painter, area);
        painter.restore();
    }
    return painter.end() && paged;
}

void SetPaper(QPagedPaintDevice& device, const QPageSize& paper) {
    device.setPageSize(paper);
    const qreal margin = kPageMarginMillimetres;
    device.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

}  // namespace

std::optional<QByteArray> QuoteSheetPdf(const QuoteSheet& sheet) {
    return QuoteSheetPdf(sheet, QPageSize(QPageSize::A4));
}

std::optional<QByteArray> QuoteSheetPdf(const QuoteSheet& sheet, const QPageSize& paper) {
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    {
        QPdfWriter writer(&buffer);
        SetPaper(writer, paper);
        writer.setResolution(kPdfResolution);
        writer.setTitle(ToQString(sheet.title + " " + sheet.number));
        writer.setCreator(QStringLiteral("Quotexa"));
        if (!PaintPages(sheet, writer)) return std::nullopt;
    }
    // The writer finishes the file when its painter ends; a PDF without its
    // end-of-file marker was cut off.
    const QByteArray pdf = buffer.data();
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF")) return std::nullopt;
    return pdf;
}

QImage QuoteSheetPicture(const QuoteSheet& sheet) {
    QTextDocument document;
    document.setTextWidth(kPictureWidth);
    LayOut(document, sheet);
    const QSize size(kPictureWidth, static_cast<int>(document.size().height()) + 1);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    document.drawContents(&painter);
    return picture;
}

void ShowQuoteSheetPrintPreview(const QuoteSheet& sheet, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    SetPaper(printer, QPageSize(QPageSize::A4));
    printer.setDocName(ToQString(sheet.title + " " + sheet.number));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(ToQString(sheet.title));
    // The system's print dialog reports its own failures.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&sheet](QPrinter* target) { PaintPages(sheet, *target); });
    preview.exec();
}

}  // namespace quotexa
