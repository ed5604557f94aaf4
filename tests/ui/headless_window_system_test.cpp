/*
 * Checks a headless window system: how it keeps calls in order across threads, how it routes user
 * input and events, and its per-window state, all against two small window definitions. The
 * HeadlessTest fixture builds a HeadlessWindowSystem from those definitions, installs an EventLog
 * handler, opens the main window, and pairs it with a HeadlessDriver. Tests play the logic through
 * HeadlessWindowSystem calls and the user through driver calls, then assert on the log and on what
 * the driver reads back. Parameterized suites describe each case as a struct whose PrintTo and
 * name generator label the runs. Every test ends in the fixture's destructor, which requires all
 * worker threads to have finished.
 */
#include "headless/headless_window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <numeric>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "headless/headless_driver.h"

namespace quotexa {
namespace {

using namespace std::chrono_literals;

// A small pair of windows with one control of each kind the logic uses.
ControlDef Control(ControlKind kind, std::string name, std::vector<EventKind> events = {}) {
    // Sets only kind, name and events; every other ControlDef field keeps its default until the
    // caller overrides it.
    ControlDef def;
    def.kind = kind;
    def.name = std::move(name);
    def.events = std::move(events);
    return def;
}

std::vector<WindowDef> SmallWindows() {
    WindowDef main;
    main.id = WindowId::MainWindow;
    main.caption = "主窗口";
    main.events = {EventKind::Created};

    ControlDef tabs = Control(ControlKind::TabControl, "选择夹");
    // Each page is {caption, visible, enabled}, as the page tests read back: page 1 is visible but
    // disabled, and page 2 is enabled but hidden.
    tabs.pages = {{"平台选择", true, true}, {"主板", true, false}, {"系统信息", false, true}};
    main.controls.push_back(tabs);

    ControlDef list = Control(ControlKind::ListView, "列表", {EventKind::CurrentItemChanged});
    // Page 0 is both visible and enabled, so user selection reaches this list.
    list.page = 0;
    // The second column has width 0, yet ListItemsAndTheirTexts expects it to store and return
    // item text.
    list.columns = {{"价 格", 55}, {"图片", 0}};
    main.controls.push_back(list);

    ControlDef fixedList = Control(ControlKind::ListView, "固定列表");
    fixedList.columns = {{"品牌选择", 120}};
    // This definition item exists as soon as the window opens, so the first InsertItem on this
    // list returns index 1, not 0.
    fixedList.items = {"已自动匹配"};
    main.controls.push_back(fixedList);

    // Defines no events, to show that a selection is still taken when no CurrentItemChanged can be
    // raised.
    main.controls.push_back(Control(ControlKind::ListView, "无事件列表"));

    ControlDef quantity = Control(ControlKind::EditBox, "数量框", {EventKind::TextChanged});
    // The starting text "1" is what the modal test expects to survive the blocked TypeText.
    quantity.text = "1";
    main.controls.push_back(quantity);

    ControlDef readOnly = Control(ControlKind::EditBox, "只读框", {EventKind::TextChanged});
    // Typing into this box must leave its text empty and raise nothing.
    readOnly.readOnly = true;
    main.controls.push_back(readOnly);

    ControlDef onDisabledPage = Control(ControlKind::Button, "主板按钮", {EventKind::Clicked});
    // Page 1 starts disabled, so clicks here are ignored until the logic enables that page.
    onDisabledPage.page = 1;
    main.controls.push_back(onDisabledPage);

    ControlDef onHiddenPage = Control(ControlKind::EditBox, "端口框", {EventKind::TextChanged});
    // Page 2 is hidden: typing is ignored and "3306" stays, but SetText from the logic still
    // lands.
    onHiddenPage.page = 2;
    onHiddenPage.text = "3306";
    main.controls.push_back(onHiddenPage);

    ControlDef button = Control(ControlKind::Button, "按钮", {EventKind::Clicked});
    button.text = "复制渠道价";
    main.controls.push_back(button);

    ControlDef disabledButton = Control(ControlKind::Button, "禁用按钮", {EventKind::Clicked});
    // Disabled from the definition; only the logic's SetDisabled(false) makes a click count.
    disabledButton.disabled = true;
    main.controls.push_back(disabledButton);

    // Only DoubleClicked is wired, so a single Click must leave its DoubleClicked count at 0; the
    // picture test also uses this label.
    main.controls.push_back(Control(ControlKind::Label, "型号", {EventKind::DoubleClicked}));

    ControlDef browser = Control(ControlKind::BrowserBox, "浏览框");
    browser.text = "http://127.0.0.1:8080/zov_001.htm";
    main.controls.push_back(browser);

    main.controls.push_back(Control(ControlKind::StatusBar, "状态条"));

    ControlDef dialog = Control(ControlKind::FileDialog, "对话框");
    // Invisible, yet ShowSaveDialog must go through this control.
    dialog.visible = false;
    main.controls.push_back(dialog);

    WindowDef info;
    info.id = WindowId::InfoWindow;
    info.events = {EventKind::Created};
    info.controls.push_back(Control(ControlKind::Button, "返回", {EventKind::Clicked}));
    info.controls.push_back(Control(ControlKind::Button, "最新通知", {EventKind::Clicked}));
    // Shares its name with the main window's status bar; InfoControl and MainControl keep the two
    // apart.
    info.controls.push_back(Control(ControlKind::StatusBar, "状态条"));
    return {main, info};
}

// Keeps the raising thread's id so tests can check that events arrive on the window thread.
struct RaisedEvent {
    ControlRef control;
    EventKind event;
    std::thread::id thread;
};

// Records every event; what a test adds to a particular event runs after.
class EventLog {
public:
    // The entry is recorded under the lock, and the test's reaction runs only after the lock is
    // released. A reaction may call Count, which locks the same non-recursive mutex, so calling it
    // inside the scope would deadlock.
    EventHandler Handler() {
        return [this](const ControlRef& control, EventKind event) {
            {
                std::lock_guard lock(mutex_);
                events_.push_back({control, event, std::this_thread::get_id()});
            }
            if (reaction_) reaction_(control, event);
        };
    }

    // Replaces any earlier reaction; only one is active at a time and it sees every event.
    void OnEvent(EventHandler reaction) { reaction_ = std::move(reaction); }

    // Linear scan under the lock, matching both the ControlRef (by ==) and the event kind.
    int Count(const ControlRef& control, EventKind event) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const auto& e) {
            return e.control == control && e.event == event;
        }));
    }

    // Returns a copy so the caller can iterate without holding the lock while events keep
    // arriving.
    std::vector<RaisedEvent> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    // Mutable so the const readers Count and Events can lock it.
    mutable std::mutex mutex_;
    std::vector<RaisedEvent> events_;
    EventHandler reaction_;
};

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() {
        // The handler must be set before the window opens so that the main window's Created is
        // logged; several tests expect exactly that one event at the start.
        windows.SetEventHandler(log.Handler());
        windows.OpenWindow(WindowId::MainWindow, false);
    }
    // A test that leaves a worker blocked fails here after 10 seconds instead of hanging.
    ~HeadlessTest() override { EXPECT_TRUE(driver.WaitForWorkers(10s)); }

    EventLog log;  // outlives the window system that calls it
    // Members are built in declaration order, so the window system exists before the driver that
    // takes a reference to it.
    HeadlessWindowSystem windows{SmallWindows()};
    HeadlessDriver driver{windows};

    // Initialized after windows and driver; every test that uses the list relies on it starting
    // empty.
    const ControlRef list = MainControl("列表");
};

// ---- concurrency ----

TEST_F(HeadlessTest, EightThreadsAppendingToOneListGetEveryIndexOnce) {
    // 8 threads × 1000 items gives 8000 items, whose indices must be exactly 0..7999.
    constexpr int kThreads = 8;
    constexpr int kItemsEach = 1000;
    // Each thread pushes only into its own vector, so these need no lock until after the joins.
    std::vector<std::vector<int>> indices(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kItemsEach; ++i) {
                // Threads append at the same time, so one thread's indices interleave with the
                // others'; SetItemText must still reach this index.
                const int index = windows.InsertItem(list);
                windows.SetItemText(list, index, 0, std::to_string(t));
                indices[static_cast<std::size_t>(t)].push_back(index);
            }
        });
    }
    // All joins must finish before the per-thread vectors are read.
    for (std::thread& thread : threads) thread.join();

    std::vector<int> all;
    for (int t = 0; t < kThreads; ++t) {
        const auto& mine = indices[static_cast<std::size_t>(t)];
        // One thread's calls are carried out in the order it made them.
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end())) << "thread " << t;
        for (int index : mine) {
            // The text went to the item this thread was given.
            ASSERT_EQ(windows.GetItemText(list, index, 0), std::to_string(t)) << index;
        }
        all.insert(all.end(), mine.begin(), mine.end());
    }
    // After sorting, equality with 0..7999 rules out both duplicate and skipped indices.
    std::sort(all.begin(), all.end());
    std::vector<int> expected(kThreads * kItemsEach);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(all, expected);
    // A count of 8000 also shows that no insert was lost or doubled.
    EXPECT_EQ(windows.GetItemCount(list), kThreads * kItemsEach);
}

TEST_F(HeadlessTest, OperationsFromOtherThreadsAreCarriedOutOnTheWindowThread) {
    std::thread::id fromTest;
    // Despite its name, fromTest ends up holding the window thread's id, because the routine runs
    // there.
    windows.RunOnWindowThread([&] { fromTest = std::this_thread::get_id(); });

    // The promise carries both ids back; get() waits until the worker has set them.
    std::promise<std::pair<std::thread::id, std::thread::id>> fromWorker;  // worker, window
    windows.StartThread([&] {
        std::thread::id window;
        windows.RunOnWindowThread([&] { window = std::this_thread::get_id(); });
        fromWorker.set_value({std::this_thread::get_id(), window});
    });
    // Blocks until the worker's RunOnWindowThread has returned and the pair is set.
    const auto [worker, windowSeenByWorker] = fromWorker.get_future().get();

    driver.Click(MainControl("按钮"));
    const std::vector<RaisedEvent> events = log.Events();
    ASSERT_FALSE(events.empty());

    // The window thread is neither the test thread nor the worker, and a worker's routine runs on
    // that same window thread.
    EXPECT_NE(fromTest, std::this_thread::get_id());
    EXPECT_EQ(windowSeenByWorker, fromTest);
    EXPECT_NE(worker, fromTest);
    EXPECT_NE(worker, std::this_thread::get_id());
    // This includes the main window's Created from the fixture constructor and the click's event.
    for (const RaisedEvent& event : events) EXPECT_EQ(event.thread, fromTest);
}

TEST_F(HeadlessTest, EventHandlerCallingOperationsOnTheWindowThreadDoesNotBlock) {
    // Each starting value differs from its expected one, so a handler that never ran fails every
    // check.
    std::string textSeen;
    int indexSeen = -2;
    int countSeenInRoutine = -1;
    bool infoCreatedInside = false;
    // The handler runs on the window thread during Click, so every call below is made from that
    // thread while it is busy. If these calls were forwarded to the window thread and waited on,
    // Click would never return.
    log.OnEvent([&](const ControlRef& control, EventKind event) {
        if (control != MainControl("按钮") || event != EventKind::Clicked) return;
        windows.SetText(MainControl("数量框"), "7");
        textSeen = windows.GetText(MainControl("数量框"));
        // The list is empty, so the first insert gets index 0; the routine on the next line must
        // then count 1.
        indexSeen = windows.InsertItem(list);
        windows.RunOnWindowThread([&] { countSeenInRoutine = windows.GetItemCount(list); });
        // Opening a window raises its Created event inside this handler.
        windows.OpenWindow(WindowId::InfoWindow, true);
        // Works only because the EventLog calls reactions after releasing its lock.
        infoCreatedInside = log.Count(WindowRef(WindowId::InfoWindow), EventKind::Created) == 1;
        // Closing the modal window here is why the main window is expected enabled afterwards.
        windows.CloseWindow(WindowId::InfoWindow);
    });

    driver.Click(MainControl("按钮"));

    EXPECT_EQ(textSeen, "7");
    EXPECT_EQ(indexSeen, 0);
    EXPECT_EQ(countSeenInRoutine, 1);
    EXPECT_TRUE(infoCreatedInside);
    EXPECT_FALSE(driver.IsWindowOpen(WindowId::InfoWindow));
    EXPECT_TRUE(driver.IsWindowEnabled(WindowId::MainWindow));
}

TEST_F(HeadlessTest, ExceptionOnTheWindowThreadReachesTheCaller) {
    // The routine's exception is expected to surface from RunOnWindowThread on the calling thread.
    EXPECT_THROW(windows.RunOnWindowThread([] { throw std::runtime_error("failed"); }),
                 std::runtime_error);
    // The window thread goes on working.
    EXPECT_EQ(windows.InsertItem(list), 0);
}

TEST_F(HeadlessTest, WaitForWorkersReportsWhetherStartedWorkersHaveEnded) {
    std::promise<void> release;
    // Each worker captures a copy of the shared future, so a single set_value releases all three.
    std::shared_future<void> released = release.get_future().share();
    // Atomic because the three workers increment it concurrently.
    std::atomic<int> finished = 0;
    for (int i = 0; i < 3; ++i) {
        windows.StartThread([&, released] {
            released.wait();
            windows.InsertItem(list);  // workers call into the window system as they end
            ++finished;
        });
    }
    // All three workers are still blocked on the future, so 20 ms cannot be enough.
    EXPECT_FALSE(driver.WaitForWorkers(20ms));
    release.set_value();
    EXPECT_TRUE(driver.WaitForWorkers(10s));
    EXPECT_EQ(finished, 3);
    // Each released worker inserted once before ending, so 3 items.
    EXPECT_EQ(windows.GetItemCount(list), 3);

    // On the window thread it only reports: that thread never waits for a worker.
    std::promise<void> releaseLast;
    // This fourth worker stays blocked until releaseLast is set below.
    windows.StartThread([&, done = releaseLast.get_future().share()] { done.wait(); });
    // Starts true so that a call which never ran is not mistaken for the expected false.
    bool endedSeenOnWindowThread = true;
    windows.RunOnWindowThread([&] { endedSeenOnWindowThread = driver.WaitForWorkers(10s); });
    EXPECT_FALSE(endedSeenOnWindowThread);
    // Releasing the worker lets the fixture destructor's WaitForWorkers succeed.
    releaseLast.set_value();
}

// ---- list views and CurrentItemChanged ----

struct SelectionCase {
    const char* name;
    std::function<void(HeadlessWindowSystem&, HeadlessDriver&, const ControlRef&)> steps;
    // Number of CurrentItemChanged events the steps must raise on the list.
    int expectedEvents;
    // Current item after the steps; -1 means none.
    int expectedCurrent;
};

// Lets GoogleTest print the case by its name, since the std::function member has no printer.
void PrintTo(const SelectionCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class CurrentItemChangedTest : public HeadlessTest,
                               public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(CurrentItemChangedTest, RaisedOnlyWhenTheFocusMovesToAnotherItem) {
    // Items 0, 1 and 2 exist before each case's steps, so index 3 is out of range.
    for (int i = 0; i < 3; ++i) windows.InsertItem(list);
    GetParam().steps(windows, driver, list);
    EXPECT_EQ(log.Count(list, EventKind::CurrentItemChanged), GetParam().expectedEvents);
    EXPECT_EQ(windows.GetCurrentItem(list), GetParam().expectedCurrent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentItemChangedTest,
    ::testing::Values(
        SelectionCase{"FirstPick",
                      [](auto&, auto& driver, auto& list) { driver.SelectItem(list, 1); }, 1, 1},
        SelectionCase{"SameItemTwice",
                      [](auto&, auto& driver, auto& list) {
                          driver.SelectItem(list, 1);
                          // Selecting the already current item is not a move: still 1 event.
                          driver.SelectItem(list, 1);
                      },
                      1, 1},
        SelectionCase{"AnotherItem",
                      [](auto&, auto& driver, auto& list) {
                          driver.SelectItem(list, 1);
                          driver.SelectItem(list, 2);
                          // 1→2→1 moves the focus three times: 3 events, ending on 1.
                          driver.SelectItem(list, 1);
                      },
                      3, 1},
        SelectionCase{"DisabledList",
                      [](auto& windows, auto& driver, auto& list) {
                          // A disabled list takes no selection: no event, and the current item
                          // stays -1.
                          windows.SetDisabled(list, true);
                          driver.SelectItem(list, 1);
                      },
                      0, -1},
        SelectionCase{"ReenabledList",
                      [](auto& windows, auto& driver, auto& list) {
                          driver.SelectItem(list, 1);
                          // The pick of 1 raised 1 event; the disabled list ignores 2; once
                          // re-enabled, picking 1 matches the current item, so the total stays 1.
                          windows.SetDisabled(list, true);
                          driver.SelectItem(list, 2);
                          windows.SetDisabled(list, false);
                          driver.SelectItem(list, 1);
                      },
                      1, 1},
        SelectionCase{"DeleteAllItemsRaisesNone",
                      [](auto& windows, auto& driver, auto& list) {
                          driver.SelectItem(list, 0);
                          // Clearing resets the current item to -1 without raising, so only the
                          // first pick's event is counted.
                          windows.DeleteAllItems(list);
                      },
                      1, -1},
        SelectionCase{"FirstItemAgainAfterDeleteAllItems",
                      [](auto& windows, auto& driver, auto& list) {
                          driver.SelectItem(list, 0);
                          windows.DeleteAllItems(list);
                          windows.InsertItem(list);
                          // The current item is -1 after the clear, so picking item 0 again counts
                          // as a move: 2 events.
                          driver.SelectItem(list, 0);
                      },
                      2, 0},
        SelectionCase{"IndexOutOfRange",
                      [](auto&, auto& driver, auto& list) {
                          // 3 is past the last index 2 and -1 is below 0; neither is taken.
                          driver.SelectItem(list, 3);
                          driver.SelectItem(list, -1);
                      },
                      0, -1},
        SelectionCase{"WindowBlockedByModalWindow",
                      [](auto& windows, auto& driver, auto& list) {
                          // The modal info window blocks user input to the main window, so the
                          // pick is ignored.
                          windows.OpenWindow(WindowId::InfoWindow, true);
                          driver.SelectItem(list, 1);
                      },
                      0, -1}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(HeadlessTest, ListWithoutTheEventStillTakesTheSelection) {
    const ControlRef unwired = MainControl("无事件列表");
    windows.InsertItem(unwired);
    windows.InsertItem(unwired);
    // This list has no events defined, so the selection must change without anything being logged.
    driver.SelectItem(unwired, 1);
    EXPECT_EQ(windows.GetCurrentItem(unwired), 1);
    EXPECT_EQ(log.Count(unwired, EventKind::CurrentItemChanged), 0);
    EXPECT_EQ(log.Events().size(), 1u);  // the main window's Created only
}

TEST_F(HeadlessTest, ListItemsAndTheirTexts) {
    // Nothing selected: the current item is -1 and its text is empty.
    EXPECT_EQ(windows.GetCurrentItem(list), -1);
    EXPECT_EQ(windows.GetItemText(list, -1, 0), "");

    EXPECT_EQ(windows.InsertItem(list), 0);
    EXPECT_EQ(windows.InsertItem(list), 1);
    windows.SetItemText(list, 1, 0, "899");
    windows.SetItemText(list, 1, 1, "a.jpg");
    // The list has two columns and item 5 does not exist; both writes must be ignored, as the
    // reads below and the count of 2 show.
    windows.SetItemText(list, 1, 2, "no such column");
    windows.SetItemText(list, 5, 0, "no such item");

    EXPECT_EQ(windows.GetItemText(list, 1, 0), "899");
    EXPECT_EQ(windows.GetItemText(list, 1, 1), "a.jpg");  // a zero-width column holds text
    EXPECT_EQ(windows.GetItemText(list, 0, 0), "");
    EXPECT_EQ(windows.GetItemText(list, 1, 2), "");
    EXPECT_EQ(windows.GetItemText(list, 1, -1), "");
    EXPECT_EQ(windows.GetItemText(list, 2, 0), "");
    EXPECT_EQ(windows.GetItemCount(list), 2);

    driver.SelectItem(list, 1);
    // The current item's index feeds straight into GetItemText.
    EXPECT_EQ(windows.GetItemText(list, windows.GetCurrentItem(list), 0), "899");

    // Fixed items of the definition exist from the start; appending goes after them.
    const ControlRef fixed = MainControl("固定列表");
    EXPECT_EQ(windows.GetItemCount(fixed), 1);
    EXPECT_EQ(windows.GetItemText(fixed, 0, 0), "已自动匹配");
    // The definition's one item holds index 0, so appending gives 1.
    EXPECT_EQ(windows.InsertItem(fixed), 1);
}

// ---- missing controls ----

struct MissingControlCase {
    const char* name;
    ControlRef control;
    bool openInfoWindow = false;
};

void PrintTo(const MissingControlCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class MissingControlTest : public HeadlessTest,
                           public ::testing::WithParamInterface<MissingControlCase> {};

TEST_P(MissingControlTest, OperationsDoNothingAndReadEmpty) {
    // A reference to the parameter, which stays alive for the whole test.
    const ControlRef& control = GetParam().control;
    // Every write and every user input below must be ignored without throwing, and must raise
    // nothing.
    windows.SetText(control, "x");
    windows.SetDisabled(control, false);
    windows.SetPicture(control, "bytes");
    windows.SetBrowserAddress(control, "http://x/");
    windows.SetItemText(control, 0, 0, "x");
    windows.DeleteAllItems(control);
    windows.SetPageDisabled(control, 0, true);
    windows.SetStatusText(control, 0, "x");
    driver.Click(control);
    driver.DoubleClick(control);
    driver.TypeText(control, "x");
    driver.SelectItem(control, 0);

    // -1 is the "no item" answer, the same one used for "no current item".
    EXPECT_EQ(windows.InsertItem(control), -1);
    EXPECT_EQ(windows.GetText(control), "");
    EXPECT_EQ(windows.GetItemText(control, 0, 0), "");
    EXPECT_EQ(windows.GetItemCount(control), 0);
    EXPECT_EQ(windows.GetCurrentItem(control), -1);
    EXPECT_EQ(driver.PictureBytes(control), "");
    EXPECT_EQ(driver.BrowserAddress(control), "");
    EXPECT_EQ(driver.StatusText(control, 0), "");
    EXPECT_FALSE(driver.IsPageEnabled(control, 0));
    EXPECT_FALSE(windows.ShowSaveDialog(control, {}).has_value());
    // Only the window's own Created event was raised.
    EXPECT_EQ(log.Events().size(), 1u);
}

// One name is absent from the main window; the other exists only in the info window, which the
// fixture never opens.
INSTANTIATE_TEST_SUITE_P(Cases, MissingControlTest,
                         ::testing::Values(MissingControlCase{"UnknownName", MainControl("没有")},
                                           MissingControlCase{"WindowNotOpen",
                                                              InfoControl("状态条")}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(HeadlessTest, OperationsOnAControlOfTheWrongKindChangeNothing) {
    const ControlRef button = MainControl("按钮");
    // A button has no items, so nothing is appended and -1 comes back.
    EXPECT_EQ(windows.InsertItem(button), -1);
    windows.SetStatusText(button, 0, "x");
    windows.SetBrowserAddress(button, "http://x/");
    // A picture is set on the browser box, which must keep no picture bytes.
    windows.SetPicture(MainControl("浏览框"), "bytes");
    EXPECT_EQ(windows.GetText(button), "复制渠道价");
    EXPECT_EQ(driver.BrowserAddress(MainControl("浏览框")), "http://127.0.0.1:8080/zov_001.htm");
    EXPECT_EQ(driver.PictureBytes(MainControl("浏览框")), "");
    // A save dialog needs the FileDialog control: a wrong one consumes no answer.
    driver.QueueSaveDialogAnswer("/tmp/电脑配置单.txt");
    EXPECT_FALSE(windows.ShowSaveDialog(button, {}).has_value());
    // No settings are recorded, which shows the wrong-kind call showed no dialog.
    EXPECT_FALSE(driver.LastSaveDialogSettings().has_value());
    EXPECT_EQ(windows.ShowSaveDialog(MainControl("对话框"), {}), "/tmp/电脑配置单.txt");
}

// ---- texts, pages, status bar, picture, browser ----

TEST_F(HeadlessTest, TypingRaisesTextChangedButTheLogicsSetTextDoesNot) {
    const ControlRef quantity = MainControl("数量框");
    EXPECT_EQ(windows.GetText(quantity), "1");
    // The logic's SetText changes the text but raises no TextChanged.
    windows.SetText(quantity, "2");
    EXPECT_EQ(windows.GetText(quantity), "2");
    EXPECT_EQ(log.Count(quantity, EventKind::TextChanged), 0);

    // Typing raises one TextChanged, and the non-ASCII digit is kept exactly as typed.
    driver.TypeText(quantity, "３");
    EXPECT_EQ(windows.GetText(quantity), "３");
    EXPECT_EQ(log.Count(quantity, EventKind::TextChanged), 1);

    // The handler sees the typed text already in the box.
    std::string seen;
    // This reaction ignores the event kind and reads the text of whichever control raised it.
    log.OnEvent([&](const ControlRef& control, EventKind) { seen = windows.GetText(control); });
    driver.TypeText(quantity, "4");
    EXPECT_EQ(seen, "4");

    // The window's caption is the Text of the empty name.
    EXPECT_EQ(windows.GetText(WindowRef(WindowId::MainWindow)), "主窗口");
    // SetText on the window reference replaces the caption.
    windows.SetText(WindowRef(WindowId::MainWindow), "Quotexa V2.1大众版 [Marrowind]");
    EXPECT_EQ(windows.GetText(WindowRef(WindowId::MainWindow)), "Quotexa V2.1大众版 [Marrowind]");
}

struct InputCase {
    const char* name;
    std::function<void(HeadlessWindowSystem&, HeadlessDriver&)> input;
    ControlRef control;
    EventKind event;
    // Number of times the given control must have raised the given event after input.
    int expectedEvents;
};

void PrintTo(const InputCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class UserInputTest : public HeadlessTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(UserInputTest, ReachesOnlyWhatTheUserCanReach) {
    // Runs the case's input; the count is then checked for one control and one event only.
    GetParam().input(windows, driver);
    EXPECT_EQ(log.Count(GetParam().control, GetParam().event), GetParam().expectedEvents);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserInputTest,
    ::testing::Values(
        InputCase{"ClickButton", [](auto&, auto& d) { d.Click(MainControl("按钮")); },
                  MainControl("按钮"), EventKind::Clicked, 1},
        InputCase{"ClickDisabledButton", [](auto&, auto& d) { d.Click(MainControl("禁用按钮")); },
                  MainControl("禁用按钮"), EventKind::Clicked, 0},
        InputCase{"ClickButtonEnabledByTheLogic",
                  [](auto& w, auto& d) {
                      // The logic clears the definition's disabled flag, so the click now counts
                      // once.
                      w.SetDisabled(MainControl("禁用按钮"), false);
                      d.Click(MainControl("禁用按钮"));
                  },
                  MainControl("禁用按钮"), EventKind::Clicked, 1},
        InputCase{"ClickOnDisabledPage", [](auto&, auto& d) { d.Click(MainControl("主板按钮")); },
                  MainControl("主板按钮"), EventKind::Clicked, 0},
        InputCase{"ClickOnPageEnabledByTheLogic",
                  [](auto& w, auto& d) {
                      // Enabling page 1 makes the button on it reachable, so the click counts
                      // once.
                      w.SetPageDisabled(MainControl("选择夹"), 1, false);
                      d.Click(MainControl("主板按钮"));
                  },
                  MainControl("主板按钮"), EventKind::Clicked, 1},
        InputCase{"TypeOnHiddenPage",
                  [](auto&, auto& d) { d.TypeText(MainControl("端口框"), "1"); },
                  MainControl("端口框"), EventKind::TextChanged, 0},
        InputCase{"TypeIntoReadOnlyBox",
                  [](auto&, auto& d) { d.TypeText(MainControl("只读框"), "x"); },
                  MainControl("只读框"), EventKind::TextChanged, 0},
        InputCase{"TypeIntoDisabledBox",
                  [](auto& w, auto& d) {
                      // A box disabled by the logic takes no typing, even though it is on an
                      // enabled page.
                      w.SetDisabled(MainControl("数量框"), true);
                      d.TypeText(MainControl("数量框"), "2");
                  },
                  MainControl("数量框"), EventKind::TextChanged, 0},
        InputCase{"DoubleClickLabel", [](auto&, auto& d) { d.DoubleClick(MainControl("型号")); },
                  MainControl("型号"), EventKind::DoubleClicked, 1},
        InputCase{"ClickIsNoDoubleClick", [](auto&, auto& d) { d.Click(MainControl("型号")); },
                  MainControl("型号"), EventKind::DoubleClicked, 0},
        InputCase{"ClickUnderModalWindow",
                  [](auto& w, auto& d) {
                      // Opening a modal window blocks the main window, so the click is dropped.
                      w.OpenWindow(WindowId::InfoWindow, true);
                      d.Click(MainControl("按钮"));
                  },
                  MainControl("按钮"), EventKind::Clicked, 0}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(HeadlessTest, TypingIsIgnoredWhereTheUserCannotTypeAndTheTextStays) {
    // Both inputs are ignored; the reads below show the texts unchanged.
    driver.TypeText(MainControl("端口框"), "3333");
    driver.TypeText(MainControl("只读框"), "x");
    EXPECT_EQ(windows.GetText(MainControl("端口框")), "3306");
    EXPECT_EQ(windows.GetText(MainControl("只读框")), "");
    // The logic still reads and writes a hidden page's boxes.
    windows.SetText(MainControl("端口框"), "3333");
    EXPECT_EQ(windows.GetText(MainControl("端口框")), "3333");
}

TEST_F(HeadlessTest, PagesAndStatusPartsOutOfRangeChangeNothing) {
    const ControlRef tabs = MainControl("选择夹");
    // Pages run from 0 to 2, so 3 and -1 are out of range and must change nothing.
    windows.SetPageDisabled(tabs, 3, false);
    windows.SetPageDisabled(tabs, -1, true);
    EXPECT_TRUE(driver.IsPageEnabled(tabs, 0));
    EXPECT_FALSE(driver.IsPageEnabled(tabs, 1));
    EXPECT_TRUE(driver.IsPageEnabled(tabs, 2));
    // Page 3 does not exist, so it reads as not enabled.
    EXPECT_FALSE(driver.IsPageEnabled(tabs, 3));

    // Enabling a page that is already enabled leaves it enabled.
    windows.SetPageDisabled(tabs, 0, false);  // already enabled
    windows.SetPageDisabled(tabs, 1, false);
    EXPECT_TRUE(driver.IsPageEnabled(tabs, 0));
    EXPECT_TRUE(driver.IsPageEnabled(tabs, 1));
    // Enabling page 1 does not touch visibility, and page 2 stays hidden.
    EXPECT_TRUE(driver.IsPageVisible(tabs, 1));
    EXPECT_FALSE(driver.IsPageVisible(tabs, 2));

    const ControlRef status = MainControl("状态条");
    windows.SetStatusText(status, 0, "欢迎使用");
    // Only part 0 keeps text on this bar: the writes to parts 1 and -1 are ignored.
    windows.SetStatusText(status, 1, "第二部分");
    windows.SetStatusText(status, -1, "负数");
    EXPECT_EQ(driver.StatusText(status, 0), "欢迎使用");
    EXPECT_EQ(driver.StatusText(status, 1), "");
}

TEST_F(HeadlessTest, PictureBytesAndBrowserAddress) {
    const ControlRef label = MainControl("型号");
    // The count constructor keeps all 16 bytes, including those after the embedded zero bytes, so
    // the round trip tests binary data.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    windows.SetPicture(label, bytes);
    EXPECT_EQ(driver.PictureBytes(label), bytes);
    // An empty string clears the picture.
    windows.SetPicture(label, "");
    EXPECT_EQ(driver.PictureBytes(label), "");

    const ControlRef browser = MainControl("浏览框");
    EXPECT_EQ(driver.BrowserAddress(browser), "http://127.0.0.1:8080/zov_001.htm");
    windows.SetBrowserAddress(browser, "http://127.0.0.1:8080/zov_tz.htm");
    EXPECT_EQ(driver.BrowserAddress(browser), "http://127.0.0.1:8080/zov_tz.htm");
}

// ---- windows ----

TEST_F(HeadlessTest, CreatedIsRaisedOncePerOpeningWithTheControlsInPlace) {
    const ControlRef info = WindowRef(WindowId::InfoWindow);
    std::vector<std::string> statusSeen;
    log.OnEvent([&](const ControlRef& control, EventKind event) {
        if (control != info || event != EventKind::Created) return;
        // This runs inside Created, so the window's controls must already exist for the status
        // text to stick.
        windows.SetStatusText(InfoControl("状态条"), 0, "状态");
        statusSeen.push_back(driver.StatusText(InfoControl("状态条"), 0));
    });

    windows.OpenWindow(WindowId::InfoWindow, false);
    windows.OpenWindow(WindowId::InfoWindow, false);  // already open: nothing happens
    EXPECT_EQ(log.Count(info, EventKind::Created), 1);
    windows.CloseWindow(WindowId::InfoWindow);
    EXPECT_FALSE(driver.IsWindowOpen(WindowId::InfoWindow));
    EXPECT_EQ(driver.StatusText(InfoControl("状态条"), 0), "");  // destroyed with the window
    // Reopening, this time modally, raises a second Created, and the reaction runs again: two
    // entries in statusSeen.
    windows.OpenWindow(WindowId::InfoWindow, true);

    EXPECT_EQ(log.Count(info, EventKind::Created), 2);
    EXPECT_EQ(statusSeen, (std::vector<std::string>{"状态", "状态"}));
    // Opening and closing the info window raises nothing more for the main window.
    EXPECT_EQ(log.Count(WindowRef(WindowId::MainWindow), EventKind::Created), 1);
}

TEST_F(HeadlessTest, ReopenedWindowStartsFromItsDefinition) {
    windows.OpenWindow(WindowId::InfoWindow, false);
    windows.SetStatusText(InfoControl("状态条"), 0, "旧");
    windows.CloseWindow(WindowId::InfoWindow);
    windows.OpenWindow(WindowId::InfoWindow, false);
    // The status text written before closing is gone, because the reopened window starts from its
    // definition.
    EXPECT_EQ(driver.StatusText(InfoControl("状态条"), 0), "");
}

TEST_F(HeadlessTest, SetDisabledOnAClosedWindowAppliesAtTheNextOpening) {
    const ControlRef notices = InfoControl("最新通知");
    const ControlRef back = InfoControl("返回");
    windows.SetDisabled(notices, true);
    // Not disabled by its definition either, so this only shows that false changes nothing.
    windows.SetDisabled(back, false);
    EXPECT_TRUE(driver.IsDisabled(notices));  // kept with the definition

    windows.OpenWindow(WindowId::InfoWindow, true);
    EXPECT_TRUE(driver.IsDisabled(notices));
    EXPECT_FALSE(driver.IsDisabled(back));
    driver.Click(notices);
    driver.Click(back);
    // The flag stored with the definition applies: 0 clicks on the disabled button and 1 on the
    // other.
    EXPECT_EQ(log.Count(notices, EventKind::Clicked), 0);
    EXPECT_EQ(log.Count(back, EventKind::Clicked), 1);

    // On the open window the flag takes effect at once, for this opening only.
    windows.SetDisabled(notices, false);
    EXPECT_FALSE(driver.IsDisabled(notices));
    windows.CloseWindow(WindowId::InfoWindow);
    windows.OpenWindow(WindowId::InfoWindow, true);
    // Reopening goes back to the definition's flag set while closed, not to the change made while
    // open.
    EXPECT_TRUE(driver.IsDisabled(notices));
}

TEST_F(HeadlessTest, ModalWindowBlocksTheOthersAndClosingGivesBackTheirState) {
    // A control's own disabled state must outlast both the block and its lifting.
    windows.SetDisabled(MainControl("按钮"), true);  // a control-level state of the main window
    windows.OpenWindow(WindowId::InfoWindow, true);
    EXPECT_FALSE(driver.IsWindowEnabled(WindowId::MainWindow));
    EXPECT_TRUE(driver.IsWindowEnabled(WindowId::InfoWindow));
    driver.DoubleClick(MainControl("型号"));
    driver.TypeText(MainControl("数量框"), "5");
    driver.Click(InfoControl("返回"));
    EXPECT_EQ(log.Count(MainControl("型号"), EventKind::DoubleClicked), 0);
    // The typed "5" never reached the blocked box, which still reads "1".
    EXPECT_EQ(windows.GetText(MainControl("数量框")), "1");
    EXPECT_EQ(log.Count(InfoControl("返回"), EventKind::Clicked), 1);
    // The logic still works on the blocked window.
    windows.SetText(MainControl("数量框"), "6");
    EXPECT_EQ(windows.GetText(MainControl("数量框")), "6");

    windows.CloseWindow(WindowId::InfoWindow);
    EXPECT_TRUE(driver.IsWindowEnabled(WindowId::MainWindow));
    // Closing the modal window lifts only the block; the button is still disabled by its own flag.
    EXPECT_TRUE(driver.IsDisabled(MainControl("按钮")));
    driver.Click(MainControl("按钮"));
    driver.DoubleClick(MainControl("型号"));
    EXPECT_EQ(log.Count(MainControl("按钮"), EventKind::Clicked), 0);
    EXPECT_EQ(log.Count(MainControl("型号"), EventKind::DoubleClicked), 1);
}

TEST_F(HeadlessTest, ClosingTheModalWindowGivesBackADisabledWindowDisabled) {
    windows.SetDisabled(WindowRef(WindowId::MainWindow), true);
    windows.OpenWindow(WindowId::InfoWindow, true);
    windows.CloseWindow(WindowId::InfoWindow);
    // The window was disabled before the modal opened, so closing the modal must not enable it.
    EXPECT_FALSE(driver.IsWindowEnabled(WindowId::MainWindow));
    windows.SetDisabled(WindowRef(WindowId::MainWindow), false);
    EXPECT_TRUE(driver.IsWindowEnabled(WindowId::MainWindow));
}

TEST_F(HeadlessTest, WindowOpenedUnderAModalWindowIsBlockedUntilItCloses) {
    // The main window is closed so that it can be opened while the modal is already open.
    windows.CloseWindow(WindowId::MainWindow);
    windows.OpenWindow(WindowId::InfoWindow, true);
    windows.OpenWindow(WindowId::MainWindow, false);
    // A window opened while a modal is open starts blocked.
    EXPECT_FALSE(driver.IsWindowEnabled(WindowId::MainWindow));
    windows.CloseWindow(WindowId::InfoWindow);
    EXPECT_TRUE(driver.IsWindowEnabled(WindowId::MainWindow));
    // A closed window reads as not enabled.
    EXPECT_FALSE(driver.IsWindowEnabled(WindowId::InfoWindow));  // closed
}

// ---- clipboard, save dialog, message boxes ----

TEST_F(HeadlessTest, ClipboardHoldsTheLastTextWhole) {
    windows.SetClipboardText("第一\r\n");
    // Each call replaces the clipboard, and CR/LF and double spaces are kept exactly.
    windows.SetClipboardText("主  板：\r\n合计");
    EXPECT_EQ(driver.Clipboard(), "主  板：\r\n合计");
}

TEST_F(HeadlessTest, SaveDialogsTakeTheQueuedAnswersInOrderAndCancelWithoutOne) {
    const ControlRef dialog = MainControl("对话框");
    SaveDialogSettings settings;
    settings.title = "请选择保存位置及路径";
    settings.filters = {{"文本文件(*.txt)", "*.txt"}, {"所有文件(*.*)", "*.*"}};
    settings.defaultExtension = "txt";
    settings.initialFolder = "/home/user";
    settings.proposedName = "电脑配置单";

    driver.QueueSaveDialogAnswer("/home/user/电脑配置单.txt");
    // A queued nullopt stands for the user cancelling: the call returns no path.
    driver.QueueSaveDialogAnswer(std::nullopt);
    driver.QueueSaveDialogAnswer("/home/user/b.txt");
    EXPECT_EQ(windows.ShowSaveDialog(dialog, settings), "/home/user/电脑配置单.txt");
    EXPECT_EQ(windows.ShowSaveDialog(dialog, settings), std::nullopt);
    EXPECT_EQ(windows.ShowSaveDialog(dialog, settings), "/home/user/b.txt");
    // The queue is empty by now, so the dialog cancels.
    EXPECT_EQ(windows.ShowSaveDialog(dialog, settings), std::nullopt);

    // All four calls passed the same settings, so whichever call was recorded last must match them
    // field by field.
    const std::optional<SaveDialogSettings> shown = driver.LastSaveDialogSettings();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, settings.title);
    ASSERT_EQ(shown->filters.size(), 2u);
    EXPECT_EQ(shown->filters[0].description, "文本文件(*.txt)");
    EXPECT_EQ(shown->filters[1].pattern, "*.*");
    EXPECT_EQ(shown->defaultExtension, "txt");
    EXPECT_EQ(shown->initialFolder, "/home/user");
    EXPECT_EQ(shown->proposedName, "电脑配置单");
}

TEST_F(HeadlessTest, MessageBoxesAreRecordedAndConsumeAQueuedAnswer) {
    driver.QueueMessageBoxAnswer();
    windows.ShowMessageBox("复制成功，可将清单粘贴到记事本。", "复制成功");
    // The one queued answer was used by this message box.
    EXPECT_EQ(driver.QueuedMessageBoxAnswers(), 0);
    // No answer is queued and no title is given; the box is still recorded, with the "信息：" title
    // listed below.
    windows.ShowMessageBox("文件保存失败,请检查是否对目标磁盘的写权限!");  // no answer queued
    const std::vector<ShownMessageBox> expected = {
        {"复制成功，可将清单粘贴到记事本。", "复制成功"},
        {"文件保存失败,请检查是否对目标磁盘的写权限!", "信息："},
    };
    // Boxes are compared in the order they were shown, text first and then title.
    EXPECT_EQ(driver.MessageBoxes(), expected);
}

}  // namespace
}  // namespace quotexa
