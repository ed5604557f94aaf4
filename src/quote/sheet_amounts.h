// What the customer's sheet says the customer pays, beside the window's
// totals (which stay as they are): the retail total without tax, the tax at
// the chosen rate and the total with it, then the amount due rounded down as
// counters do (抹零 to the ten or the hundred, or the nearest amount below
// ending in 9) with the difference shown as 优惠.
//
// Money is counted in whole fen (0.01 yuan) in 64-bit integers, so that no
// amount up to 10 000 000 000 000 yuan loses a fen. The tax is rounded to the
// fen, half up: 0.005 yuan of tax or more counts as a fen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quotexa {

enum class SheetRounding {
    None,           // 不抹零
    DownToTen,      // 抹零到十元: 1234.56 → 1230
    DownToHundred,  // 抹零到百元: 1234.56 → 1200
    EndingInNine,  // 尾数为9: the largest whole amount not above it that ends in 9: 1234.56 → 1229
};

inline constexpr int kMaxTaxBasisPoints = 10'000;

struct SheetTerms {
    // Tax in hundredths of a per cent (1300: 13 %), 0 to kMaxTaxBasisPoints;
    // 0: the sheet is 不含税, as the window's total.
    int taxBasisPoints = 0;
    SheetRounding rounding = SheetRounding::None;

    friend bool operator==(const SheetTerms&, const SheetTerms&) = default;
};

struct SheetAmounts {
    std::int64_t untaxedFen = 0;   // the retail total
    std::int64_t taxFen = 0;       // 0 when 不含税
    std::int64_t taxedFen = 0;     // untaxed + tax
    std::int64_t discountFen = 0;  // 优惠: what the rounding takes off
    std::int64_t dueFen = 0;       // what the customer pays
};

// The retail total as the window shows it (a text of the program's number
// rules) in whole fen, rounded half away from zero; nothing for a total
// beyond 10 000 000 000 000 yuan in magnitude or that is no number.
std::optional<std::int64_t> TotalInFen(std::string_view retailTotal);

// The amounts for a retail total in fen. A total of zero or below is
// neither taxed nor rounded.
SheetAmounts ComputeSheetAmounts(std::int64_t retailTotalFen, const SheetTerms& terms);

// An amount as the sheet writes it: whole yuan without a point, otherwise
// with both fen digits ("1229", "1234.50", "-0.05").
std::string FenText(std::int64_t fen);

// "13%", "6.5%": the rate as the sheet names it.
std::string RateText(int basisPoints);

}  // namespace quotexa
