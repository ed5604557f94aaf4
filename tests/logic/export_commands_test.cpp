// The copy and save commands on the headless window system: what reaches the
// clipboard, the file's GBK bytes, and the messages the user sees.
#include "logic/export_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/gbk.h"
#include "platform/output_file.h"
#include "support/file_bytes.h"
#include "support/main_window_harness.h"

namespace quotexa {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    return test_support::ReadFileBytes(path);
}

class ExportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps concurrent runs apart; TearDown removes the
        // whole folder.
        folder_ = fs::temp_directory_path() / ("quotexa-export-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // 主板价格 is the channel price and 主板价格1 the retail one: a channel file starts "1*899", while
        // a retail copy shows "1X 950".
        windows().SetText(MainControl("主板型号"), "华硕 PRIME B760M-A D4");
        windows().SetText(MainControl("主板价格"), "899");
        windows().SetText(MainControl("主板价格1"), "950");
        windows().SetText(MainControl("主板保修"), "三年");
        // A character GBK has no code for.
        windows().SetText(MainControl("音箱型号"), "Edifier 🎵 R101V");
        // The totals match the one priced row, 899 channel and 950 retail.
        windows().SetText(MainControl("合计"), "899");
        windows().SetText(MainControl("合计1"), "950");
    }
    void TearDown() override { fs::remove_all(folder_); }

    HeadlessWindowSystem& windows() { return harness_.windows(); }
    HeadlessDriver& driver() { return harness_.driver(); }
    // Rebuilds the list the save command writes from the window's current text, then converts it
    // to GBK; value() throws if the conversion gives nothing, which fails the test instead of
    // comparing against an empty string.
    std::string ExpectedFileBytes(PriceColumn column) {
        return Utf8ToGbk(BuildFileList(windows(), column, harness_.program().vendor)).value();
    }

    MainWindowHarness harness_;
    fs::path folder_;
};

TEST_F(ExportCommandsTest, CopyPutsTheClipboardFormThereAndSaysSo) {
    // Each button is checked against the list built for its own column, so swapping a button's
    // column fails here.
    for (auto [button, column] : {std::pair{main_window::kCopyChannelButton, PriceColumn::Channel},
                                  std::pair{main_window::kCopyRetailButton, PriceColumn::Retail}}) {
        driver().Click(MainControl(button));
        EXPECT_EQ(driver().Clipboard(), BuildClipboardList(windows(), column)) << button;
    }
    // The retail copy ran last, so the clipboard holds the retail price, 950.
    EXPECT_TRUE(driver().Clipboard().starts_with("主  板：1X 950\t华硕 PRIME B760M-A D4\r\n"));
    const auto shown = driver().MessageBoxes();
    // One confirmation box per copy, both with the same text and title.
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& box : shown) {
        EXPECT_EQ(box.text, "复制成功，可将清单粘贴到记事本。");
        EXPECT_EQ(box.title, "复制成功");
    }
}

TEST_F(ExportCommandsTest, SaveWritesTheFileFormAsGbkAndReplacesAnEarlierFile) {
    const fs::path file = folder_ / "电脑配置单.txt";
    // The queued path is what the save dialog returns for the next click.
    driver().QueueSaveDialogAnswer(file.string());
    driver().Click(MainControl(main_window::kSaveChannelButton));
    const std::string channelBytes = ReadFile(file);
    EXPECT_EQ(channelBytes, ExpectedFileBytes(PriceColumn::Channel));
    // GBK, not UTF-8: 主 is D6 F7; the note symbol became "?".
    EXPECT_EQ(channelBytes.substr(0, 5), "1*899");
    EXPECT_NE(channelBytes.find("\xD6\xF7  \xB0\xE5\xA3\xBA"), std::string::npos);
    EXPECT_NE(channelBytes.find("Edifier ? R101V"), std::string::npos);
    EXPECT_TRUE(channelBytes.ends_with(std::string(60, '-')));

    const std::optional<SaveDialogSettings> dialog = driver().LastSaveDialogSettings();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, "请选择保存位置及路径");
    ASSERT_EQ(dialog->filters.size(), 2u);
    EXPECT_EQ(dialog->filters[0].description, "文本文件(*.txt)");
    EXPECT_EQ(dialog->filters[1].description, "所有文件(*.*)");
    EXPECT_EQ(dialog->defaultExtension, "txt");
    EXPECT_EQ(dialog->proposedName, "电脑配置单");
    EXPECT_TRUE(fs::is_directory(dialog->initialFolder));

    // The retail list to the same path replaces the first file completely.
    driver().QueueSaveDialogAnswer(file.string());
    driver().Click(MainControl(main_window::kSaveRetailButton));
    EXPECT_EQ(ReadFile(file), ExpectedFileBytes(PriceColumn::Retail));
    // A save that works shows no box, unlike copy.
    EXPECT_TRUE(driver().MessageBoxes().empty()) << "a save that works shows nothing";
}

TEST_F(ExportCommandsTest, CancelledDialogWritesAndShowsNothing) {
    // nullopt is the answer of a cancelled dialog.
    driver().QueueSaveDialogAnswer(std::nullopt);
    driver().Click(MainControl(main_window::kSaveChannelButton));
    EXPECT_TRUE(fs::is_empty(folder_));
    EXPECT_TRUE(driver().MessageBoxes().empty());
}

TEST_F(ExportCommandsTest, FailedOpenOrWriteShowsTheFailureMessage) {
    // A folder with a .txt name makes opening that path for writing fail.
    fs::create_directories(folder_ / "a folder.txt");
    const std::vector<std::string> failing = {
        (folder_ / "a folder.txt").string(),       // a folder of that name
        (folder_ / "missing" / "x.txt").string(),  // a folder that does not exist
        "/dev/full",                               // opens, but every write fails
    };
    for (const std::string& path : failing) {
        driver().QueueSaveDialogAnswer(path);
        driver().Click(MainControl(main_window::kSaveRetailButton));
    }
    const auto shown = driver().MessageBoxes();
    // Every one of the three paths gives exactly one failure box; none is passed over silently.
    ASSERT_EQ(shown.size(), failing.size());
    for (const auto& box : shown) {
        EXPECT_EQ(box.text, "文件保存失败,请检查是否对目标磁盘的写权限!");
        EXPECT_EQ(box.title, "信息：");
    }
    // The failed save neither removed nor replaced the folder in its way.
    EXPECT_TRUE(fs::is_directory(folder_ / "a folder.txt"));
}

TEST(Utf8ToGbk, ConvertsWhatGbkHoldsAndMarksTheRest) {
    // Each character GBK cannot hold, and each byte that is not valid UTF-8, becomes a single "?";
    // a truncated character at the end becomes one "?" as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"abc\r\n", "abc\r\n"},
        {"主板", "\xD6\xF7\xB0\xE5"},
        {"：￥", "\xA3\xBA\xA3\xA4"},
        {"€", "\x80"},
        {"a🎵b", "a?b"},
        {"a\xFF"
         "b",
         "a?b"},              // not UTF-8
        {"x\xE4\xB8", "x?"},  // a character cut off at the end
    };
    // Utf8ToGbk returns an optional, so a nullopt result fails the comparison against any string.
    for (const auto& [utf8, gbk] : cases) EXPECT_EQ(Utf8ToGbk(utf8), gbk) << utf8;
}

// Without a converter nothing is written: an earlier file keeps its bytes
// and the failure is reported, never an empty file taken for a saved list.
TEST(WriteTextFile, AConverterThatCannotBeOpenedLeavesTheFileAndFails) {
    const fs::path file =
        fs::temp_directory_path() / ("quotexa-charset-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file, std::ios::binary) << "earlier list";
    // An unknown charset name gives nullopt instead of an empty conversion.
    EXPECT_EQ(ConvertFromUtf8("主板", "NO-SUCH-CHARSET"), std::nullopt);
    EXPECT_FALSE(WriteTextFile(file.string(), "主板", "NO-SUCH-CHARSET"));
    // The failed write left the earlier contents untouched.
    EXPECT_EQ(ReadFile(file), "earlier list");
    // The same text with the GBK charset succeeds and gives the same bytes as the 主板 case above.
    EXPECT_TRUE(WriteTextFile(file.string(), "主板", kGbkCharset));
    EXPECT_EQ(ReadFile(file), "\xD6\xF7\xB0\xE5");
    fs::remove(file);
}

}  // namespace
}  // namespace quotexa
