// The customer's quote sheet made from the controls on the headless window
// system: which rows, which figures, and what a save does with the file.
#include "logic/quote_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "logic/export_commands.h"
#include "logic/price_list.h"
#include "support/file_bytes.h"
#include "support/main_window_harness.h"

namespace quotexa {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh harness and grid, and SetUp fills a few rows before the test reads the
// sheet; TearDown deletes the whole temporary folder, so a test can leave files in it.
class QuoteSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the process id, so separate runs of this binary at the same time
        // each work in their own folder.
        folder_ = fs::temp_directory_path() / ("quotexa-sheet-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // Channel-side texts are set directly, while quantities and retail prices are typed
        // through the driver as a counter would type them.
        Set("主板型号", "PRIME B760M-A D4");
        Set("主板价格", "899");
        Set("主板保修", "三年");
        // Quantity 2 at retail 950 gives the amount 1900 that the sheet shows for this row.
        driver().TypeText(MainControl("主板数量"), "2");
        driver().TypeText(MainControl("主板价格1"), "950");
        // A row with a model and a retail price that is no number.
        Set("显卡型号", "DUAL RTX 4060 O8G");
        Set("显卡价格", "2399.00");
        // A retail price that is no number still puts the row on the sheet, with the text as typed
        // and an amount of 0.
        driver().TypeText(MainControl("显卡价格1"), "abc");
        // A row with only a retail price, and one with only a channel price.
        driver().TypeText(MainControl("内存价格1"), "310.5");
        // A channel price alone keeps the power supply off the sheet, and its 399 must not leak
        // into the plain text.
        Set("电源价格", "399");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Set(std::string_view control, std::string_view text) {
        windows().SetText(MainControl(control), text);
    }
    HeadlessWindowSystem& windows() { return harness_.windows(); }
    HeadlessDriver& driver() { return harness_.driver(); }
    // Built from the current window texts and the current time, so madeAt and number change
    // between runs and are checked only by pattern.
    QuoteSheet Sheet() {
        return BuildQuoteSheet(windows(), harness_.program().vendor,
                               std::chrono::system_clock::now());
    }

    MainWindowHarness harness_;
    fs::path folder_;
};

// Rows come in grid order (board, memory, graphics), not in the order SetUp filled them.
TEST_F(QuoteSheetTest, RowsWithAModelOrARetailPriceInGridOrderWithRetailFiguresOnly) {
    const QuoteSheet sheet = Sheet();
    ASSERT_EQ(sheet.rows.size(), 3u);
    const auto row = [](std::string label, std::string model, std::string warranty,
                        std::string quantity, std::string price, std::string amount) {
        return std::vector<std::string>{label, model, warranty, quantity, price, amount};
    };
    std::vector<std::vector<std::string>> rows;
    for (const QuoteSheetRow& r : sheet.rows) {
        rows.push_back({r.label, r.model, r.warranty, r.quantity, r.retailPrice, r.amount});
    }
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                        row("主 板", "PRIME B760M-A D4", "三年", "2", "950", "1900"),
                        row("内 存", "", "", "1", "310.5", "310.5"),
                        row("显 卡", "DUAL RTX 4060 O8G", "", "1", "abc", "0"),
                    }));
    // 1900 + 310.5 + 0 for the unreadable price; the channel prices 899, 2399 and 399 play no
    // part.
    EXPECT_EQ(sheet.retailTotal, "2210.5");
    EXPECT_EQ(sheet.retailTotalCapitals, "贰仟贰佰壹拾元零伍角整");
    EXPECT_EQ(sheet.taxNote, "该报价不含税");
    EXPECT_EQ(sheet.title, "报价单");
    EXPECT_EQ(sheet.company, "Marrowind");
    EXPECT_TRUE(std::regex_match(sheet.madeAt, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d)")))
        << sheet.madeAt;
    EXPECT_TRUE(std::regex_match(sheet.number, std::regex(R"(QX\d{14})"))) << sheet.number;

    // Nothing of the channel side: prices, total, profit.
    const std::string text = QuoteSheetPlainText(sheet);
    // Searching for "2399" also catches "2399.00". The channel total and profit are read from the
    // window, so this holds whatever they come to.
    for (const std::string& hidden :
         {std::string("899"), std::string("2399"), std::string("399"),
          windows().GetText(MainControl("合计")), windows().GetText(MainControl("利润"))}) {
        EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
    }
}

TEST_F(QuoteSheetTest, AmountsFollowTheProgramsNumberRules) {
    // Full-width digits and point are read (３ × １．５ = 4.5), and a non-number gives 0. 1e13 shows
    // with a three-digit exponent, and 0.1 × 0.2 shows as 0.02.
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"2", "950"}, "1900"},    {{"1", ""}, "0"},          {{"x", "950"}, "0"},
        {{"３", "１．５"}, "4.5"}, {{"-1", "12.5"}, "-12.5"}, {{"1e13", "1"}, "1e+013"},
        {{"0.1", "0.2"}, "0.02"},
    };
    for (const auto& [inputs, amount] : cases) {
        EXPECT_EQ(QuoteSheetAmount(inputs.first, inputs.second), amount)
            << inputs.first << " x " << inputs.second;
    }
}

TEST_F(QuoteSheetTest, SaveWritesTheSheetAndAFailureSaysSoLeavingTheOldFile) {
    const fs::path saved = folder_ / "报价单.pdf";
    // The dialog answer is queued before the click, because the save button opens the dialog and
    // takes the next queued answer.
    driver().QueueSaveDialogAnswer(saved.string());
    driver().Click(MainControl(main_window::kSaveSheetButton));
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_TRUE(driver().MessageBoxes().empty());
    EXPECT_NE(test_support::ReadFileBytes(saved).find("PRIME B760M-A D4"), std::string::npos);
    const auto dialog = driver().LastSaveDialogSettings();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_TRUE(std::regex_match(dialog->proposedName, std::regex(R"(报价单\d{8})")))
        << dialog->proposedName;
    EXPECT_EQ(dialog->defaultExtension, "pdf");

    // Cancelled: nothing written, nothing shown.
    fs::remove(saved);
    // An empty answer stands for the user cancelling the dialog.
    driver().QueueSaveDialogAnswer(std::nullopt);
    driver().Click(MainControl(main_window::kSaveSheetButton));
    EXPECT_FALSE(fs::exists(saved));
    EXPECT_TRUE(driver().MessageBoxes().empty());

    // A folder in the file's place cannot be replaced: the message, and the
    // folder as it was.
    const fs::path folder = folder_ / "a folder.pdf";
    // A directory at the chosen path makes the write fail, and the one message box must be the
    // save-failed text.
    fs::create_directory(folder);
    driver().QueueSaveDialogAnswer(folder.string());
    driver().Click(MainControl(main_window::kSaveSheetButton));
    ASSERT_EQ(driver().MessageBoxes().size(), 1u);
    EXPECT_EQ(driver().MessageBoxes()[0].text, kSaveFailedText);
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(QuoteSheetTest, PrintAndCopyHandTheSheetToTheWindowSystemAndLeaveThePriceListsAlone) {
    // Both price lists are captured before printing and copying, then compared afterwards to show
    // the sheet actions leave them unchanged.
    const std::string channelList = BuildClipboardList(windows(), PriceColumn::Channel);
    const std::string retailFile =
        BuildFileList(windows(), PriceColumn::Retail, harness_.program().vendor);
    driver().Click(MainControl(main_window::kPrintSheetButton));
    EXPECT_EQ(driver().QuoteSheetsPrinted(), 1);
    driver().Click(MainControl(main_window::kCopySheetButton));
    EXPECT_TRUE(driver().ClipboardHoldsQuoteSheet());
    ASSERT_TRUE(driver().LastQuoteSheet().has_value());
    // The sheet handed to the clipboard carries the same retail total that BuildQuoteSheet gives
    // for this grid.
    EXPECT_EQ(driver().LastQuoteSheet()->retailTotal, "2210.5");
    EXPECT_EQ(BuildClipboardList(windows(), PriceColumn::Channel), channelList);
    EXPECT_EQ(BuildFileList(windows(), PriceColumn::Retail, harness_.program().vendor), retailFile);
}

}  // namespace
}  // namespace quotexa
