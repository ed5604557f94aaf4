// Saved quotes in the window on the headless window system, against the
// run's catalogue and a real SQLite store file of the test's own: saving
// with the customer's texts, the history found as the counter types,
// opening a quote back into the grid with the same totals, issuing by the
// sheet and revising, re-pricing against today's catalogue, quote files, and
// a store that cannot be written.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "logic/browsing_fixture.h"
#include "logic/list_filling.h"
#include "quotes/quote_file.h"
#include "ui/quote_windows_layout.h"

namespace quotexa::test_support {
namespace {

namespace fs = std::filesystem;
namespace save = save_quote_window;
namespace history = quote_history_window;
namespace reprice = repricing_window;

const CategoryInfo& kBoard = Info(ComponentCategory::Motherboard);
const CategoryInfo& kMemory = Info(ComponentCategory::Memory);

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

class SavedQuotesWindowTest : public BrowsingTest {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("quotexa-saved-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ::setenv("QUOTEXA_QUOTE_STORE", StoreSetting().c_str(), 1);
        ::setenv("QUOTEXA_COUNTER_ID", "T1", 1);
        BrowsingTest::SetUp();
        if (HasFatalFailure()) return;
        StartUp();
    }
    void TearDown() override {
        BrowsingTest::TearDown();
        ::unsetenv("QUOTEXA_QUOTE_STORE");
        ::unsetenv("QUOTEXA_COUNTER_ID");
        fs::remove_all(folder_);
    }
    virtual std::string StoreSetting() { return "sqlite:" + (folder_ / "quotes.sqlite").string(); }

    void Press(const ControlRef& control) {
        driver().Click(control);
        ASSERT_TRUE(driver().WaitForWorkers(30s));
    }
    // A DDR4 board and DDR5 memory on LGA1700, with a retail price typed.
    void FillTwoRows() {
        Pick(main_window::kPlatformList, "Intel LGA1700");
        Pick(kBoard.brandList, "华硕");
        PickModel(kBoard, "PRIME B760M-A D4");
        Pick(kMemory.brandList, "金士顿");
        PickModel(kMemory, "FURY Beast DDR5 6000 16G");
        driver().TypeText(MainControl(kBoard.retailPriceBox), "950");
        driver().TypeText(MainControl(kMemory.quantityBox), "2");
        driver().TypeText(MainControl(kMemory.retailPriceBox), "420");
    }
    // Ctrl+S, the customer's texts, 保存: the message that answers it.
    std::string SaveAs(std::string_view name, std::string_view phone) {
        Press(MainControl(main_window::kSaveQuoteKey));
        EXPECT_TRUE(driver().IsWindowOpen(WindowId::SaveQuoteWindow));
        driver().TypeText(SaveQuoteControl(save::kNameBox), name);
        driver().TypeText(SaveQuoteControl(save::kPhoneBox), phone);
        driver().QueueMessageBoxAnswer();
        Press(SaveQuoteControl(save::kSaveButton));
        EXPECT_FALSE(driver().IsWindowOpen(WindowId::SaveQuoteWindow));
        return LastMessage();
    }
    std::string LastMessage() {
        const auto boxes = driver().MessageBoxes();
        return boxes.empty() ? "" : boxes.back().text;
    }
    std::vector<std::vector<std::string>> HistoryLines() {
        const ControlRef list = QuoteHistoryControl(history::kList);
        std::vector<std::vector<std::string>> lines;
        for (int item = 0; item < windows().GetItemCount(list); ++item) {
            std::vector<std::string> line;
            for (const int column : {0, 2, 3, 4}) {
                line.push_back(windows().GetItemText(list, item, column));
            }
            lines.push_back(std::move(line));
        }
        return lines;
    }
    // What the grid shows of the two rows and the totals.
    std::vector<std::string> Grid() {
        std::vector<std::string> shown;
        for (const CategoryInfo* info : {&kBoard, &kMemory}) {
            for (std::string_view control :
                 {info->modelLabel, info->channelPriceLabel, info->warrantyLabel, info->quantityBox,
                  info->retailPriceBox}) {
                shown.push_back(Text(control));
            }
        }
        for (std::string_view control :
             {main_window::kChannelTotalBox, main_window::kRetailTotalBox, main_window::kProfitBox,
              main_window::kChannelCapitalsLabel, main_window::kRetailCapitalsLabel}) {
            shown.push_back(Text(control));
        }
        return shown;
    }
    void ClearGrid() {
        driver().DoubleClick(MainControl(kBoard.modelLabel));
        driver().DoubleClick(MainControl(kMemory.modelLabel));
        driver().TypeText(MainControl(kMemory.quantityBox), "1");
    }

    fs::path folder_;
};

TEST_F(SavedQuotesWindowTest, ASavedQuoteIsFoundOpenedWholeIssuedByItsSheetAndRevised) {
    FillTwoRows();
    const std::vector<std::string> filled = Grid();
    const std::string number = "QX-T1-" + Today() + "-0001";
    const SheetTerms terms{1300, SheetRounding::EndingInNine};
    program().sheetTerms.terms = terms;  // as chosen with Ctrl+T
    EXPECT_EQ(SaveAs("王先生", "138 1234 5678"), "报价单已保存，编号 " + number + "。");

    ClearGrid();
    ASSERT_NE(Grid(), filled);
    program().sheetTerms.terms = {};

    // The history, newest first, found as the counter types.
    Press(MainControl(main_window::kQuoteHistoryKey));
    ASSERT_TRUE(driver().IsWindowOpen(WindowId::QuoteHistoryWindow));
    EXPECT_EQ(HistoryLines(),
              (std::vector<std::vector<std::string>>{{number, "王先生", filled[11], "草稿"}}));
    for (const auto& [typed, found] :
         {std::pair{"5678", 1u}, std::pair{"王", 1u}, std::pair{"fury", 1u}, std::pair{"李", 0u},
          std::pair{"", 1u}}) {
        driver().TypeText(QuoteHistoryControl(history::kSearchBox), typed);
        ASSERT_TRUE(driver().WaitForWorkers(30s));
        EXPECT_EQ(HistoryLines().size(), found) << typed;
    }

    // Opened: every row and the totals as they were saved.
    driver().SelectItem(QuoteHistoryControl(history::kList), 0);
    Press(QuoteHistoryControl(history::kOpenButton));
    EXPECT_FALSE(driver().IsWindowOpen(WindowId::QuoteHistoryWindow));
    EXPECT_EQ(Grid(), filled);
    EXPECT_EQ(program().sheetTerms.terms, terms) << "the quote brings its sheet's terms";
    EXPECT_FALSE(driver().IsWindowOpen(WindowId::RepricingWindow)) << "nothing moved";

    // The sheet carries the number and the customer; copying it issues the
    // quote (past the build check's question: DDR5 memory on a DDR4 board).
    driver().QueueQuestionAnswer(true);
    Press(MainControl(main_window::kCopySheetButton));
    const std::optional<QuoteSheet> sheet = driver().LastQuoteSheet();
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->number, number);
    EXPECT_EQ(sheet->customerName, "王先生");
    EXPECT_EQ(sheet->validUntil,
              Today().substr(0, 4) + "-" + Today().substr(4, 2) + "-" + Today().substr(6));

    // A change to the issued quote is saved as its first revision.
    driver().TypeText(MainControl(kBoard.retailPriceBox), "990");
    EXPECT_EQ(SaveAs("王先生", "138 1234 5678"), "报价单已保存，编号 " + number + "-R1。");
    Press(MainControl(main_window::kQuoteHistoryKey));
    const auto lines = HistoryLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][0], number + "-R1");
    EXPECT_EQ(lines[0][3], "草稿");
    EXPECT_EQ(lines[1][0], number);
    EXPECT_EQ(lines[1][3], "已出单");
    Press(QuoteHistoryControl(history::kCloseButton));
}

TEST_F(SavedQuotesWindowTest, DeletingAsksAndAQuoteFileCarriesAQuoteBackIn) {
    FillTwoRows();
    SaveAs("赵女士", "");
    Press(MainControl(main_window::kQuoteHistoryKey));
    driver().SelectItem(QuoteHistoryControl(history::kList), 0);

    // Exported through the program's one way of writing files.
    const fs::path file = folder_ / "导出.quote.json";
    driver().QueueSaveDialogAnswer(file.string());
    driver().QueueMessageBoxAnswer();
    Press(QuoteHistoryControl(history::kExportButton));
    EXPECT_EQ(LastMessage(), "报价单已导出。");
    ASSERT_TRUE(fs::exists(file));

    // Deleting asks; cancelled, the quote stays.
    driver().QueueQuestionAnswer(false);
    Press(QuoteHistoryControl(history::kDeleteButton));
    EXPECT_EQ(HistoryLines().size(), 1u);
    driver().QueueQuestionAnswer(true);
    Press(QuoteHistoryControl(history::kDeleteButton));
    EXPECT_TRUE(HistoryLines().empty());

    // Imported again from its file: back under its own number.
    driver().QueueOpenDialogAnswer(file.string());
    driver().QueueMessageBoxAnswer();
    Press(QuoteHistoryControl(history::kImportButton));
    EXPECT_EQ(LastMessage(), "已导入报价单 QX-T1-" + Today() + "-0001。");
    EXPECT_EQ(HistoryLines().size(), 1u);

    // A file that is no quote file: the reason, nothing added.
    const fs::path broken = folder_ / "坏.quote.json";
    std::ofstream(broken) << "{\"format\": \"something else\"}";
    driver().QueueOpenDialogAnswer(broken.string());
    driver().QueueMessageBoxAnswer();
    Press(QuoteHistoryControl(history::kImportButton));
    EXPECT_NE(LastMessage().find("报价单"), std::string::npos) << LastMessage();
    EXPECT_EQ(HistoryLines().size(), 1u);
}

TEST_F(SavedQuotesWindowTest, AnOpenedQuoteIsSetBesideTodaysCatalogueAndChangesOnlyWhenAccepted) {
    // A quote made elsewhere on another platform, at older prices, with a
    // model the catalogue no longer has.
    SavedQuote old;
    old.number = "QX-T9-20261101-0003";
    old.counterId = "T9";
    old.savedAt = 1761955200;
    old.validUntil = "2026-11-01";
    old.customerName = "钱先生";
    old.platform = "Intel LGA1700";
    old.rows = {{"zb", "华硕", "PRIME B760M-A D4", "999.00", "三年", "1", "1100"},
                {"nc", "金士顿", "FURY Beast DDR4 2666 8G 停产", "150.00", "终身保固", "2", "180"}};
    old.channelTotal = "1299";
    old.retailTotal = "1460";
    old.channelCapitals = "壹仟贰佰玖拾玖元整";
    old.retailCapitals = "壹仟肆佰陆拾元整";
    const fs::path file = folder_ / "旧.quote.json";
    std::ofstream(file) << QuoteFileText(old);

    Pick(main_window::kPlatformList, "AMD AM5");
    Press(MainControl(main_window::kQuoteHistoryKey));
    driver().QueueOpenDialogAnswer(file.string());
    driver().QueueMessageBoxAnswer();
    Press(QuoteHistoryControl(history::kImportButton));
    driver().SelectItem(QuoteHistoryControl(history::kList), 0);
    Press(QuoteHistoryControl(history::kOpenButton));

    // The quote's platform is picked again, then its rows go in.
    EXPECT_EQ(driver().IsDisabled(MainControl(main_window::kPlatformList)), false);
    EXPECT_EQ(CurrentItemText(windows(), MainControl(main_window::kPlatformList)), "Intel LGA1700");
    EXPECT_EQ(Text(kBoard.channelPriceLabel), "999.00");
    EXPECT_EQ(Text(main_window::kChannelTotalBox), "1299");
    EXPECT_EQ(Text(main_window::kRetailTotalBox), "1460");

    ASSERT_TRUE(driver().IsWindowOpen(WindowId::RepricingWindow));
    const ControlRef list = RepricingControl(reprice::kList);
    ASSERT_EQ(windows().GetItemCount(list), 2);
    EXPECT_EQ(windows().GetItemText(list, 0, 2), "999.00 → 899.00");
    EXPECT_EQ(windows().GetItemText(list, 1, 2), "已下架");
    EXPECT_EQ(Text(main_window::kChannelTotalBox), "1299") << "nothing changes before 采用";

    // 采用, retail prices following the channel prices: the board's drops by 100.
    Press(RepricingControl(reprice::kAcceptWithRetailButton));
    EXPECT_FALSE(driver().IsWindowOpen(WindowId::RepricingWindow));
    EXPECT_EQ(Text(kBoard.channelPriceLabel), "899.00");
    EXPECT_EQ(Text(kBoard.retailPriceBox), "1000");
    EXPECT_EQ(Text(kMemory.channelPriceLabel), "150.00") << "a withdrawn row stays as it was";
    EXPECT_EQ(Text(main_window::kChannelTotalBox), "1199");

    // Ctrl+R again: nothing moved but the withdrawn row, which is shown again.
    Press(MainControl(main_window::kRepriceKey));
    ASSERT_TRUE(driver().IsWindowOpen(WindowId::RepricingWindow));
    EXPECT_EQ(windows().GetItemCount(list), 1);
    Press(RepricingControl(reprice::kRejectButton));
    EXPECT_EQ(Text(kBoard.retailPriceBox), "1000");
}

TEST_F(SavedQuotesWindowTest, AQuoteIsNotSavedTwiceWhileItsFirstSaveIsOnItsWay) {
    FillTwoRows();
    program().quotes.saving = true;  // as while the store is still answering
    driver().QueueMessageBoxAnswer();
    Press(MainControl(main_window::kSaveQuoteKey));
    EXPECT_FALSE(driver().IsWindowOpen(WindowId::SaveQuoteWindow));
    EXPECT_EQ(LastMessage(), "上一次保存还没有完成，请稍候再保存。");
    program().quotes.saving = false;
    EXPECT_EQ(SaveAs("周先生", ""), "报价单已保存，编号 QX-T1-" + Today() + "-0001。");
    EXPECT_FALSE(program().quotes.saving);
}

// A store that cannot be made: the store's message, and the quote stays.
class UnwritableStoreTest : public SavedQuotesWindowTest {
protected:
    std::string StoreSetting() override { return "sqlite:/proc/quotexa-quotes/quotes.sqlite"; }
};

TEST_F(UnwritableStoreTest, SayWhyAndKeepTheQuoteInTheWindow) {
    FillTwoRows();
    const std::vector<std::string> filled = Grid();
    const std::string message = SaveAs("孙先生", "");
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find("已保存"), std::string::npos) << message;
    EXPECT_EQ(Grid(), filled);
    // The typed name is kept for the next try.
    Press(MainControl(main_window::kSaveQuoteKey));
    EXPECT_EQ(windows().GetText(SaveQuoteControl(save::kNameBox)), "孙先生");
    Press(SaveQuoteControl(save::kCancelButton));
    EXPECT_FALSE(driver().IsWindowOpen(WindowId::SaveQuoteWindow));
    // Esc closes the windows of saved quotes as their 取消 or 关闭 does.
    for (const auto& [key, window] :
         {std::pair{main_window::kSaveQuoteKey, WindowId::SaveQuoteWindow},
          std::pair{main_window::kQuoteHistoryKey, WindowId::QuoteHistoryWindow}}) {
        Press(MainControl(key));
        ASSERT_TRUE(driver().IsWindowOpen(window));
        Press({window, std::string(kEscapeKey)});
        EXPECT_FALSE(driver().IsWindowOpen(window));
    }
}

}  // namespace
}  // namespace quotexa::test_support
