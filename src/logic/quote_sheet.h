// The customer's quote sheet, made from the controls as they stand (like the
// price lists: nothing is recomputed but each row's amount), and the three
// ways a counter hands it over: printed, saved as PDF, copied as a picture.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "model/quote_sheet.h"
#include "model/vendor.h"
#include "model/window_system.h"

namespace quotexa {

struct Program;

inline constexpr std::string_view kQuoteSheetTitle = "报价单";
inline constexpr std::string_view kQuoteSheetTaxNote = "该报价不含税";

// One row per grid row that has a model or a retail price, in grid order;
// the retail total and its capitals as 合计1 and 金额大写1 show them. `madeAt`
// gives the date, the time and the number.
QuoteSheet BuildQuoteSheet(WindowSystem& windows, const Vendor& vendor,
                           std::chrono::system_clock::time_point madeAt);

// The local calendar time of a moment, by a strftime format: the sheet's
// date and number, the history's times.
std::string LocalTime(std::chrono::system_clock::time_point moment, const char* format);

// A row's amount: quantity × retail price with the program's conversions (a
// text that is no number counts as 0).
std::string QuoteSheetAmount(std::string_view quantity, std::string_view retailPrice);

// The save dialog of a quote sheet: a PDF named 报价单 with the date.
SaveDialogSettings QuoteSheetSaveDialog(std::string initialFolder, std::string_view date);

// Clicked of the three quote-sheet buttons.
void PrintQuoteSheet(Program& program);
void SaveQuoteSheet(Program& program);
void CopyQuoteSheetPicture(Program& program);

}  // namespace quotexa
