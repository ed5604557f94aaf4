/*
 * Keeps the customer sheet's tax and rounding terms. The rates on offer come from
 * QUOTEXA_TAX_RATES or the settings, and the last accepted terms are read back from a small JSON
 * file and written to it again. The terms window's two lists set the terms. ChosenTerms reads the
 * lists both for the live preview and for 确定, and LinesFor turns a retail total and a set of terms
 * into amount lines, so the preview and the sheet show the same figures. ReadTaxRates must run
 * before RecallSheetTerms.
 */
#include "logic/sheet_terms.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "logic/list_filling.h"
#include "logic/program.h"
#include "model/window_system.h"
#include "platform/save_file_whole.h"
#include "quote/capitals.h"
#include "quote/conversions.h"
#include "quotes/saved_quote.h"
#include "ui/main_window_layout.h"
#include "ui/quote_windows_layout.h"

namespace quotexa {

namespace {

namespace terms_window = sheet_terms_window;

constexpr const char* kDefaultRates = "3,6,9,13";
// A remembered choice is a few dozen bytes; anything larger is no such file.
constexpr std::uintmax_t kLargestTermsFile = 4096;

// Gives up before opening when the size can't be read or is over kLargestTermsFile, and a short
// read also fails. An empty file reads as no bytes and is rejected later, at parsing.
bool ReadSmallFile(const std::string& path, std::string& bytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestTermsFile) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return read == bytes.size();
}

// Keeps the choice for the next run. Not being able to (a read-only home)
// loses nothing of the quote: the choice then lasts for this run only.
void RememberTerms(const SheetTerms& terms) {
    const std::string file = RememberedTermsFile();
    if (file.empty()) return;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code error;
    // The folder is narrowed to owner-only access only when this call creates it; an existing
    // folder keeps its permissions. A failed creation gives up quietly.
    if (!std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) return;
        ::chmod(folder.c_str(), 0700);
    }
    const nlohmann::json remembered = {{"taxBasisPoints", terms.taxBasisPoints},
                                       {"rounding", RoundingName(terms.rounding)}};
    SaveFileWhole(file, remembered.dump() + "\n");
}
// The rounding list's items, in SheetRounding's value order: the list's index and the enum are
// converted into each other by plain casts.
constexpr std::string_view kRoundingNames[] = {"不抹零", "抹零到十元", "抹零到百元", "尾数为9"};

// The terms the window's two lists show now; the quote's where a list has
// no item chosen.
SheetTerms ChosenTerms(Program& program) {
    WindowSystem& windows = program.windows;
    SheetTerms terms = program.sheetTerms.terms;
    // Item 0 is 不含税 and item i+1 is rates[i]; any other index, such as no item chosen, keeps the
    // quote's rate. With rates {300, 600, 900, 1300}, item 3 gives 900.
    const int tax = windows.GetCurrentItem(SheetTermsControl(terms_window::kTaxList));
    const std::vector<int>& rates = program.sheetTerms.rates;
    if (tax == 0) terms.taxBasisPoints = 0;
    if (tax > 0 && tax <= static_cast<int>(rates.size())) {
        terms.taxBasisPoints = rates[static_cast<std::size_t>(tax - 1)];
    }
    const int rounding = windows.GetCurrentItem(SheetTermsControl(terms_window::kRoundingList));
    if (rounding >= 0 && rounding < static_cast<int>(std::size(kRoundingNames))) {
        terms.rounding = static_cast<SheetRounding>(rounding);
    }
    return terms;
}

struct TermsLines {
    std::vector<QuoteSheetAmountLine> lines;
    std::string taxNote;  // empty: the sheet's own
    std::string due;
    std::string dueCapitals;
};

// Returns nothing under the default terms or when the total can't be read as fen, and callers then
// leave the sheet and preview as they are. The tax lines appear only with a rate above zero, and
// the discount line only when the discount is not zero.
std::optional<TermsLines> LinesFor(std::string_view retailTotal, const SheetTerms& terms) {
    if (terms == SheetTerms{}) return std::nullopt;
    const std::optional<std::int64_t> total = TotalInFen(retailTotal);
    if (!total) return std::nullopt;
    const SheetAmounts amounts = ComputeSheetAmounts(*total, terms);
    TermsLines shown;
    if (terms.taxBasisPoints > 0) {
        const std::string rate = RateText(terms.taxBasisPoints);
        shown.lines.push_back({"不含税合计", FenText(amounts.untaxedFen)});
        shown.lines.push_back({"税额（" + rate + "）", FenText(amounts.taxFen)});
        shown.lines.push_back({"含税合计", FenText(amounts.taxedFen)});
        shown.taxNote = "该报价含税（税率" + rate + "）";
    }
    if (amounts.discountFen != 0) shown.lines.push_back({"优惠", FenText(amounts.discountFen)});
    shown.due = FenText(amounts.dueFen);
    shown.dueCapitals = AmountInCapitals(static_cast<double>(amounts.dueFen) / 100.0);
    return shown;
}

}  // namespace

// A null or empty setting falls back to kDefaultRates. An entry is kept only if it holds a digit,
// is above 0 and at most 100 per cent, and fits kMaxTaxBasisPoints: "6.5" gives 650 and "13" gives
// 1300, while "0" and "abc" are dropped. Duplicates are kept.
std::vector<int> TaxRatesFromSetting(const char* setting) {
    std::vector<int> rates;
    std::istringstream entries(setting != nullptr && *setting ? setting : kDefaultRates);
    for (std::string entry; std::getline(entries, entry, ',');) {
        const std::string folded = FoldFullWidth(entry);
        const std::size_t digit = folded.find_first_of("0123456789");
        if (digit == std::string::npos) continue;
        const double percent = TextToNumber(folded);
        if (!(percent > 0) || percent > 100) continue;
        const int basisPoints = static_cast<int>(std::lround(percent * 100));
        if (basisPoints > 0 && basisPoints <= kMaxTaxBasisPoints) rates.push_back(basisPoints);
    }
    return rates;
}

// An empty variable counts as unset. Without one, the settings' list wins when present; otherwise
// the null or empty value yields the default rates. A set variable that yields no rate leaves only
// 不含税 on offer.
void ReadTaxRates(Program& program) {
    const char* variable = std::getenv("QUOTEXA_TAX_RATES");
    const bool variableSet = variable != nullptr && *variable != '\0';
    if (!variableSet && program.settings.taxRates) {
        program.sheetTerms.rates = *program.settings.taxRates;
    } else {
        program.sheetTerms.rates = TaxRatesFromSetting(variable);
    }
}

std::string RememberedTermsFile() {
    // getenv is safe here: the program never changes its environment.
    std::string folder;
    // Only an absolute path counts; a relative XDG_STATE_HOME falls through to HOME.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state == '/') {
        folder = state;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        folder = std::string(home) + "/.local/state";
    } else {
        return {};
    }
    return folder + "/quotexa/sheet-terms.json";
}

// Any failure (an unreadable or oversized file, malformed JSON, a missing field, an unknown
// rounding name) returns and leaves the current terms untouched.
void RecallSheetTerms(Program& program) {
    const std::string file = RememberedTermsFile();
    if (file.empty()) return;
    std::string bytes;
    if (!ReadSmallFile(file, bytes)) return;
    const nlohmann::json remembered = nlohmann::json::parse(bytes, nullptr, false);
    if (!remembered.is_object()) return;
    const auto tax = remembered.find("taxBasisPoints");
    const auto rounding = remembered.find("rounding");
    if (tax == remembered.end() || !tax->is_number_integer() || rounding == remembered.end() ||
        !rounding->is_string()) {
        return;
    }
    SheetTerms terms;
    terms.taxBasisPoints = tax->get<int>();
    const std::vector<int>& rates = program.sheetTerms.rates;
    // Zero (不含税) is always accepted; any other rate must still be in the list ReadTaxRates made.
    if (terms.taxBasisPoints != 0 &&
        std::find(rates.begin(), rates.end(), terms.taxBasisPoints) == rates.end()) {
        return;
    }
    const std::optional<SheetRounding> named = RoundingFromName(rounding->get<std::string>());
    if (!named) return;
    terms.rounding = *named;
    program.sheetTerms.terms = terms;
}

void PutTermsOnSheet(const Program& program, QuoteSheet& sheet) {
    std::optional<TermsLines> shown = LinesFor(sheet.retailTotal, program.sheetTerms.terms);
    if (!shown) return;
    sheet.amountLines = std::move(shown->lines);
    if (!shown->taxNote.empty()) sheet.taxNote = std::move(shown->taxNote);
    sheet.amountDue = std::move(shown->due);
    sheet.amountDueCapitals = std::move(shown->dueCapitals);
}

void OpenSheetTerms(Program& program) {
    program.windows.OpenWindow(WindowId::SheetTermsWindow, true);
}

void OnSheetTermsWindowCreated(Program& program) {
    WindowSystem& windows = program.windows;
    const SheetTerms& terms = program.sheetTerms.terms;
    // Item 0 is 不含税, followed by one item per offered rate, matching ChosenTerms. A quote rate
    // that is not offered leaves item 0 chosen, which 确定 then takes as 不含税.
    ListRows tax = {{"不含税"}};
    int chosenTax = 0;
    for (std::size_t at = 0; at < program.sheetTerms.rates.size(); ++at) {
        const int rate = program.sheetTerms.rates[at];
        tax.push_back({"含税 " + RateText(rate)});
        if (rate == terms.taxBasisPoints) chosenTax = static_cast<int>(at) + 1;
    }
    windows.SetListRows(SheetTermsControl(terms_window::kTaxList), std::move(tax), true);
    windows.SetCurrentItem(SheetTermsControl(terms_window::kTaxList), chosenTax);
    ListRows roundings;
    for (const std::string_view name : kRoundingNames) roundings.push_back({std::string(name)});
    windows.SetListRows(SheetTermsControl(terms_window::kRoundingList), std::move(roundings), true);
    windows.SetCurrentItem(SheetTermsControl(terms_window::kRoundingList),
                           static_cast<int>(terms.rounding));
    ShowSheetTermsPreview(program);
}

void ShowSheetTermsPreview(Program& program) {
    WindowSystem& windows = program.windows;
    // Uses the main window's retail total and the lists' current choice, not the accepted terms,
    // so the preview follows each change before 确定.
    const std::string total = windows.GetText(MainControl(main_window::kRetailTotalBox));
    const std::optional<TermsLines> shown = LinesFor(total, ChosenTerms(program));
    std::string preview = "合计：" + total;
    if (shown) {
        for (const QuoteSheetAmountLine& line : shown->lines) {
            preview += "　" + line.label + "：" + line.amount;
        }
        preview += "\n应付：" + shown->due + "（" + shown->dueCapitals + "）";
    }
    windows.SetText(SheetTermsControl(terms_window::kPreviewLabel), preview);
}

void AcceptSheetTerms(Program& program) {
    program.sheetTerms.terms = ChosenTerms(program);
    RememberTerms(program.sheetTerms.terms);
    program.windows.CloseWindow(WindowId::SheetTermsWindow);
}

// Closing without 确定 drops the lists' choice, since the program's terms were never changed.
void CloseSheetTerms(Program& program) {
    program.windows.CloseWindow(WindowId::SheetTermsWindow);
}

}  // namespace quotexa
