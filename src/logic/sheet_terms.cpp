#include "logic/sheet_terms.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "logic/list_filling.h"
#include "logic/program.h"
#include "model/window_system.h"
#include "quote/capitals.h"
#include "quote/conversions.h"
#include "ui/main_window_layout.h"
#include "ui/quote_windows_layout.h"

namespace quotexa {

namespace {

namespace terms_window = sheet_terms_window;

constexpr const char* kDefaultRates = "3,6,9,13";
constexpr std::string_view kRoundingNames[] = {"不抹零", "抹零到十元", "抹零到百元", "尾数为9"};

// The terms the window's two lists show now; the quote's where a list has
// no item chosen.
SheetTerms ChosenTerms(Program& program) {
    WindowSystem& windows = program.windows;
    SheetTerms terms = program.sheetTerms.terms;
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

void ReadTaxRates(Program& program) {
    const char* variable = std::getenv("QUOTEXA_TAX_RATES");
    const bool variableSet = variable != nullptr && *variable != '\0';
    if (!variableSet && program.settings.taxRates) {
        program.sheetTerms.rates = *program.settings.taxRates;
    } else {
        program.sheetTerms.rates = TaxRatesFromSetting(variable);
    }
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
    program.windows.CloseWindow(WindowId::SheetTermsWindow);
}

void CloseSheetTerms(Program& program) {
    program.windows.CloseWindow(WindowId::SheetTermsWindow);
}

}  // namespace quotexa
