/*
 * Turns the window's retail total text into whole fen, then derives the tax, the taxed total, the
 * rounded-down amount due and the discount between them, all in integer arithmetic. It also writes
 * fen amounts and basis-point rates as text. TotalInFen yields the input that ComputeSheetAmounts
 * takes; the text functions format its results.
 */
#include "quote/sheet_amounts.h"

#include <cmath>

#include "quote/conversions.h"

namespace quotexa {

namespace {

constexpr std::int64_t kFenPerYuan = 100;
// 10^13 yuan is 10^15 fen, far inside the int64 range, so the llround below cannot overflow.
constexpr double kLargestTotalYuan = 10'000'000'000'000.0;

std::int64_t FloorTo(std::int64_t fen, std::int64_t step) {
    return fen / step * step;  // fen > 0 here
}

// 4567 fen is 45 yuan, last digit 5, giving 39 yuan (3900 fen); 123456 fen gives 1229 yuan; 1999
// fen gives 1900, since 19 already ends in 9. The fen are always dropped.
std::int64_t DownToEndingInNine(std::int64_t fen) {
    const std::int64_t yuan = fen / kFenPerYuan;
    if (yuan < 9) return fen;  // no whole amount below ends in 9
    const std::int64_t last = yuan % 10;
    return (last == 9 ? yuan : yuan - last - 1) * kFenPerYuan;
}

}  // namespace

std::optional<std::int64_t> TotalInFen(std::string_view retailTotal) {
    // The window writes a total that overflowed as "inf" or "nan", which
    // reads as no number, not as 0.
    if (retailTotal.find("inf") != std::string_view::npos ||
        retailTotal.find("nan") != std::string_view::npos) {
        return std::nullopt;
    }
    const double yuan = TextToNumber(retailTotal);
    if (!std::isfinite(yuan) || std::fabs(yuan) > kLargestTotalYuan) return std::nullopt;
    // 1234.56 yuan becomes 123456 fen.
    return static_cast<std::int64_t>(std::llround(yuan * kFenPerYuan));
}

SheetAmounts ComputeSheetAmounts(std::int64_t retailTotalFen, const SheetTerms& terms) {
    SheetAmounts amounts;
    amounts.untaxedFen = retailTotalFen;
    amounts.taxedFen = retailTotalFen;
    amounts.dueFen = retailTotalFen;
    // Zero or negative totals pass through with no tax, rounding or discount; this also keeps
    // FloorTo's division on positive values.
    if (retailTotalFen <= 0) return amounts;
    if (terms.taxBasisPoints > 0) {
        // fen × rate / 10 000, half up, in two parts so that no product
        // leaves 64 bits: whole ten-thousands of fen, then the rest.
        const std::int64_t rate = terms.taxBasisPoints;
        // 123456 fen at 1300: 12 × 1300 = 15600, plus (3456 × 1300 + 5000) / 10000 = 449, so 16049
        // fen, which is 16049.28 rounded.
        amounts.taxFen =
            retailTotalFen / 10'000 * rate + (retailTotalFen % 10'000 * rate + 5'000) / 10'000;
        amounts.taxedFen = retailTotalFen + amounts.taxFen;
    }
    switch (terms.rounding) {
        case SheetRounding::None:
            amounts.dueFen = amounts.taxedFen;
            break;
        case SheetRounding::DownToTen:
            amounts.dueFen = FloorTo(amounts.taxedFen, 10 * kFenPerYuan);
            break;
        case SheetRounding::DownToHundred:
            amounts.dueFen = FloorTo(amounts.taxedFen, 100 * kFenPerYuan);
            break;
        case SheetRounding::EndingInNine:
            amounts.dueFen = DownToEndingInNine(amounts.taxedFen);
            break;
    }
    // With None the due amount equals the taxed one, so the discount is 0.
    amounts.discountFen = amounts.taxedFen - amounts.dueFen;
    return amounts;
}

std::string FenText(std::int64_t fen) {
    const bool negative = fen < 0;
    // Negating fen + 1 and adding 1 after the cast keeps the most negative int64 from overflowing
    // the signed negation.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(fen + 1)) + 1 : static_cast<std::uint64_t>(fen);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const std::uint64_t cents = magnitude % 100;
    if (cents != 0) {
        text += '.';
        // Always two digits, so 5 fen reads ".05" and 50 fen reads ".50".
        text += static_cast<char>('0' + cents / 10);
        text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

std::string RateText(int basisPoints) {
    std::string text = std::to_string(basisPoints / 100);
    int rest = basisPoints % 100;
    if (rest != 0) {
        text += '.';
        text += static_cast<char>('0' + rest / 10);
        // The second digit is dropped when it is zero: 650 gives "6.5%", while 1305 gives
        // "13.05%".
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text + "%";
}

}  // namespace quotexa
