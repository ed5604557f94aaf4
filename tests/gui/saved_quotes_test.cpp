// Saved quotes on real widgets with real input, against the run's catalogue
// and a SQLite store file of the test's own: Ctrl+S opens the save window
// over the main one, the customer's name is typed and 保存 clicked; Ctrl+O
// opens the history, typing finds the quote, and 打开 puts it back into the
// grid.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "db/catalogue_test_server.h"
#include "gui/qt_main_window.h"
#include "gui/user_input.h"
#include "qt/list_view.h"
#include "ui/quote_windows_layout.h"

namespace quotexa::gui_test {
namespace {

namespace fs = std::filesystem;
namespace save = save_quote_window;
namespace history = quote_history_window;

class SavedQuotesTest : public test_support::CatalogueServerTest {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("quotexa-gui-quotes-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ::setenv("QUOTEXA_QUOTE_STORE", ("sqlite:" + (folder_ / "q.sqlite").string()).c_str(), 1);
        ::setenv("QUOTEXA_COUNTER_ID", "G1", 1);
        CatalogueServerTest::SetUp();
        if (HasFatalFailure()) return;
        main_ = std::make_unique<QtMainWindow>();
        ASSERT_TRUE(main_->StartUpAgainst(server().host, server().port));
    }
    void TearDown() override {
        main_.reset();
        ::unsetenv("QUOTEXA_QUOTE_STORE");
        ::unsetenv("QUOTEXA_COUNTER_ID");
        fs::remove_all(folder_);
    }

    // Keys as the keyboard sends them, to the window that is active.
    void PressKeys(QWidget* window, Qt::Key key) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        QTest::keyClick(window, key, Qt::ControlModifier);
        ASSERT_TRUE(main_->WaitForWorkers());
    }
    template <typename Widget = QWidget>
    Widget* In(WindowId window, std::string_view name) {
        return main_->Get<Widget>(name, window);
    }
    std::string Text(std::string_view control) {
        return main_->windows().GetText(MainControl(control));
    }

    fs::path folder_;
    std::unique_ptr<QtMainWindow> main_;
};

TEST_F(SavedQuotesTest, CtrlSSavesWithTheTypedNameAndCtrlOFindsAndOpensIt) {
    QtWindowSystem& windows = main_->windows();
    // A row typed by hand: a model and a retail price are all a quote needs.
    windows.SetText(MainControl("显卡型号"), "DUAL RTX 4060 O8G");
    windows.SetText(MainControl("显卡价格"), "2699.00");
    TypeOver(main_->Get<QWidget>("显卡价格1"), "2999");
    const std::string retailTotal = Text(main_window::kRetailTotalBox);
    ASSERT_EQ(retailTotal, "2999");

    QWidget* mainWindow = windows.Window(WindowId::MainWindow);
    // Esc closes the save window as its 取消 does.
    PressKeys(mainWindow, Qt::Key_S);
    ASSERT_NE(windows.Window(WindowId::SaveQuoteWindow), nullptr) << "Ctrl+S opened no save window";
    QWidget* opened = windows.Window(WindowId::SaveQuoteWindow);
    opened->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(opened));
    QTest::keyClick(opened, Qt::Key_Escape);
    EXPECT_EQ(windows.Window(WindowId::SaveQuoteWindow), nullptr) << "Esc left it open";

    PressKeys(mainWindow, Qt::Key_S);
    QWidget* saveWindow = windows.Window(WindowId::SaveQuoteWindow);
    ASSERT_NE(saveWindow, nullptr) << "Ctrl+S opened no save window";
    EXPECT_EQ(QApplication::activeModalWidget(), saveWindow);
    TypeOver(In(WindowId::SaveQuoteWindow, save::kNameBox), "Lee");
    windows.Dialogs().QueueMessageBoxAnswer();
    Click(In(WindowId::SaveQuoteWindow, save::kSaveButton));
    ASSERT_TRUE(main_->WaitForWorkers());
    EXPECT_EQ(windows.Window(WindowId::SaveQuoteWindow), nullptr);
    ASSERT_EQ(windows.Dialogs().MessageBoxes().size(), 1u);
    EXPECT_TRUE(
        windows.Dialogs().MessageBoxes().back().text.starts_with("报价单已保存，编号 QX-G1-"))
        << windows.Dialogs().MessageBoxes().back().text;

    // Emptied, then opened from the history.
    DoubleClick(main_->Get<QWidget>("显卡型号"));
    TypeOver(main_->Get<QWidget>("显卡价格1"), "");
    ASSERT_EQ(Text("显卡型号"), "");

    PressKeys(mainWindow, Qt::Key_O);
    ASSERT_NE(windows.Window(WindowId::QuoteHistoryWindow), nullptr) << "Ctrl+O opened nothing";
    auto* list = In<ListView>(WindowId::QuoteHistoryWindow, history::kList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemCount(), 1);
    TypeOver(In(WindowId::QuoteHistoryWindow, history::kSearchBox), "nobody");
    ASSERT_TRUE(main_->WaitForWorkers());
    EXPECT_EQ(list->ItemCount(), 0);
    TypeOver(In(WindowId::QuoteHistoryWindow, history::kSearchBox), "lee");
    ASSERT_TRUE(main_->WaitForWorkers());
    ASSERT_EQ(list->ItemCount(), 1);
    ClickItem(list, 0);
    Click(In(WindowId::QuoteHistoryWindow, history::kOpenButton));
    ASSERT_TRUE(main_->WaitForWorkers());
    EXPECT_EQ(windows.Window(WindowId::QuoteHistoryWindow), nullptr);
    EXPECT_EQ(Text("显卡型号"), "DUAL RTX 4060 O8G");
    EXPECT_EQ(Text("显卡价格1"), "2999");
    EXPECT_EQ(Text(main_window::kRetailTotalBox), retailTotal);
}

}  // namespace
}  // namespace quotexa::gui_test
