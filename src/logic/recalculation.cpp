#include "logic/recalculation.h"

#include <array>
#include <cmath>
#include <string>

#include "model/window_system.h"
#include "quote/capitals.h"
#include "quote/conversions.h"
#include "quote/quote_total.h"
#include "ui/main_window_layout.h"

namespace quotexa {

namespace {

// The price of a row as the channel or the retail column holds it.
using PriceField = std::string_view CategoryInfo::*;

double GridTotal(WindowSystem& windows, PriceField priceControl) {
    std::array<RowAmount, kCategoryCount> rows{};
    for (ComponentCategory category : kAllCategories) {
        const CategoryInfo& info = Info(category);
        rows[RowIndex(category)] = {TextToNumber(windows.GetText(MainControl(info.quantityBox))),
                                    TextToNumber(windows.GetText(MainControl(info.*priceControl)))};
    }
    return QuoteTotal(rows);
}

// The text the profit shows when it is no real figure: a total beyond the
// range of a double, or a difference of totals that is.
constexpr std::string_view kProfitOverflow = "溢出";

// A total as read back from its box. Everything derived from a total is
// derived from its shown text; only a total that is no finite number (shown
// as inf, -inf or nan, texts that read as 0) stands for itself, so that its
// capitals say 溢出 instead of 零 and the profit is not taken from 0.
double ShownTotal(WindowSystem& windows, std::string_view box, double total) {
    if (!std::isfinite(total)) return total;
    return TextToNumber(windows.GetText(MainControl(box)));
}

void Recalculate(WindowSystem& windows) {
    ExpectWindowThread(windows);
    using namespace main_window;
    const double channelTotal = GridTotal(windows, &CategoryInfo::channelPriceLabel);
    windows.SetText(MainControl(kChannelTotalBox), NumberToText(channelTotal));
    const double retailTotal = GridTotal(windows, &CategoryInfo::retailPriceBox);
    windows.SetText(MainControl(kRetailTotalBox), NumberToText(retailTotal));

    // Everything derived from a total is derived from its shown text.
    const double shownChannel = ShownTotal(windows, kChannelTotalBox, channelTotal);
    const double shownRetail = ShownTotal(windows, kRetailTotalBox, retailTotal);
    const double profit = shownRetail - shownChannel;
    windows.SetText(MainControl(kProfitBox),
                    std::isfinite(profit) ? NumberToText(profit) : std::string(kProfitOverflow));
    windows.SetText(MainControl(kChannelCapitalsLabel), AmountInCapitals(shownChannel, false));
    windows.SetText(MainControl(kRetailCapitalsLabel), AmountInCapitals(shownRetail, false));
}

}  // namespace

void RecalculateQuote(WindowSystem& windows) {
    windows.RunOnWindowThread([&windows] { Recalculate(windows); });
}

void ClearRow(WindowSystem& windows, ComponentCategory category) {
    const CategoryInfo& info = Info(category);
    windows.SetText(MainControl(info.modelLabel), "");
    windows.SetText(MainControl(info.channelPriceLabel), "");
    windows.SetText(MainControl(info.warrantyLabel), "");
    windows.SetText(MainControl(info.retailPriceBox), "");
    RecalculateQuote(windows);
}

}  // namespace quotexa
