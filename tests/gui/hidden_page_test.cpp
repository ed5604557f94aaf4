// The hidden settings page on the real main window: no wheel turn over the
// tab strip and no key reaches it, whichever pages are unlocked and current,
// while the logic keeps reading and writing its boxes.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTabBar>
#include <QWheelEvent>
#include <ostream>
#include <vector>

#include "gui/qt_main_window.h"
#include "gui/user_input.h"

namespace quotexa::gui_test {
namespace {

using main_window::kSettingsPage;

enum class Input {
    WheelUp,
    WheelDown,
    CtrlTab,
    CtrlShiftTab,
    CtrlBacktab,
    CtrlPageDown,
    CtrlPageUp,
    ArrowLeft,
    ArrowRight,
};

// Where the keys go: the tab strip (the user tabbed to it) or a list on the
// current page (the user clicked into it). The wheel always turns over the strip.
enum class Focus { TabStrip, PageList };

struct HiddenPageCase {
    const char* name;
    std::vector<int> unlocked;  // category pages unlocked besides the platform page
    int start;                  // the page on show before the input
    Input input;
    int times;
    Focus focus;
    int expected;  // the page on show afterwards
};

void PrintTo(const HiddenPageCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

const std::vector<int> kAllCategoryPages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// One notch of an ordinary mouse wheel over the middle of the tab strip;
// turning it away from the user (up) goes to earlier pages.
void TurnWheel(QTabBar* strip, bool up) {
    const QPointF at = QRectF(strip->rect()).center();
    QWheelEvent wheel(at, strip->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip, &wheel);
}

void Press(QWidget* target, Input input) {
    switch (input) {
        case Input::CtrlTab:
            QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
            return;
        case Input::CtrlShiftTab:
            QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
            return;
        case Input::CtrlBacktab:
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            return;
        case Input::CtrlPageDown:
            QTest::keyClick(target, Qt::Key_PageDown, Qt::ControlModifier);
            return;
        case Input::CtrlPageUp:
            QTest::keyClick(target, Qt::Key_PageUp, Qt::ControlModifier);
            return;
        case Input::ArrowLeft:
            QTest::keyClick(target, Qt::Key_Left);
            return;
        case Input::ArrowRight:
            QTest::keyClick(target, Qt::Key_Right);
            return;
        case Input::WheelUp:
        case Input::WheelDown:
            return;
    }
}

class HiddenPageTest : public ::testing::TestWithParam<HiddenPageCase> {
protected:
    // A list on show on the current page, to click into.
    ListView* PageList() {
        for (ListView* list : tabs->findChildren<ListView*>(Qt::FindDirectChildrenOnly)) {
            if (list->isVisible() && list->isEnabled()) return list;
        }
        return nullptr;
    }

    QtMainWindow main{GuiTestVendor(), QtMainWindow::Events::RecordedOnly};
    TabControl* tabs = main.Get<TabControl>(main_window::kTabControl);
};

TEST_P(HiddenPageTest, NoInputShowsTheSettingsPage) {
    const HiddenPageCase& testCase = GetParam();
    ASSERT_NE(tabs, nullptr);
    ASSERT_FALSE(tabs->isTabVisible(kSettingsPage));
    QWidget* window = main.windows().Window(WindowId::MainWindow);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const ControlRef tabControl = MainControl(main_window::kTabControl);
    for (int page : testCase.unlocked) main.windows().SetPageDisabled(tabControl, page, false);
    if (testCase.start != tabs->currentIndex()) ClickTab(tabs, testCase.start);
    ASSERT_EQ(tabs->currentIndex(), testCase.start);

    QWidget* target = tabs->tabBar();
    if (testCase.focus == Focus::PageList) {
        ListView* list = PageList();
        ASSERT_NE(list, nullptr);
        Click(list->viewport(), {2, 2});
        target = list;
    } else {
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
    }
    ASSERT_TRUE(target->hasFocus());

    QWidget* port = main.Get<QWidget>(main_window::kServerPortBox);
    QWidget* password = main.Get<QWidget>(main_window::kServerPasswordBox);
    ASSERT_NE(port, nullptr);
    QSignalSpy shown(tabs, &QTabWidget::currentChanged);
    for (int time = 0; time < testCase.times; ++time) {
        if (testCase.input == Input::WheelUp || testCase.input == Input::WheelDown) {
            TurnWheel(tabs->tabBar(), testCase.input == Input::WheelUp);
        } else {
            Press(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : target,
                  testCase.input);
        }
        EXPECT_NE(tabs->currentIndex(), kSettingsPage) << "after input " << time + 1;
        EXPECT_FALSE(port->isVisible()) << "after input " << time + 1;
        EXPECT_FALSE(password->isVisible()) << "after input " << time + 1;
    }
    EXPECT_EQ(tabs->currentIndex(), testCase.expected);
    // Not even for a moment on the way.
    for (const QList<QVariant>& change : shown) EXPECT_NE(change.at(0).toInt(), kSettingsPage);
    // The user's typing goes nowhere near the settings.
    QTest::keyClicks(QApplication::focusWidget(), "9");
    EXPECT_EQ(main.windows().GetText(MainControl(main_window::kServerPortBox)), "3306");

    // The logic still reads and writes the settings page's boxes.
    main.windows().SetText(MainControl(main_window::kServerPortBox), "3333");
    EXPECT_EQ(main.windows().GetText(MainControl(main_window::kServerPortBox)), "3333");
    EXPECT_EQ(main.windows().GetText(MainControl(main_window::kServerAccountBox)), "fbn_ofzw_olg");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenPageTest,
    ::testing::Values(
        // Only the platform page unlocked: the next enabled page either way
        // was the hidden one.
        HiddenPageCase{"LockedWheelDown", {}, 0, Input::WheelDown, 1, Focus::TabStrip, 0},
        HiddenPageCase{"LockedWheelDownRepeated", {}, 0, Input::WheelDown, 5, Focus::TabStrip, 0},
        HiddenPageCase{"LockedWheelUp", {}, 0, Input::WheelUp, 3, Focus::TabStrip, 0},
        HiddenPageCase{"LockedCtrlTab", {}, 0, Input::CtrlTab, 1, Focus::TabStrip, 0},
        HiddenPageCase{"LockedCtrlTabRepeated", {}, 0, Input::CtrlTab, 4, Focus::TabStrip, 0},
        HiddenPageCase{"LockedCtrlShiftTab", {}, 0, Input::CtrlShiftTab, 1, Focus::TabStrip, 0},
        HiddenPageCase{"LockedCtrlBacktab", {}, 0, Input::CtrlBacktab, 1, Focus::TabStrip, 0},
        HiddenPageCase{"LockedCtrlPageDown", {}, 0, Input::CtrlPageDown, 2, Focus::TabStrip, 0},
        HiddenPageCase{"LockedCtrlPageUp", {}, 0, Input::CtrlPageUp, 2, Focus::TabStrip, 0},
        HiddenPageCase{"LockedArrowRight", {}, 0, Input::ArrowRight, 3, Focus::TabStrip, 0},
        HiddenPageCase{"LockedArrowLeft", {}, 0, Input::ArrowLeft, 1, Focus::TabStrip, 0},
        HiddenPageCase{"LockedCtrlTabFromAList", {}, 0, Input::CtrlTab, 2, Focus::PageList, 0},
        HiddenPageCase{
            "LockedCtrlShiftTabFromAList", {}, 0, Input::CtrlShiftTab, 2, Focus::PageList, 0},
        // Every page unlocked: the hidden page lies just past the last one.
        HiddenPageCase{"UnlockedWheelDownPastTheLast", kAllCategoryPages, 12, Input::WheelDown, 3,
                       Focus::TabStrip, 12},
        HiddenPageCase{"UnlockedWheelDownWalksThePages", kAllCategoryPages, 9, Input::WheelDown, 6,
                       Focus::TabStrip, 12},
        HiddenPageCase{"UnlockedWheelUpWalksThePages", kAllCategoryPages, 3, Input::WheelUp, 2,
                       Focus::TabStrip, 1},
        HiddenPageCase{"UnlockedArrowRightPastTheLast", kAllCategoryPages, 11, Input::ArrowRight, 4,
                       Focus::TabStrip, 12},
        // Ctrl+Tab wraps round the visible pages, stepping over the hidden one.
        HiddenPageCase{"UnlockedCtrlTabWrapsToTheFirst", kAllCategoryPages, 12, Input::CtrlTab, 1,
                       Focus::TabStrip, 0},
        HiddenPageCase{"UnlockedCtrlTabWalksAndWraps", kAllCategoryPages, 10, Input::CtrlTab, 4,
                       Focus::TabStrip, 1},
        HiddenPageCase{"UnlockedCtrlShiftTabWrapsToTheLast", kAllCategoryPages, 0,
                       Input::CtrlShiftTab, 1, Focus::TabStrip, 12},
        HiddenPageCase{"UnlockedCtrlBacktabWrapsToTheLast", kAllCategoryPages, 0,
                       Input::CtrlBacktab, 2, Focus::TabStrip, 11},
        HiddenPageCase{"UnlockedCtrlPageDownPastTheLast", kAllCategoryPages, 12,
                       Input::CtrlPageDown, 2, Focus::TabStrip, 12},
        HiddenPageCase{"UnlockedCtrlPageUpFromTheFirst", kAllCategoryPages, 0, Input::CtrlPageUp, 2,
                       Focus::TabStrip, 0},
        HiddenPageCase{"UnlockedCtrlTabFromAList", kAllCategoryPages, 12, Input::CtrlTab, 1,
                       Focus::PageList, 0},
        // Some pages unlocked: disabled and hidden pages are both stepped over.
        HiddenPageCase{
            "SomeWheelDownSkipsLockedPages", {1, 2, 5}, 2, Input::WheelDown, 3, Focus::TabStrip, 5},
        HiddenPageCase{"SomeCtrlTabWrapsOverLockedAndHidden",
                       {1, 2, 5},
                       5,
                       Input::CtrlTab,
                       1,
                       Focus::TabStrip,
                       0},
        HiddenPageCase{"SomeCtrlShiftTabWrapsOverHiddenAndLocked",
                       {1, 2, 5},
                       0,
                       Input::CtrlShiftTab,
                       1,
                       Focus::TabStrip,
                       5}),
    [](const auto& testCase) { return testCase.param.name; });

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* watched) { watched->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

// Qt gives a tab's title shortcut to a hidden tab as well once its title
// changes; pressing it must still leave the settings page unseen.
TEST(HiddenPageShortcutTest, TitleShortcutOfTheHiddenPageShowsNothing) {
    QtMainWindow main{GuiTestVendor(), QtMainWindow::Events::RecordedOnly};
    auto* tabs = main.Get<TabControl>(main_window::kTabControl);
    ASSERT_NE(tabs, nullptr);
    QWidget* window = main.windows().Window(WindowId::MainWindow);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    main.windows().SetPageDisabled(MainControl(main_window::kTabControl), 5, false);
    ClickTab(tabs, 5);
    ASSERT_EQ(tabs->currentIndex(), 5);
    ShowCounter portShows(main.Get<QWidget>(main_window::kServerPortBox));
    ShowCounter passwordShows(main.Get<QWidget>(main_window::kServerPasswordBox));
    ListView* memory = main.Get<ListView>("内存列表框");
    Click(memory->viewport(), {2, 2});
    ASSERT_TRUE(memory->hasFocus());

    tabs->setTabText(kSettingsPage, QString::fromUtf8("系统信息(&S)"));
    QTest::keyClick(memory, Qt::Key_S, Qt::AltModifier);

    EXPECT_EQ(tabs->currentIndex(), 5);
    EXPECT_EQ(portShows.shows, 0);
    EXPECT_EQ(passwordShows.shows, 0);
    EXPECT_TRUE(memory->isVisible());
    EXPECT_TRUE(memory->hasFocus());
}

}  // namespace
}  // namespace quotexa::gui_test
