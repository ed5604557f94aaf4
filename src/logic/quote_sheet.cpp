/*
 * Builds the customer's quote sheet from the main window's controls and hands it over by printing,
 * saving as PDF or copying as a picture. Each of the three button routines first asks
 * GoOnDespiteBuildProblems, then builds the sheet and overlays the saved quote's identity and the
 * sheet terms (PutQuoteOnSheet, PutTermsOnSheet). After a successful handover each calls
 * MarkQuoteIssued. Only a row's amount is computed; every other figure is the text the controls
 * show.
 */
#include "logic/quote_sheet.h"

#include <ctime>
#include <optional>

#include "logic/build_check_view.h"
#include "logic/export_commands.h"
#include "logic/program.h"
#include "logic/saved_quotes.h"
#include "logic/sheet_terms.h"
#include "model/category_table.h"
#include "platform/output_file.h"
#include "platform/save_file_whole.h"
#include "quote/conversions.h"
#include "ui/main_window_layout.h"

namespace quotexa {

namespace {

std::string Text(WindowSystem& windows, std::string_view control) {
    return windows.GetText(MainControl(control));
}

// The sheet as the controls stand now.
QuoteSheet SheetNow(Program& program) {
    QuoteSheet sheet =
        BuildQuoteSheet(program.windows, program.vendor, std::chrono::system_clock::now());
    // Order matters: PutQuoteOnSheet replaces the time-based number with the saved quote's number
    // when the window holds a saved quote.
    PutQuoteOnSheet(program, sheet);
    PutTermsOnSheet(program, sheet);
    return sheet;
}

}  // namespace

std::string LocalTime(std::chrono::system_clock::time_point moment, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    // localtime_r fills local with the moment's local calendar time; strftime writes at most 64
    // bytes and returns 0 when the result does not fit, which gives an empty string.
    localtime_r(&seconds, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

std::string QuoteSheetAmount(std::string_view quantity, std::string_view retailPrice) {
    // Example: quantity 2 and retail price 350 give the text of 700.
    return NumberToText(TextToNumber(quantity) * TextToNumber(retailPrice));
}

QuoteSheet BuildQuoteSheet(WindowSystem& windows, const Vendor& vendor,
                           std::chrono::system_clock::time_point madeAt) {
    QuoteSheet sheet;
    sheet.company = vendor.companyName;
    sheet.telephone = vendor.telephone;
    sheet.fax = vendor.fax;
    sheet.webSite = vendor.LetterheadWebAddress();
    sheet.postalAddress = vendor.postalAddress;
    sheet.title = std::string(kQuoteSheetTitle);
    sheet.madeAt = LocalTime(madeAt, "%Y-%m-%d %H:%M");
    // Nothing is stored between runs: the number is the moment of making it,
    // to the second, so two sheets of one counter never share one.
    sheet.number = "QX" + LocalTime(madeAt, "%Y%m%d%H%M%S");
    for (ComponentCategory category : kAllCategories) {
        const CategoryInfo& info = Info(category);
        QuoteSheetRow row;
        row.model = Text(windows, info.modelLabel);
        row.retailPrice = Text(windows, info.retailPriceBox);
        // A row with neither a model nor a retail price is left off, so a category whose row holds
        // only a quantity is not listed.
        if (row.model.empty() && row.retailPrice.empty()) continue;
        row.label = std::string(info.rowLabelText);
        row.warranty = Text(windows, info.warrantyLabel);
        row.quantity = Text(windows, info.quantityBox);
        row.amount = QuoteSheetAmount(row.quantity, row.retailPrice);
        sheet.rows.push_back(std::move(row));
    }
    sheet.retailTotal = Text(windows, main_window::kRetailTotalBox);
    sheet.retailTotalCapitals = Text(windows, main_window::kRetailCapitalsLabel);
    sheet.taxNote = std::string(kQuoteSheetTaxNote);
    return sheet;
}

SaveDialogSettings QuoteSheetSaveDialog(std::string initialFolder, std::string_view date) {
    return SaveDialogSettings{
        .title = "保存报价单",
        .filters = {{"PDF文件(*.pdf)", "*.pdf"}, {"所有文件(*.*)", "*.*"}},
        .defaultExtension = "pdf",
        .initialFolder = std::move(initialFolder),
        .proposedName = std::string(kQuoteSheetTitle) + std::string(date),
    };
}

void PrintQuoteSheet(Program& program) {
    if (!GoOnDespiteBuildProblems(program, "打印")) return;
    program.windows.PrintQuoteSheet(SheetNow(program));
    MarkQuoteIssued(program);
}

void SaveQuoteSheet(Program& program) {
    if (!GoOnDespiteBuildProblems(program, "存为PDF")) return;
    WindowSystem& windows = program.windows;
    const auto now = std::chrono::system_clock::now();
    // The dialog's proposed name takes its date from the same moment that later stamps the sheet's
    // time and number.
    const std::optional<std::string> path = windows.ShowSaveDialog(
        MainControl(main_window::kSaveFileDialog),
        QuoteSheetSaveDialog(SaveDialogInitialFolder(), LocalTime(now, "%Y%m%d")));
    if (!path) return;  // cancelled: nothing written, nothing shown
    // The same promise as the price lists': the whole PDF, or the old file
    // as it was and the message.
    QuoteSheet sheet = BuildQuoteSheet(windows, program.vendor, now);
    PutQuoteOnSheet(program, sheet);
    PutTermsOnSheet(program, sheet);
    const std::optional<std::string> pdf = windows.RenderQuoteSheetPdf(sheet);
    // MarkQuoteIssued runs only after both rendering and writing succeed; a failed render or write
    // shows kSaveFailedText and leaves the quote's status alone.
    if (!pdf || !SaveFileWhole(*path, *pdf)) return windows.ShowMessageBox(kSaveFailedText);
    MarkQuoteIssued(program);
}

void CopyQuoteSheetPicture(Program& program) {
    if (!GoOnDespiteBuildProblems(program, "复制")) return;
    program.windows.CopyQuoteSheetPicture(SheetNow(program));
    MarkQuoteIssued(program);
}

}  // namespace quotexa
