// The customer's quote sheet on paper and pixels: one HTML layout rendered
// by Qt's text engine, printed through the system's print dialog with a
// preview, written as an A4 PDF whose texts stay real text (fonts embedded),
// or drawn into a picture for the clipboard.
#pragma once

#include <QImage>
#include <QString>

#include "model/quote_sheet.h"

class QWidget;

namespace quotexa {

// The sheet as HTML; every text from the catalogue or the user is escaped.
QString QuoteSheetHtml(const QuoteSheet& sheet);

// Writes the A4 PDF beside the path and moves it over the path once it is
// complete; false (and an existing file untouched) when it could not be
// written.
bool WriteQuoteSheetPdf(const QuoteSheet& sheet, const QString& path);

// The sheet drawn on white, as wide as a chat window shows it well.
QImage QuoteSheetPicture(const QuoteSheet& sheet);

// The system's print dialog with a preview of the sheet, modal over the
// parent; returns once it is closed.
void ShowQuoteSheetPrintPreview(const QuoteSheet& sheet, QWidget* parent);

}  // namespace quotexa
