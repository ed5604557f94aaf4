// The customer's quote sheet on paper and pixels: one HTML layout rendered
// by Qt's text engine, printed through the system's print dialog with a
// preview, made into the bytes of an A4 PDF whose texts stay real text
// (fonts embedded), or drawn into a picture for the clipboard.
//
// Every cell of the table wraps within its column up to kQuoteSheetCellLines
// lines and is cut there with an ellipsis (…): a catalogue's model name of
// any length gives a row of a few lines, and the sheet stays a page or two.
//
// Characters beyond U+FFFF, an emoji in a model name, are drawn from an
// outline face, which paper shows (the colour emoji face's bitmaps it does
// not), and the PDF's text maps are completed for them (qt/pdf_text_map.h):
// a text search of the PDF finds every model whole.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <optional>

#include "model/quote_sheet.h"

class QWidget;

namespace quotexa {

inline constexpr int kQuoteSheetCellLines = 3;

// The A4 PDF, complete in memory; nullopt when the PDF writer or its painter
// reported a failure or did not finish the file.
std::optional<QByteArray> QuoteSheetPdf(const QuoteSheet& sheet);
// The same on another paper size, with the same margins: the sheet is laid
// out within the printable area of whatever paper a printer takes.
std::optional<QByteArray> QuoteSheetPdf(const QuoteSheet& sheet, const QPageSize& paper);

// The sheet drawn on white, as wide as a chat window shows it well.
QImage QuoteSheetPicture(const QuoteSheet& sheet);

// The system's print dialog with a preview of the sheet, modal over the
// parent; returns once it is closed.
void ShowQuoteSheetPrintPreview(const QuoteSheet& sheet, QWidget* parent);

}  // namespace quotexa
