#include "qt/quote_sheet_view.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "qt/layout_font.h"
#include "qt/pdf_text_map.h"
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

// How the sheet's characters beyond U+FFFF are written into its HTML. Each
// is drawn from the outline symbol face where that face has it: the colour
// emoji face that Qt would otherwise fall back on leaves a blank on paper.
// For a PDF each distinct one is also drawn in a tag colour of its own, by
// which CompleteTextMap finds its glyph and gives it its text.
class WideCharacters {
public:
    enum class Tags { None, ForPdf };

    explicit WideCharacters(Tags tags) : tagged_(tags == Tags::ForPdf) {
        const QString family = OutlineSymbolFontFamily();
        if (!family.isEmpty()) {
            family_ = family;
            face_ = QRawFont::fromFont(QFont(family));
        }
    }

    // The text HTML-escaped, each character beyond U+FFFF in a span of its
    // face and tag.
    QString Escaped(const QString& text) {
        QString html;
        qsizetype plain = 0;
        for (qsizetype at = 0; at + 1 < text.size(); ++at) {
            if (!text[at].isHighSurrogate() || !text[at + 1].isLowSurrogate()) continue;
            html += text.mid(plain, at - plain).toHtmlEscaped();
            html += Span(QChar::surrogateToUcs4(text[at], text[at + 1]), text.mid(at, 2));
            plain = ++at + 1;
        }
        return html + text.mid(plain).toHtmlEscaped();
    }

    // The tags' texts by colour.
    const PdfTextTags& TagTexts() const { return texts_; }

private:
    // Tag colours stay within 15/255 of black in each component: a tag that
    // reached paper would still print as black text.
    static constexpr std::uint32_t kTagLevels = 16;
    static constexpr std::uint32_t kMostTags = kTagLevels * kTagLevels * kTagLevels - 1;

    QString Span(char32_t character, const QString& text) {
        QStringList style;
        if (face_.isValid() && face_.supportsCharacter(character)) {
            style << QStringLiteral("font-family:'%1'").arg(family_);
        }
        if (tagged_) {
            const auto [tag, added] = tags_.emplace(character, 0);
            if (added && texts_.size() < kMostTags) {
                const std::uint32_t index = static_cast<std::uint32_t>(texts_.size()) + 1;
                tag->second = (index / (kTagLevels * kTagLevels)) << 16 |
                              (index / kTagLevels % kTagLevels) << 8 | index % kTagLevels;
                texts_[tag->second] = text.toStdU16String();
            }
            if (tag->second != 0) {
                style << QStringLiteral("color:#%1").arg(tag->second, 6, 16, QLatin1Char('0'));
            }
        }
        if (style.isEmpty()) return text;
        return QStringLiteral("<span style=\"%1\">%2</span>")
            .arg(style.join(QLatin1Char(';')), text);
    }

    bool tagged_;
    QString family_;
    QRawFont face_;
    std::map<char32_t, std::uint32_t> tags_;  // 0: no tag left for it
    PdfTextTags texts_;
};

// The sheet as HTML with the table's cells as given; every text from the
// catalogue or the user is escaped.
QString SheetHtml(const QuoteSheet& sheet, const std::vector<RowCells>& cells,
                  WideCharacters& wide) {
    const auto escaped = [&wide](const std::string& text) { return wide.Escaped(ToQString(text)); };
    QString html = QStringLiteral(
                       "<html><body style=\"font-size:11pt\">"
                       "<p style=\"font-size:15pt\"><b>%1</b></p>"
                       "<p>电话：%2　传真：%3<br/>%4　%5</p>"
                       "<h2 align=\"center\">%6</h2>"
                       "<p>日期：%7　　编号：%8</p>")
                       .arg(escaped(sheet.company), escaped(sheet.telephone), escaped(sheet.fax),
                            escaped(sheet.webSite), escaped(sheet.postalAddress),
                            escaped(sheet.title), escaped(sheet.madeAt), escaped(sheet.number));
    if (!sheet.customerName.empty() || !sheet.validUntil.empty()) {
        QString line;
        if (!sheet.customerName.empty())
            line += QStringLiteral("客户：") + escaped(sheet.customerName);
        if (!sheet.validUntil.empty()) {
            if (!line.isEmpty()) line += QStringLiteral("　　");
            line += QStringLiteral("报价有效期至：") + escaped(sheet.validUntil);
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
                        .arg(QLatin1String(kAlignments[column]), wide.Escaped(row[column]));
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral(
                "</table>"
                "<p>合计：￥%1　（%2）</p>")
                .arg(escaped(sheet.retailTotal), escaped(sheet.retailTotalCapitals));
    for (const QuoteSheetAmountLine& line : sheet.amountLines) {
        html += QStringLiteral("<p>%1：￥%2</p>").arg(escaped(line.label), escaped(line.amount));
    }
    if (!sheet.amountDue.empty()) {
        html += QStringLiteral("<p><b>应付：￥%1　（%2）</b></p>")
                    .arg(escaped(sheet.amountDue), escaped(sheet.amountDueCapitals));
    }
    html += QStringLiteral("<p>%1</p></body></html>").arg(escaped(sheet.taxNote));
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
void LayOut(QTextDocument& document, const QuoteSheet& sheet, WideCharacters& wide) {
    std::vector<RowCells> cells = SheetCells(sheet);
    for (int pass = 0;; ++pass) {
        document.setHtml(SheetHtml(sheet, cells, wide));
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
bool PaintPages(const QuoteSheet& sheet, QPagedPaintDevice& device, WideCharacters& wide) {
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    const QSizeF page(device.width(), device.height());
    document.setPageSize(page);
    LayOut(document, sheet, wide);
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

std::optional<QByteArray> DrawPdf(const QuoteSheet& sheet, const QPageSize& paper,
                                  WideCharacters& wide) {
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    {
        QPdfWriter writer(&buffer);
        SetPaper(writer, paper);
        writer.setResolution(kPdfResolution);
        writer.setTitle(ToQString(sheet.title + " " + sheet.number));
        writer.setCreator(QStringLiteral("Quotexa"));
        if (!PaintPages(sheet, writer, wide)) return std::nullopt;
    }
    // The writer finishes the file when its painter ends; a PDF without its
    // end-of-file marker was cut off.
    const QByteArray pdf = buffer.data();
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF")) return std::nullopt;
    return pdf;
}

}  // namespace

std::optional<QByteArray> QuoteSheetPdf(const QuoteSheet& sheet) {
    return QuoteSheetPdf(sheet, QPageSize(QPageSize::A4));
}

std::optional<QByteArray> QuoteSheetPdf(const QuoteSheet& sheet, const QPageSize& paper) {
    WideCharacters tagged(WideCharacters::Tags::ForPdf);
    const std::optional<QByteArray> pdf = DrawPdf(sheet, paper, tagged);
    if (!pdf || tagged.TagTexts().empty()) return pdf;
    const std::optional<std::string> completed =
        CompleteTextMap(std::string_view(pdf->constData(), static_cast<std::size_t>(pdf->size())),
                        tagged.TagTexts());
    if (completed) return QByteArray(completed->data(), static_cast<qsizetype>(completed->size()));
    // A file laid out otherwise than the completion reads: drawn again
    // without tags, as Qt alone draws it.
    WideCharacters untagged(WideCharacters::Tags::None);
    return DrawPdf(sheet, paper, untagged);
}

QImage QuoteSheetPicture(const QuoteSheet& sheet) {
    QTextDocument document;
    document.setTextWidth(kPictureWidth);
    WideCharacters wide(WideCharacters::Tags::None);
    LayOut(document, sheet, wide);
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
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&sheet](QPrinter* target) {
        WideCharacters wide(WideCharacters::Tags::None);
        PaintPages(sheet, *target, wide);
    });
    preview.exec();
}

}  // namespace quotexa
