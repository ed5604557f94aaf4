// The customer's sheet's amounts: tax to the fen, half up, and the amount
// due rounded down as counters do, in one table of cases; amounts near a
// yuan and near 10 000 000 000 000 yuan among them.
#include "quote/sheet_amounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quotexa {
namespace {

using R = SheetRounding;

struct Case {
    std::string total;  // as the window shows it
    int rate;           // basis points
    R rounding;
    std::string untaxed, tax, taxed, discount, due;
};

TEST(SheetAmounts, TaxHalfUpToTheFenAndTheRoundingsOfTheAmountDue) {
    const std::vector<Case> cases = {
        // 不含税, nothing rounded: the window's total as it is.
        {"2210.5", 0, R::None, "2210.50", "0", "2210.50", "0", "2210.50"},
        // 13 % of 2210.50 is 287.365: half up to 287.37.
        {"2210.5", 1300, R::None, "2210.50", "287.37", "2497.87", "0", "2497.87"},
        // 3 % of 0.16 is 0.0048: below half a fen, no tax; of 0.17, 0.0051: a fen.
        {"0.16", 300, R::None, "0.16", "0", "0.16", "0", "0.16"},
        {"0.17", 300, R::None, "0.17", "0.01", "0.18", "0", "0.18"},
        // Exactly half a fen goes up: 6 % of 0.25 is 0.015.
        {"0.25", 600, R::None, "0.25", "0.02", "0.27", "0", "0.27"},
        // Roundings of the amount due.
        {"1234.56", 0, R::DownToTen, "1234.56", "0", "1234.56", "4.56", "1230"},
        {"1234.56", 0, R::DownToHundred, "1234.56", "0", "1234.56", "34.56", "1200"},
        {"1234.56", 0, R::EndingInNine, "1234.56", "0", "1234.56", "5.56", "1229"},
        {"1239", 0, R::EndingInNine, "1239", "0", "1239", "0", "1239"},
        {"1239.99", 0, R::EndingInNine, "1239.99", "0", "1239.99", "0.99", "1239"},
        {"1230", 0, R::EndingInNine, "1230", "0", "1230", "1", "1229"},
        // Near a yuan: nothing below ends in 9, nothing to take to the ten.
        {"0.99", 0, R::EndingInNine, "0.99", "0", "0.99", "0", "0.99"},
        {"9.99", 0, R::DownToTen, "9.99", "0", "9.99", "9.99", "0"},
        {"1", 1300, R::DownToTen, "1", "0.13", "1.13", "1.13", "0"},
        // Taxed, then rounded: 13 % of 8 888 is 1 155.44, due 10 043.44 → 10 039.
        {"8888", 1300, R::EndingInNine, "8888", "1155.44", "10043.44", "4.44", "10039"},
        // Near the largest total the window shows: no fen lost.
        {"9999999999999.99", 1300, R::None, "9999999999999.99", "1300000000000",
         "11299999999999.99", "0", "11299999999999.99"},
        {"9999999999999.99", 600, R::DownToHundred, "9999999999999.99", "600000000000",
         "10599999999999.99", "99.99", "10599999999900"},
        // A total of nothing or below is neither taxed nor rounded.
        {"0", 1300, R::EndingInNine, "0", "0", "0", "0", "0"},
        {"-50", 1300, R::DownToTen, "-50", "0", "-50", "0", "-50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total + " at " + RateText(c.rate));
        const std::optional<std::int64_t> fen = TotalInFen(c.total);
        ASSERT_TRUE(fen.has_value());
        const SheetAmounts amounts = ComputeSheetAmounts(*fen, {c.rate, c.rounding});
        EXPECT_EQ(FenText(amounts.untaxedFen), c.untaxed);
        EXPECT_EQ(FenText(amounts.taxFen), c.tax);
        EXPECT_EQ(FenText(amounts.taxedFen), c.taxed);
        EXPECT_EQ(FenText(amounts.discountFen), c.discount);
        EXPECT_EQ(FenText(amounts.dueFen), c.due);
        EXPECT_EQ(amounts.taxedFen - amounts.discountFen, amounts.dueFen);
    }
}

TEST(SheetAmounts, TotalsBeyondTheLargestOrNoNumberHaveNoAmounts) {
    EXPECT_EQ(TotalInFen("10000000000000.01"), std::nullopt);
    EXPECT_EQ(TotalInFen("1e300"), std::nullopt);
    EXPECT_EQ(TotalInFen("nan"), std::nullopt);
    EXPECT_EQ(TotalInFen("10000000000000"), 1'000'000'000'000'000);
    EXPECT_EQ(TotalInFen("abc"), 0) << "no number reads as 0, as in the window's totals";
}

TEST(SheetAmounts, RatesAndAmountsAsTheSheetWritesThem) {
    EXPECT_EQ(RateText(1300), "13%");
    EXPECT_EQ(RateText(650), "6.5%");
    EXPECT_EQ(RateText(1), "0.01%");
    EXPECT_EQ(FenText(-5), "-0.05");
    EXPECT_EQ(FenText(123450), "1234.50");
    EXPECT_EQ(FenText(INT64_MIN), "-92233720368547758.08");
}

}  // namespace
}  // namespace quotexa
