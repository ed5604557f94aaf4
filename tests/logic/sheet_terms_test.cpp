// The customer's sheet's terms on the headless window system: the rates of
// the settings, the terms window (Ctrl+T) with its preview, and the sheet
// that carries the tax, the discount and the amount due while the window's
// own totals stay as they are.
#include "logic/sheet_terms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/main_window_harness.h"
#include "ui/main_window_layout.h"
#include "ui/quote_windows_layout.h"

namespace quotexa {
namespace {

namespace terms = sheet_terms_window;

TEST(TaxRates, AreReadAsPerCentsAndWhatIsNoRateIsLeftOut) {
    EXPECT_EQ(TaxRatesFromSetting(nullptr), (std::vector<int>{300, 600, 900, 1300}));
    EXPECT_EQ(TaxRatesFromSetting(""), (std::vector<int>{300, 600, 900, 1300}));
    EXPECT_EQ(TaxRatesFromSetting("6.5, x, 0, 101,１３, -3"), (std::vector<int>{650, 1300}));
}

class SheetTermsTest : public ::testing::Test {
protected:
    SheetTermsTest() {
        harness_.windows().SetText(MainControl("主板型号"), "PRIME B760M-A D4");
        harness_.driver().TypeText(MainControl("主板价格1"), "8888");
    }
    HeadlessDriver& driver() { return harness_.driver(); }
    std::string Text(const ControlRef& control) { return harness_.windows().GetText(control); }
    QuoteSheet CopiedSheet() {
        driver().Click(MainControl(main_window::kCopySheetButton));
        return driver().LastQuoteSheet().value_or(QuoteSheet{});
    }

    MainWindowHarness harness_;
};

TEST_F(SheetTermsTest, TheDefaultSheetIsTodaysSheet) {
    const QuoteSheet sheet = CopiedSheet();
    EXPECT_TRUE(sheet.amountLines.empty());
    EXPECT_EQ(sheet.amountDue, "");
    EXPECT_EQ(sheet.taxNote, "该报价不含税");
    EXPECT_EQ(sheet.retailTotal, "8888");
}

TEST_F(SheetTermsTest, TaxAndRoundingChosenInTheirWindowGoOnTheSheetOnly) {
    driver().Click(MainControl(main_window::kSheetTermsKey));
    ASSERT_TRUE(driver().IsWindowOpen(WindowId::SheetTermsWindow));
    EXPECT_EQ(harness_.windows().GetItemCount(SheetTermsControl(terms::kTaxList)), 5);
    EXPECT_EQ(harness_.windows().GetCurrentItem(SheetTermsControl(terms::kTaxList)), 0);
    driver().SelectItem(SheetTermsControl(terms::kTaxList), 4);       // 含税 13%
    driver().SelectItem(SheetTermsControl(terms::kRoundingList), 3);  // 尾数为9
    EXPECT_EQ(Text(SheetTermsControl(terms::kPreviewLabel)),
              "合计：8888　不含税合计：8888　税额（13%）：1155.44　含税合计：10043.44　优惠：4.44\n"
              "应付：10039（壹万零叁拾玖元整）");
    driver().Click(SheetTermsControl(terms::kOkButton));
    EXPECT_FALSE(driver().IsWindowOpen(WindowId::SheetTermsWindow));

    const QuoteSheet sheet = CopiedSheet();
    EXPECT_EQ(sheet.amountLines, (std::vector<QuoteSheetAmountLine>{{"不含税合计", "8888"},
                                                                    {"税额（13%）", "1155.44"},
                                                                    {"含税合计", "10043.44"},
                                                                    {"优惠", "4.44"}}));
    EXPECT_EQ(sheet.amountDue, "10039");
    EXPECT_EQ(sheet.amountDueCapitals, "壹万零叁拾玖元整");
    EXPECT_EQ(sheet.taxNote, "该报价含税（税率13%）");
    // The window's totals are as they were.
    EXPECT_EQ(Text(MainControl(main_window::kRetailTotalBox)), "8888");

    // The choice is kept; cancelling a change keeps it.
    driver().Click(MainControl(main_window::kSheetTermsKey));
    EXPECT_EQ(harness_.windows().GetCurrentItem(SheetTermsControl(terms::kTaxList)), 4);
    EXPECT_EQ(harness_.windows().GetCurrentItem(SheetTermsControl(terms::kRoundingList)), 3);
    driver().SelectItem(SheetTermsControl(terms::kTaxList), 0);
    driver().Click(SheetTermsControl(terms::kCancelButton));
    EXPECT_EQ(CopiedSheet().amountDue, "10039");
    // Esc closes it as 取消 does.
    driver().Click(MainControl(main_window::kSheetTermsKey));
    driver().SelectItem(SheetTermsControl(terms::kTaxList), 0);
    driver().Click(SheetTermsControl(kEscapeKey));
    EXPECT_FALSE(driver().IsWindowOpen(WindowId::SheetTermsWindow));
    EXPECT_EQ(CopiedSheet().amountDue, "10039");

    // Only rounded, without tax.
    driver().Click(MainControl(main_window::kSheetTermsKey));
    driver().SelectItem(SheetTermsControl(terms::kTaxList), 0);
    driver().SelectItem(SheetTermsControl(terms::kRoundingList), 2);  // 抹零到百元
    driver().Click(SheetTermsControl(terms::kOkButton));
    const QuoteSheet rounded = CopiedSheet();
    EXPECT_EQ(rounded.amountLines, (std::vector<QuoteSheetAmountLine>{{"优惠", "88"}}));
    EXPECT_EQ(rounded.amountDue, "8800");
    EXPECT_EQ(rounded.taxNote, "该报价不含税");
}

// The last choice made with 确定 is the next run's: a new program (a new
// window on the same state folder) starts with it; a rate no longer offered
// or a damaged file gives today's sheet.
TEST_F(SheetTermsTest, TheLastChoiceIsTheNextRunsUnlessItCannotBe) {
    const std::string file = RememberedTermsFile();
    ASSERT_FALSE(file.empty());
    driver().Click(MainControl(main_window::kSheetTermsKey));
    driver().SelectItem(SheetTermsControl(terms::kTaxList), 2);       // 含税 6%
    driver().SelectItem(SheetTermsControl(terms::kRoundingList), 1);  // 抹零到十元
    driver().Click(SheetTermsControl(terms::kOkButton));
    ASSERT_TRUE(std::filesystem::exists(file));

    const auto nextRun = [](const char* rates) {
        if (rates != nullptr) ::setenv("QUOTEXA_TAX_RATES", rates, 1);
        MainWindowHarness next;
        // What the main window's creation reads at start-up.
        ReadTaxRates(next.program());
        RecallSheetTerms(next.program());
        ::unsetenv("QUOTEXA_TAX_RATES");
        next.windows().SetText(MainControl("主板型号"), "PRIME B760M-A D4");
        next.driver().TypeText(MainControl("主板价格1"), "8888");
        next.driver().Click(MainControl(main_window::kCopySheetButton));
        return next.driver().LastQuoteSheet().value_or(QuoteSheet{});
    };
    const QuoteSheet remembered = nextRun(nullptr);
    EXPECT_EQ(remembered.taxNote, "该报价含税（税率6%）");
    EXPECT_EQ(remembered.amountDue, "9420");  // 8888 + 533.28 = 9421.28, to the ten

    EXPECT_EQ(nextRun("9,13").taxNote, "该报价不含税") << "6% is no longer offered";
    for (const std::string damaged : {"{\"taxBasisPoints\": \"600\"}", "not json", ""}) {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(damaged.data(), 1, damaged.size(), out);
        std::fclose(out);
        const QuoteSheet sheet = nextRun(nullptr);
        EXPECT_EQ(sheet.taxNote, "该报价不含税") << damaged;
        EXPECT_EQ(sheet.amountDue, "") << damaged;
    }
}

}  // namespace
}  // namespace quotexa
