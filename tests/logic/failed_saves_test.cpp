// Saves sent where they must fail, each on a real file system, through the
// save buttons of the headless window system: both price lists and the quote
// sheet show the save-failure message and leave the place as it was, with no
// partial file beside it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "logic/export_commands.h"
#include "logic/price_list.h"
#include "logic/quote_sheet.h"
#include "model/category_table.h"
#include "platform/gbk.h"
#include "support/failing_targets.h"
#include "support/main_window_harness.h"

namespace quotexa {
namespace {

using test_support::FailingTarget;
using test_support::FailingTargetSite;

class FailedSaveTest : public ::testing::TestWithParam<FailingTarget> {
protected:
    void SetUp() override {
        // Every file the buttons write is longer than the one page a full
        // disk has left, so that such a disk fills part-way through it.
        for (ComponentCategory category : kAllCategories) {
            const CategoryInfo& info = Info(category);
            harness_.windows().SetText(MainControl(info.modelLabel),
                                       std::string(info.rowLabelText) + std::string(600, 'M'));
            harness_.windows().SetText(MainControl(info.retailPriceBox), "950");
        }
    }

    MainWindowHarness harness_;
};

TEST_P(FailedSaveTest, EverySaveShowsTheFailureAndLeavesThePlaceAsItWas) {
    const FailingTargetSite site(GetParam());
    if (!site.Unavailable().empty()) GTEST_SKIP() << site.Unavailable();
    HeadlessWindowSystem& windows = harness_.windows();
    const Vendor& vendor = harness_.program().vendor;
    for (PriceColumn column : {PriceColumn::Channel, PriceColumn::Retail}) {
        ASSERT_GT(Utf8ToGbk(BuildFileList(windows, column, vendor))->size(),
                  test_support::kFreeBytesOnFullDisk);
    }
    ASSERT_GT(
        QuoteSheetPlainText(BuildQuoteSheet(windows, vendor, std::chrono::system_clock::now()))
            .size(),
        test_support::kFreeBytesOnFullDisk);

    const std::string before = site.State();
    const std::vector<std::string_view> buttons = {main_window::kSaveChannelButton,
                                                   main_window::kSaveRetailButton,
                                                   main_window::kSaveSheetButton};
    for (std::string_view button : buttons) {
        SCOPED_TRACE(button);
        harness_.driver().QueueSaveDialogAnswer(site.Path().string());
        harness_.driver().Click(MainControl(button));
        EXPECT_EQ(site.State(), before);
    }
    const std::vector<RecordedMessageBox> shown = harness_.driver().MessageBoxes();
    EXPECT_EQ(shown, std::vector<RecordedMessageBox>(buttons.size(),
                                                     {std::string(kSaveFailedText), "信息："}));
}

INSTANTIATE_TEST_SUITE_P(Targets, FailedSaveTest,
                         ::testing::ValuesIn(test_support::kAllFailingTargets),
                         [](const auto& target) { return std::string(Name(target.param)); });

}  // namespace
}  // namespace quotexa
