// The build check in the main window on the headless window system, against
// the run's catalogue: the verdict after picks, clearing and platform picks,
// the findings on the verdict's key, the one question before the sheet
// leaves the program, and a broken rules file that turns off only the check.
#include <stdlib.h>

#include <fstream>

#include "logic/browsing_fixture.h"
#include "logic/build_check_view.h"

namespace quotexa::test_support {
namespace {

using main_window::kBuildCheckButton;
using main_window::kBuildCheckMarks;
using main_window::kPlatformList;

const CategoryInfo& kBoard = Info(ComponentCategory::Motherboard);
const CategoryInfo& kCpu = Info(ComponentCategory::Cpu);
const CategoryInfo& kMemory = Info(ComponentCategory::Memory);

class BuildCheckWindowTest : public BrowsingTest {
protected:
    void SetUp() override {
        BrowsingTest::SetUp();
        if (HasFatalFailure()) return;
        StartUp();
    }

    std::string Verdict() { return Text(kBuildCheckButton); }
    // The one mark on show, by its place in kBuildCheckMarks; -1 when not exactly one.
    int ShownMark() {
        int shown = -1;
        for (std::size_t level = 0; level < kBuildCheckMarks.size(); ++level) {
            if (!driver().IsVisible(MainControl(kBuildCheckMarks[level]))) continue;
            if (shown != -1) return -1;
            shown = static_cast<int>(level);
        }
        return shown;
    }
    // A DDR4 board with DDR5 memory: one 问题 that names both.
    void PickMismatchedMemory() {
        Pick(kPlatformList, "Intel LGA1700");
        Pick(kBoard.brandList, "华硕");
        PickModel(kBoard, "PRIME B760M-A D4");
        Pick(kMemory.brandList, "金士顿");
        PickModel(kMemory, "FURY Beast DDR5 6000 16G");
    }
    std::string ClickVerdictAndReadDetails() {
        const std::size_t before = driver().MessageBoxes().size();
        driver().QueueMessageBoxAnswer();
        driver().Click(MainControl(kBuildCheckButton));
        const std::vector<RecordedMessageBox> boxes = driver().MessageBoxes();
        if (boxes.size() != before + 1) return "no details shown";
        EXPECT_EQ(boxes.back().title, "装机检查");
        return boxes.back().text;
    }
};

constexpr int kPassed = 0, kProblems = 2, kNotChecked = 3;

TEST_F(BuildCheckWindowTest, TheVerdictFollowsEveryPickClearingAndPlatformPick) {
    EXPECT_EQ(Verdict(), "装机检查：未检查");
    EXPECT_EQ(ShownMark(), kNotChecked);

    PickMismatchedMemory();
    EXPECT_EQ(Verdict(), "装机检查：1 项问题");
    EXPECT_EQ(ShownMark(), kProblems);

    // The memory row cleared: nothing left to judge the board against.
    driver().DoubleClick(MainControl(kMemory.modelLabel));
    EXPECT_EQ(Verdict(), "装机检查：未检查");
    EXPECT_EQ(ShownMark(), kNotChecked);

    // DDR4 memory on the DDR4 board.
    Pick(kMemory.brandList, "威刚");
    PickModel(kMemory, "XPG 威龙 D35 DDR4 3200 16G");
    EXPECT_EQ(Verdict(), "装机检查：通过");
    EXPECT_EQ(ShownMark(), kPassed);

    // A CPU without graphics and no graphics card: a second rule speaks, by
    // the CPU's name and its flag together.
    PickModel(kCpu, "酷睿 i5-12400F 盒装");
    EXPECT_EQ(Verdict(), "装机检查：1 项问题");

    // A platform pick empties the board and CPU rows: only the memory is left.
    Pick(kPlatformList, "AMD AM5");
    EXPECT_EQ(Text(kBoard.modelLabel), "");
    EXPECT_EQ(Verdict(), "装机检查：未检查");
    EXPECT_EQ(ShownMark(), kNotChecked);
}

TEST_F(BuildCheckWindowTest, TheKeyShowsEachFindingAndWhatIsNeverChecked) {
    const std::string empty = ClickVerdictAndReadDetails();
    EXPECT_NE(empty.find("装机检查：未检查"), std::string::npos) << empty;
    EXPECT_NE(empty.find("不检查：显卡长度"), std::string::npos) << empty;

    PickMismatchedMemory();
    const std::string details = ClickVerdictAndReadDetails();
    EXPECT_NE(details.find("装机检查：1 项问题\n【问题】"), std::string::npos) << details;
    // The sentence names both parts.
    EXPECT_NE(details.find("DDR4"), std::string::npos) << details;
    EXPECT_NE(details.find("DDR5"), std::string::npos) << details;
    EXPECT_NE(details.find("BIOS 版本"), std::string::npos) << details;
}

TEST_F(BuildCheckWindowTest, TheSheetAsksOnceWhileAProblemIsOpen) {
    using main_window::kCopySheetButton;
    using main_window::kPrintSheetButton;
    // No problem: nothing asked.
    driver().Click(MainControl(kPrintSheetButton));
    EXPECT_EQ(driver().QuoteSheetsPrinted(), 1);
    EXPECT_TRUE(driver().MessageBoxes().empty());

    PickMismatchedMemory();
    // Cancelled: nothing printed; asked again at the next try.
    driver().QueueQuestionAnswer(false);
    driver().Click(MainControl(kPrintSheetButton));
    EXPECT_EQ(driver().QuoteSheetsPrinted(), 1);
    ASSERT_EQ(driver().MessageBoxes().size(), 1u);
    const RecordedMessageBox question = driver().MessageBoxes().back();
    EXPECT_EQ(question.title, "装机检查");
    EXPECT_NE(question.text.find("装机检查发现 1 项问题"), std::string::npos) << question.text;
    EXPECT_NE(question.text.find("仍要打印报价单吗？"), std::string::npos) << question.text;
    // Nobody answers: the default is not to go on.
    driver().Click(MainControl(kPrintSheetButton));
    EXPECT_EQ(driver().QuoteSheetsPrinted(), 1);
    EXPECT_EQ(driver().MessageBoxes().size(), 2u);

    // Gone on with: the same problems are not asked about again.
    driver().QueueQuestionAnswer(true);
    driver().Click(MainControl(kPrintSheetButton));
    EXPECT_EQ(driver().QuoteSheetsPrinted(), 2);
    driver().Click(MainControl(kCopySheetButton));
    EXPECT_TRUE(driver().ClipboardHoldsQuoteSheet());
    driver().Click(MainControl(kPrintSheetButton));
    EXPECT_EQ(driver().QuoteSheetsPrinted(), 3);
    EXPECT_EQ(driver().MessageBoxes().size(), 3u);

    // Another problem since: asked again.
    PickModel(kCpu, "酷睿 i5-12400F 盒装");
    ASSERT_EQ(Verdict(), "装机检查：2 项问题");
    driver().QueueQuestionAnswer(false);
    driver().Click(MainControl(kPrintSheetButton));
    EXPECT_EQ(driver().QuoteSheetsPrinted(), 3);
    EXPECT_EQ(driver().MessageBoxes().size(), 4u);
}

// A broken rules file: the message names the file and the line; the rest of
// the program goes on.
class BrokenRulesTest : public BuildCheckWindowTest {
protected:
    void SetUp() override {
        rules_ = ::testing::TempDir() + "quotexa-broken-rules.toml";
        std::ofstream(rules_) << "[memory\nDDR4 = 1\n";
        ::setenv("QUOTEXA_BUILD_CHECK_RULES", rules_.c_str(), 1);
        BuildCheckWindowTest::SetUp();
    }
    void TearDown() override {
        BuildCheckWindowTest::TearDown();
        ::unsetenv("QUOTEXA_BUILD_CHECK_RULES");
        std::remove(rules_.c_str());
    }
    std::string rules_;
};

TEST_F(BrokenRulesTest, TurnsOffOnlyTheCheckAndSaysWhy) {
    Pick(kPlatformList, "Intel LGA1700");
    Pick(kBoard.brandList, "华硕");
    PickModel(kBoard, "PRIME B760M-A D4");
    Pick(kMemory.brandList, "金士顿");
    PickModel(kMemory, "FURY Beast DDR5 6000 16G");
    EXPECT_EQ(Text(kMemory.modelLabel), "FURY Beast DDR5 6000 16G");
    EXPECT_EQ(Text(kBuildCheckButton), "装机检查：未检查");

    driver().QueueMessageBoxAnswer();
    driver().Click(MainControl(kBuildCheckButton));
    ASSERT_EQ(driver().MessageBoxes().size(), 1u);
    const std::string details = driver().MessageBoxes().back().text;
    EXPECT_NE(details.find("quotexa-broken-rules.toml"), std::string::npos) << details;
    // Nothing to ask about before the sheet goes.
    driver().Click(MainControl(main_window::kPrintSheetButton));
    EXPECT_EQ(driver().QuoteSheetsPrinted(), 1);
}

}  // namespace
}  // namespace quotexa::test_support
