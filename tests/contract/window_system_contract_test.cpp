// The window-system contract: the behaviour every back end promises the
// logic, written once as a typed test suite and run against each back end.
// The logic's side goes through WindowSystem alone; the user's side through
// the back end's hands and eyes (contract/backend.h). The core tests run it
// on the headless back end, the gui tests on the Qt one with real input.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <numeric>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "contract/backends.h"
#include "contract/contract_windows.h"
#include "gui/event_log.h"

namespace quotexa::contract {
namespace {

using namespace std::chrono_literals;
using gui_test::EventLog;

// The workers here end within milliseconds; the bound only keeps a broken
// back end from hanging the run.
constexpr std::chrono::milliseconds kWorkerBound = 30s;

// One window system made from the contract's windows, every event recorded,
// the main window open.
template <typename Backend>
struct Desk {
    // The handler is installed before the main window opens, so the main window's Created event
    // lands in the log. The tests count it: the main window's Created count is one on a fresh
    // desk, and two after it is closed and reopened.
    Desk() {
        backend.windows().SetEventHandler(log.Handler());
        backend.windows().OpenWindow(WindowId::MainWindow, false);
    }
    // Workers call into the window system: they must have ended before it goes.
    ~Desk() { EXPECT_TRUE(backend.WaitForWorkers(kWorkerBound)) << "workers still running"; }

    // Copying is deleted, so a Desk can only be built in place, as the fixture does with
    // std::optional::emplace.
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    EventLog log;  // outlives the window system that reports to it
    // Declared after the log, so it is built after the log and destroyed before it. It is built
    // from the same ContractWindows() definitions that Snapshot and the kind-by-kind loop walk, so
    // every control they name exists in this back end.
    Backend backend{ContractWindows()};
};

// The fixture holds its Desk in a std::optional rather than as a plain member, so ForEachCase can
// destroy it and build a new one between the cases of a table.
template <typename Backend>
class WindowSystemContract : public ::testing::Test {
    // Each type listed in Backends must meet the ContractBackend concept. A back end missing a
    // hand or an eye fails to compile here, not at run time.
    static_assert(ContractBackend<Backend>);

protected:
    // GoogleTest builds a new fixture for each test, so each test starts with a fresh log, a fresh
    // window system and only the main window open.
    WindowSystemContract() { desk_.emplace(); }

    // The logic's side: every call made through windows() stands for what the application code
    // does, as opposed to user(), which plays input and reads what is shown.
    WindowSystem& windows() { return desk_->backend.windows(); }
    // The user's hands and eyes.
    Backend& user() { return desk_->backend; }
    EventLog& log() { return desk_->log; }
    // Counts one control's events of one kind in the log; other controls and other kinds do not
    // affect the count.
    int Count(const ControlRef& control, EventKind event) { return log().Count(control, event); }
    // Events other than Created: the user's doing, or wrongly the logic's.
    int InputEvents() {
        // Created events come from the logic's own OpenWindow calls, including the Desk
        // constructor's, so they are left out. A fresh desk reads 0 here, and one accepted click
        // makes it 1.
        const auto events = log().Events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const auto& e) {
            return e.event != EventKind::Created;
        }));
    }

    // Runs each case of a table on a window system of its own, straight from
    // the definitions.
    template <typename Case, typename Body>
    void ForEachCase(const std::vector<Case>& cases, Body body) {
        // The first case runs on the desk the constructor built. Every later case gets a new desk,
        // so a case never sees another case's items, flags or open windows.
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            // reset() destroys the old Desk first, and its destructor waits for that case's
            // workers, before emplace() builds the next one. The two window systems never exist at
            // once.
            if (i > 0) {
                desk_.reset();
                desk_.emplace();
            }
            // The body runs inside the SCOPED_TRACE scope, so any failed expectation in it reports
            // the case's name.
            body(cases[i]);
        }
    }

    // What the logic reads and the user sees of every control of the open
    // windows, a line each: a change anywhere shows as a changed line.
    std::vector<std::string> Snapshot() {
        // One string per window and per control, in definition order. Two snapshots compare equal
        // only if every reading matches, so any stray change anywhere fails an equality check
        // against the earlier snapshot.
        std::vector<std::string> lines;
        for (const WindowDef& window : ContractWindows()) {
            // Closed windows are skipped: their controls have no state to read, and other tests
            // check separately that their reads come back empty.
            if (!user().IsWindowOpen(window.id)) continue;
            // The window's own line comes first. Describe tells it apart from a control by its
            // empty name and adds the window's enabled flag.
            lines.push_back(Describe(WindowRef(window.id)));
            for (const ControlDef& def : window.controls) {
                lines.push_back(Describe({window.id, def.name}));
            }
        }
        return lines;
    }

private:
    // Every reader is applied to every control, whatever its kind. This relies on the contract
    // that reads on the wrong kind give "", -1, 0 or false, which the kind-by-kind test checks. A
    // line therefore holds every reading at once.
    std::string Describe(const ControlRef& control) {
        std::ostringstream line;
        line << control.name << ": text=" << windows().GetText(control)
             << " disabled=" << user().IsDisabled(control)
             << " picture=" << user().HasPicture(control)
             << " status=" << user().StatusText(control, 0)
             << " address=" << user().BrowserAddress(control)
             << " items=" << windows().GetItemCount(control)
             << " current=" << windows().GetCurrentItem(control)
             << " first=" << windows().GetItemText(control, 0, 0) << " pages=";
        // One 0 or 1 per page, from 0 to kPageCount - 1, since a stream writes bools as digits by
        // default. A non-tab control reads all zeros here.
        for (int page = 0; page < kPageCount; ++page) line << user().IsPageEnabled(control, page);
        // Only the window line carries the enabled flag, because IsWindowEnabled takes a window,
        // not a control.
        if (control.name.empty()) line << " enabled=" << user().IsWindowEnabled(control.window);
        return line.str();
    }

    // Empty only between the reset() and emplace() inside ForEachCase. Every accessor dereferences
    // it without a check.
    std::optional<Desk<Backend>> desk_;
};

// Each TYPED_TEST below runs once per type in Backends, with BackendNames giving each run its name
// in the test output.
TYPED_TEST_SUITE(WindowSystemContract, Backends, BackendNames);

// ---- controls and their operations ----

TYPED_TEST(WindowSystemContract, TextsOfLabelsButtonsEditBoxesAndCaptions) {
    // The new text each control gets. Its starting text comes from its definition, except for the
    // window caption.
    struct TextCase {
        ControlRef control;
        std::string next;
    };
    const std::vector<TextCase> cases = {
        {kModelLabel, "华硕 PRIME B760M-K"},
        {kPictureLabel, "透明"},
        {kCopyButton, "复制零售价"},
        {kQuantityBox, "１２"},
        {kReadOnlyBox, "Intel 平台"},  // read-only to the user, not to the logic
        {kNotesBox, "甲\r\n乙\r\n"},   // a multi-line box keeps CR LF line ends
        {kPortBox, "3307"},            // a hidden page's boxes are the logic's still
        {kMainWindow, "Quotexa V2.1大众版 [Marrowind]"},  // the window's caption
    };
    WindowSystem& windows = this->windows();
    // The cases share one desk. Each touches a different control, so an earlier case's SetText
    // does not change a later case's starting text.
    for (const TextCase& c : cases) {
        // A window reference has an empty name, so the caption case is traced as "caption" instead
        // of as an empty string.
        SCOPED_TRACE(c.control.name.empty() ? "caption" : c.control.name);
        // The window's caption is checked against a literal. Each control is checked against the
        // text in its own definition, so the test follows the definitions if they change.
        const std::string initial =
            c.control.name.empty() ? "主窗口" : DefinitionOf(c.control).text;
        EXPECT_EQ(windows.GetText(c.control), initial);
        windows.SetText(c.control, c.next);
        // The text is read back exactly as written, including full-width digits and CR LF line
        // ends.
        EXPECT_EQ(windows.GetText(c.control), c.next);
    }
    // The logic's own texts raise no event.
    EXPECT_EQ(this->InputEvents(), 0);
}

TYPED_TEST(WindowSystemContract, KindsWithoutATextReadEmptyAndTakeNone) {
    // A list, a fixed list, tabs, a browser, a status bar and a file dialog: none of these has a
    // text. A read gives "" both before and after SetText, so the write is dropped, not stored
    // somewhere hidden.
    for (const ControlRef& control : {kList, kFixedList, kTabs, kBrowser, kStatusBar, kDialog}) {
        EXPECT_EQ(this->windows().GetText(control), "") << control.name;
        this->windows().SetText(control, "text");
        EXPECT_EQ(this->windows().GetText(control), "") << control.name;
    }
}

TYPED_TEST(WindowSystemContract, ListItemsAndTheirTexts) {
    WindowSystem& windows = this->windows();
    // Nothing picked: the current item is -1, and item -1 reads empty.
    EXPECT_EQ(windows.GetCurrentItem(kList), -1);
    // Reading item -1 is how the logic reads "the current item" when nothing is picked, so it must
    // give "" and not fail.
    EXPECT_EQ(windows.GetItemText(kList, -1, 0), "");

    // InsertItem appends and returns the new item's index: 0, then 1.
    EXPECT_EQ(windows.InsertItem(kList), 0);
    EXPECT_EQ(windows.InsertItem(kList), 1);
    windows.SetItemText(kList, 0, 0, "999.00");
    windows.SetItemText(kList, 1, 0, "899.00");
    windows.SetItemText(kList, 1, 2, "b760.jpg");  // the zero-width column
    // Columns from kListColumns up and negative columns are out of range, so these writes must be
    // dropped.
    windows.SetItemText(kList, 1, kListColumns, "no such column");
    windows.SetItemText(kList, 1, -1, "no such column");
    // Item 2 does not exist yet and item -1 never does, so neither write creates an item. The
    // count of 2 below confirms this.
    windows.SetItemText(kList, 2, 0, "no such item");
    windows.SetItemText(kList, -1, 0, "no such item");

    EXPECT_EQ(windows.GetItemCount(kList), 2);
    // Items stay in insertion order, whatever their texts.
    EXPECT_EQ(windows.GetItemText(kList, 0, 0), "999.00");
    EXPECT_EQ(windows.GetItemText(kList, 1, 0), "899.00");
    EXPECT_EQ(windows.GetItemText(kList, 1, 2), "b760.jpg");  // held, though not shown
    // A column that was never written reads empty, just like an out-of-range one.
    EXPECT_EQ(windows.GetItemText(kList, 0, 1), "");
    EXPECT_EQ(windows.GetItemText(kList, 1, kListColumns), "");
    EXPECT_EQ(windows.GetItemText(kList, 1, -1), "");
    EXPECT_EQ(windows.GetItemText(kList, 2, 0), "");

    // The user's pick, not the logic's, decides the current item here. The next line reads it back
    // through GetCurrentItem.
    this->user().SelectItem(kList, 1);
    EXPECT_EQ(windows.GetItemText(kList, windows.GetCurrentItem(kList), 0), "899.00");

    // Removing every item starts the indices over.
    windows.DeleteAllItems(kList);
    EXPECT_EQ(windows.GetItemCount(kList), 0);
    // Clearing the items also clears the pick: the earlier current item 1 no longer exists.
    EXPECT_EQ(windows.GetCurrentItem(kList), -1);
    EXPECT_EQ(windows.InsertItem(kList), 0);
    // The new item 0 starts with empty texts. It does not take over the "999.00" of the item that
    // used to have index 0.
    EXPECT_EQ(windows.GetItemText(kList, 0, 0), "");

    // A definition's fixed items are there from the start; new ones follow them.
    EXPECT_EQ(windows.GetItemCount(kFixedList), 1);
    EXPECT_EQ(windows.GetItemText(kFixedList, 0, 0), "已自动匹配");
    EXPECT_EQ(windows.InsertItem(kFixedList), 1);
}

// A batch of rows is the same as an item and its texts at a time.
TYPED_TEST(WindowSystemContract, ListRowsInOneOperation) {
    WindowSystem& windows = this->windows();
    // The last argument false appends the rows after the existing items. The rows carry three,
    // then one, column texts.
    windows.SetListRows(kList, {{"999.00", "B760M", "b760.jpg"}, {"899.00"}}, false);
    EXPECT_EQ(windows.GetItemCount(kList), 2);
    EXPECT_EQ(windows.GetItemText(kList, 0, 0), "999.00");
    EXPECT_EQ(windows.GetItemText(kList, 0, 1), "B760M");
    EXPECT_EQ(windows.GetItemText(kList, 0, 2), "b760.jpg");  // held, though not shown
    EXPECT_EQ(windows.GetItemText(kList, 1, 0), "899.00");
    EXPECT_EQ(windows.GetItemText(kList, 1, 1), "");  // a short row leaves the rest empty

    // Appending follows the items there, made either way; a text beyond the
    // last column has no cell.
    EXPECT_EQ(windows.InsertItem(kList), 2);
    windows.SetListRows(kList, {{"799.00", "H610M", "h610.jpg", "no such column"}}, false);
    // 2 rows, plus 1 inserted item, plus 1 appended row gives 4. The fourth text of that row is
    // dropped, not turned into a new cell.
    EXPECT_EQ(windows.GetItemCount(kList), 4);
    EXPECT_EQ(windows.GetItemText(kList, 2, 0), "");
    EXPECT_EQ(windows.GetItemText(kList, 3, 2), "h610.jpg");
    EXPECT_EQ(windows.GetItemText(kList, 3, kListColumns), "");
    // Appending no rows adds nothing.
    windows.SetListRows(kList, {}, false);
    EXPECT_EQ(windows.GetItemCount(kList), 4);

    // Replacing starts the indices over.
    windows.SetListRows(kList, {{"699.00"}, {"599.00"}}, true);
    EXPECT_EQ(windows.GetItemCount(kList), 2);
    EXPECT_EQ(windows.GetItemText(kList, 0, 0), "699.00");
    EXPECT_EQ(windows.GetItemText(kList, 0, 1), "");
    EXPECT_EQ(windows.GetItemText(kList, 1, 0), "599.00");
    EXPECT_EQ(windows.GetItemText(kList, 2, 0), "");
    // Replacing with no rows empties the list.
    windows.SetListRows(kList, {}, true);
    EXPECT_EQ(windows.GetItemCount(kList), 0);

    // A definition's fixed items stay ahead of appended rows.
    windows.SetListRows(kFixedList, {{"华硕"}}, false);
    EXPECT_EQ(windows.GetItemCount(kFixedList), 2);
    EXPECT_EQ(windows.GetItemText(kFixedList, 0, 0), "已自动匹配");
    EXPECT_EQ(windows.GetItemText(kFixedList, 1, 0), "华硕");
    // None of the list writes above counts as input.
    EXPECT_EQ(this->InputEvents(), 0);
}

TYPED_TEST(WindowSystemContract, StatusBarHasOnePart) {
    WindowSystem& windows = this->windows();
    // The starting text comes from the status bar's definition.
    EXPECT_EQ(this->user().StatusText(kStatusBar, 0), "就绪");  // from the definition
    windows.SetStatusText(kStatusBar, 0, "欢迎使用");
    // The bar has only part 0. Writes to part 1 and part -1 must be dropped, and the reads below
    // give "" for both.
    windows.SetStatusText(kStatusBar, 1, "第二部分");
    windows.SetStatusText(kStatusBar, -1, "负数");
    EXPECT_EQ(this->user().StatusText(kStatusBar, 0), "欢迎使用");
    EXPECT_EQ(this->user().StatusText(kStatusBar, 1), "");
    EXPECT_EQ(this->user().StatusText(kStatusBar, -1), "");
}

TYPED_TEST(WindowSystemContract, PagesAreEnabledAndDisabledAndOutOfRangePagesChangeNothing) {
    WindowSystem& windows = this->windows();
    // Builds one flag per page from -1 to kPageCount inclusive, so the string has kPageCount + 2
    // characters. The pages just outside the range must read 0.
    const auto pages = [this] {
        std::string flags;
        for (int page = -1; page <= kPageCount; ++page) {
            flags += this->user().IsPageEnabled(kTabs, page) ? '1' : '0';
        }
        return flags;
    };
    // Pages -1 to 4: the hidden page is enabled, only hidden.
    EXPECT_EQ(pages(), "010110");
    // Enabling pages just outside the range must not touch any real page.
    windows.SetPageDisabled(kTabs, kPageCount, false);
    windows.SetPageDisabled(kTabs, -1, false);
    EXPECT_EQ(pages(), "010110");
    // Trace: "010110" becomes "011100". Page 1 turns on and page 3 turns off, so kDisabledPage is
    // the page at index 1 and kOtherPage the page at index 3.
    windows.SetPageDisabled(kTabs, kDisabledPage, false);
    windows.SetPageDisabled(kTabs, kOtherPage, true);
    windows.SetPageDisabled(kTabs, 0, false);  // already enabled
    EXPECT_EQ(pages(), "011100");
}

TYPED_TEST(WindowSystemContract, BothKindsOfLabelShowAPictureBesideTheirCaption) {
    // A plain label and a transparent label must both carry a picture alongside their text.
    for (const ControlRef& label : {kModelLabel, kPictureLabel}) {
        SCOPED_TRACE(label.name);
        const std::string caption = DefinitionOf(label).text;
        EXPECT_FALSE(this->user().HasPicture(label));
        this->windows().SetPicture(label, PngBytes());
        EXPECT_TRUE(this->user().HasPicture(label));
        // Setting a picture leaves the caption text as it was.
        EXPECT_EQ(this->windows().GetText(label), caption);
        // Empty bytes remove the picture.
        this->windows().SetPicture(label, "");
        EXPECT_FALSE(this->user().HasPicture(label));
        EXPECT_EQ(this->windows().GetText(label), caption);
    }
}

TYPED_TEST(WindowSystemContract, BrowserBoxesGoWhereTheyAreSent) {
    WindowSystem& windows = this->windows();
    EXPECT_EQ(this->user().BrowserAddress(kBrowser), "");
    // The address is read back exactly as sent.
    windows.SetBrowserAddress(kBrowser, "http://127.0.0.1:9/zov_001.htm");
    EXPECT_EQ(this->user().BrowserAddress(kBrowser), "http://127.0.0.1:9/zov_001.htm");
    // A start address in the definition is where a box starts.
    windows.OpenWindow(WindowId::InfoWindow, false);
    EXPECT_EQ(this->user().BrowserAddress(kInfoBrowser), kInfoStartAddress);
}

// ---- missing controls and controls of another kind ----

TYPED_TEST(WindowSystemContract, OperationsOnMissingControlsDoNothingAndReadEmpty) {
    // infoOpen opens the info window first, so a main-window control's name can be looked up on an
    // open window that lacks it.
    struct MissingCase {
        const char* name;
        ControlRef control;
        bool infoOpen;
    };
    // Four ways to name nothing: a name no window defines, a control of the closed info window,
    // the closed window itself, and a name that exists only on the other window.
    const std::vector<MissingCase> cases = {
        {"UnknownName", MainControl("没有"), false},
        {"ControlOfAClosedWindow", kBackButton, false},
        {"ClosedWindowItself", kInfoWindow, false},
        {"MainWindowsNameOnTheInfoWindow", InfoControl(kCopyButton.name), true},
    };
    // Each case gets a desk of its own, since the last case opens the info window and the others
    // expect it closed.
    this->ForEachCase(cases, [this](const MissingCase& c) {
        WindowSystem& windows = this->windows();
        TypeParam& user = this->user();
        if (c.infoOpen) windows.OpenWindow(WindowId::InfoWindow, false);
        const std::vector<std::string> before = this->Snapshot();
        // This answer is queued so the test can later prove that no dialog was shown: it must
        // still be waiting for the real dialog at the end of the case.
        user.QueueSaveDialogAnswer("/tmp/电脑配置单.txt");

        const ControlRef& control = c.control;
        // Every logic-side write is applied to the missing control. The snapshot comparison below
        // proves that none of them landed on some other control.
        windows.SetText(control, "x");
        windows.SetPicture(control, PngBytes());
        windows.SetBrowserAddress(control, "http://127.0.0.1:9/x.htm");
        windows.SetItemText(control, 0, 0, "x");
        windows.DeleteAllItems(control);
        windows.SetListRows(control, {{"x"}}, false);
        windows.SetListRows(control, {{"x"}}, true);
        windows.SetPageDisabled(control, 0, true);
        windows.SetStatusText(control, 0, "x");
        // InsertItem's -1 tells the logic there is no list to insert into. It also keeps -1 as the
        // index that means "no item".
        EXPECT_EQ(windows.InsertItem(control), -1);
        EXPECT_EQ(windows.GetText(control), "");
        EXPECT_EQ(windows.GetItemText(control, 0, 0), "");
        EXPECT_EQ(windows.GetItemCount(control), 0);
        EXPECT_EQ(windows.GetCurrentItem(control), -1);
        EXPECT_EQ(windows.ShowSaveDialog(control, {}), std::nullopt);
        // User input aimed at nothing must not land elsewhere, for example on the control under
        // where a closed window's button used to be.
        user.Click(control);
        user.DoubleClick(control);
        user.TypeText(control, "x");
        user.SelectItem(control, 0);

        EXPECT_FALSE(user.HasPicture(control));
        EXPECT_EQ(user.StatusText(control, 0), "");
        EXPECT_EQ(user.BrowserAddress(control), "");
        EXPECT_EQ(this->InputEvents(), 0);
        EXPECT_EQ(this->Snapshot(), before);
        // No dialog was shown: the answer is still there for the next one.
        EXPECT_FALSE(user.LastSaveDialogSettings().has_value());
        // The answer queued at the start is still first in line, so the earlier missing-control
        // dialog call did not take it.
        EXPECT_EQ(windows.ShowSaveDialog(kDialog, {}), "/tmp/电脑配置单.txt");

        // The closed window opens as its definition has it.
        windows.OpenWindow(WindowId::InfoWindow, false);
        EXPECT_EQ(windows.GetText(kInfoWindow), "信息窗口");
        EXPECT_EQ(windows.GetText(kBackButton), "返 回");
        EXPECT_EQ(user.StatusText(kInfoStatusBar, 0), "欢迎");
    });
}

// Unlike a known name on a closed window, whose flag is kept until the window opens, an unknown
// name keeps no flag.
TYPED_TEST(WindowSystemContract, SetDisabledOnAnUnknownNameChangesNothing) {
    WindowSystem& windows = this->windows();
    const std::vector<std::string> before = this->Snapshot();
    windows.SetDisabled(MainControl("没有"), true);
    windows.SetDisabled(InfoControl("没有"), true);  // on a closed window
    EXPECT_EQ(this->Snapshot(), before);
    windows.OpenWindow(WindowId::InfoWindow, false);
    // The buttons that do exist on the info window open enabled, so the unknown name's flag was
    // not handed to any of them.
    EXPECT_FALSE(this->user().IsDisabled(kBackButton));
    EXPECT_FALSE(this->user().IsDisabled(kNoticesButton));
    // Even after opening, the unknown name reads as not disabled: no control was created for it.
    EXPECT_FALSE(this->user().IsDisabled(InfoControl("没有")));
}

TYPED_TEST(WindowSystemContract, OperationsOnAControlOfAnotherKindChangeNothing) {
    WindowSystem& windows = this->windows();
    // The info window is opened first, so its controls are covered both by the snapshot and by the
    // loop over every control.
    windows.OpenWindow(WindowId::InfoWindow, false);
    const std::vector<std::string> before = this->Snapshot();
    this->user().QueueSaveDialogAnswer("/tmp/电脑配置单.txt");

    // kinds lists the control kinds the operation is meant for. The loop applies the operation
    // only to controls of every other kind.
    struct Operation {
        std::vector<ControlKind> kinds;  // the kinds it is meant for
        const char* name;
        std::function<void(const ControlRef&)> apply;
    };
    const std::vector<Operation> operations = {
        {{ControlKind::ListView},
         "list reads",
         [&](const ControlRef& c) {
             // On the wrong kind, the list reads give the same answers as on a missing control.
             EXPECT_EQ(windows.GetItemCount(c), 0);
             EXPECT_EQ(windows.GetCurrentItem(c), -1);
             EXPECT_EQ(windows.GetItemText(c, 0, 0), "");
         }},
        {{ControlKind::ListView},
         "InsertItem",
         [&](const ControlRef& c) { EXPECT_EQ(windows.InsertItem(c), -1); }},
        {{ControlKind::ListView},
         "SetItemText",
         [&](const ControlRef& c) { windows.SetItemText(c, 0, 0, "x"); }},
        {{ControlKind::ListView},
         "DeleteAllItems",
         [&](const ControlRef& c) { windows.DeleteAllItems(c); }},
        {{ControlKind::ListView},
         "SetListRows",
         [&](const ControlRef& c) {
             windows.SetListRows(c, {{"x"}}, false);
             windows.SetListRows(c, {{"x"}}, true);
         }},
        {{ControlKind::StatusBar},
         "SetStatusText",
         [&](const ControlRef& c) { windows.SetStatusText(c, 0, "x"); }},
        {{ControlKind::BrowserBox},
         "SetBrowserAddress",
         [&](const ControlRef& c) { windows.SetBrowserAddress(c, "http://127.0.0.1:9/x.htm"); }},
        {{ControlKind::Label, ControlKind::TransparentLabel},
         "SetPicture",
         [&](const ControlRef& c) { windows.SetPicture(c, PngBytes()); }},
        {{ControlKind::TabControl},
         "SetPageDisabled",
         [&](const ControlRef& c) {
             // Both directions are tried, disabling page 0 and enabling kDisabledPage, so neither
             // change may show up on a tab control reached by mistake.
             windows.SetPageDisabled(c, 0, true);
             windows.SetPageDisabled(c, kDisabledPage, false);
         }},
        // A save dialog needs the file dialog control: another one shows none.
        {{ControlKind::FileDialog},
         "ShowSaveDialog",
         [&](const ControlRef& c) { EXPECT_EQ(windows.ShowSaveDialog(c, {}), std::nullopt); }},
    };

    // Counts the pairs of control and operation actually tried, so the check below can catch a
    // loop that skipped almost everything.
    int applied = 0;
    for (const WindowDef& window : ContractWindows()) {
        // The window itself is included with kind Window. It matches none of the operations'
        // kinds, so every operation is tried on it.
        std::vector<std::pair<ControlRef, ControlKind>> controls = {
            {WindowRef(window.id), ControlKind::Window}};
        for (const ControlDef& def : window.controls) {
            controls.push_back({{window.id, def.name}, def.kind});
        }
        for (const auto& [control, kind] : controls) {
            for (const Operation& operation : operations) {
                const auto& kinds = operation.kinds;
                // Skips operations meant for this control's kind. Those are covered by the tests
                // above, and they would rightly change the snapshot.
                if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
                SCOPED_TRACE(std::string(operation.name) + " on " + control.name);
                operation.apply(control);
                ++applied;
            }
        }
    }
    // Two windows' worth of controls, each taking nearly all of the operations, come to well over
    // 100 pairs. A smaller count means the definitions or the loop went wrong, and the checks
    // below would then prove little.
    EXPECT_GT(applied, 100);

    EXPECT_EQ(this->Snapshot(), before);
    EXPECT_EQ(this->InputEvents(), 0);
    // No wrong-kind call showed a save dialog, so the queued answer is still there for the real
    // one below.
    EXPECT_FALSE(this->user().LastSaveDialogSettings().has_value());
    EXPECT_EQ(windows.ShowSaveDialog(kDialog, {}), "/tmp/电脑配置单.txt");
}

// ---- events from the user's input ----

TYPED_TEST(WindowSystemContract, CurrentItemChangedOnlyWhenTheUserMovesTheFocusToAnotherItem) {
    using Steps = std::function<void(WindowSystem&, TypeParam&)>;
    // events is the expected number of CurrentItemChanged events on kList, and current is the
    // expected GetCurrentItem afterwards.
    struct SelectionCase {
        const char* name;
        Steps steps;
        int events;
        int current;
    };
    const std::vector<SelectionCase> cases = {
        {"FirstPick", [](auto&, auto& user) { user.SelectItem(kList, 1); }, 1, 1},
        {"SameItemTwice",
         [](auto&, auto& user) {
             user.SelectItem(kList, 1);
             user.SelectItem(kList, 1);
         },
         1, 1},
        {"AnotherItemAndBack",
         [](auto&, auto& user) {
             // Each pick moves to a different item, so each one raises an event, 3 in all,
             // including the return to item 1.
             user.SelectItem(kList, 1);
             user.SelectItem(kList, 2);
             user.SelectItem(kList, 1);
         },
         3, 1},
        {"NoItemThere",
         [](auto&, auto& user) {
             // Index 3 is past the three items and -1 is before them. Neither pick lands, so there
             // is no event and nothing is current.
             user.SelectItem(kList, 3);
             user.SelectItem(kList, -1);
         },
         0, -1},
        {"DisabledList",
         [](auto& windows, auto& user) {
             windows.SetDisabled(kList, true);
             user.SelectItem(kList, 1);
         },
         0, -1},
        {"ReenabledList",
         [](auto& windows, auto& user) {
             // Trace: the pick of item 1 raises 1 event. The pick of item 2 is dropped while the
             // list is disabled. After the list is enabled again, picking item 1 repeats the
             // current item and raises nothing, so the total is 1 event with item 1 current.
             user.SelectItem(kList, 1);
             windows.SetDisabled(kList, true);
             user.SelectItem(kList, 2);
             windows.SetDisabled(kList, false);
             user.SelectItem(kList, 1);
         },
         1, 1},
        {"DeleteAllItemsRaisesNone",
         [](auto& windows, auto& user) {
             // Clearing the items drops the pick without an event: 1 event, and -1 current.
             user.SelectItem(kList, 0);
             windows.DeleteAllItems(kList);
         },
         1, -1},
        // After the items are gone the first item is a new pick, though the
        // focus was on item 0 before.
        {"FirstItemAgainAfterDeleteAllItems",
         [](auto& windows, auto& user) {
             // The new item 0 counts as a new pick even though item 0 was focused before the
             // clear, so the total is 2 events.
             user.SelectItem(kList, 0);
             windows.DeleteAllItems(kList);
             windows.InsertItem(kList);
             user.SelectItem(kList, 0);
         },
         2, 0},
        {"SetListRowsReplacingRaisesNone",
         [](auto& windows, auto& user) {
             user.SelectItem(kList, 1);
             // Replacing the rows drops the pick silently, just as DeleteAllItems does.
             windows.SetListRows(kList, {{"199.00"}, {"259.00"}}, true);
         },
         1, -1},
        {"FirstItemAgainAfterSetListRowsReplaced",
         [](auto& windows, auto& user) {
             user.SelectItem(kList, 0);
             windows.SetListRows(kList, {{"199.00"}}, true);
             user.SelectItem(kList, 0);
         },
         2, 0},
        {"SetListRowsAppendingKeepsTheCurrentItem",
         [](auto& windows, auto& user) {
             user.SelectItem(kList, 1);
             // Appending leaves item 1 current, so picking item 1 again repeats the current item
             // and raises nothing.
             windows.SetListRows(kList, {{"199.00"}, {"259.00"}}, false);
             user.SelectItem(kList, 1);
         },
         1, 1},
        {"TheLogicsOwnCallsRaiseNone",
         [](auto& windows, auto& user) {
             user.SelectItem(kList, 1);
             // Inserting, writing texts and re-enabling an already enabled list are all logic
             // calls, so the only event is the user's first pick.
             windows.SetItemText(kList, windows.InsertItem(kList), 0, "199.00");
             windows.SetItemText(kList, 1, 0, "259.00");
             windows.SetDisabled(kList, false);
         },
         1, 1},
        {"AfterVisitingAnotherPage",
         [](auto&, auto& user) {
             user.SelectItem(kList, 1);
             // The button is on another tab page, so clicking it switches pages. The list must
             // still take the later pick, and the click's own event is not counted under kList.
             user.Click(kMemoryButton);
             user.SelectItem(kList, 2);
         },
         2, 2},
        {"WindowDisabledByTheLogic",
         [](auto& windows, auto& user) {
             windows.SetDisabled(kMainWindow, true);
             user.SelectItem(kList, 1);
         },
         0, -1},
        {"WindowBlockedByAModalWindow",
         [](auto& windows, auto& user) {
             // While the modal info window is open, the main window's list takes no pick.
             windows.OpenWindow(WindowId::InfoWindow, true);
             user.SelectItem(kList, 1);
         },
         0, -1},
    };
    this->ForEachCase(cases, [this](const SelectionCase& c) {
        // Every case starts with the same three items, 0 to 2, so its steps can pick among them.
        for (const char* price : {"399.00", "129.00", "299.00"}) {
            this->windows().SetItemText(kList, this->windows().InsertItem(kList), 0, price);
        }
        c.steps(this->windows(), this->user());
        EXPECT_EQ(this->Count(kList, EventKind::CurrentItemChanged), c.events);
        EXPECT_EQ(this->windows().GetCurrentItem(kList), c.current);
    });
}

TYPED_TEST(WindowSystemContract, TheHandlerFindsThePickedItemSelected) {
    WindowSystem& windows = this->windows();
    for (const char* price : {"399.00", "129.00", "299.00"}) {
        windows.SetItemText(kList, windows.InsertItem(kList), 0, price);
    }
    std::vector<std::string> seen;
    // The handler reads the current item while the event is being raised. The back end must
    // therefore update the current item before it raises the event, not after.
    this->log().OnEvent([&](const ControlRef& control, EventKind event) {
        if (control != kList || event != EventKind::CurrentItemChanged) return;
        seen.push_back(windows.GetItemText(kList, windows.GetCurrentItem(kList), 0));
    });
    this->user().SelectItem(kList, 2);
    this->user().SelectItem(kList, 0);
    // Picking item 2 and then item 0 reads back their texts, in the order the picks were made.
    EXPECT_EQ(seen, (std::vector<std::string>{"299.00", "399.00"}));
}

// ClearCurrentItem leaves no selected item and raises nothing; the user's
// next pick of the item that was current is reported again.
TYPED_TEST(WindowSystemContract, ClearingTheCurrentItemLetsTheSameItemBePickedAgain) {
    WindowSystem& windows = this->windows();
    windows.InsertItem(kList);
    windows.InsertItem(kList);
    int picks = 0;
    this->log().OnEvent([&](const ControlRef& control, EventKind event) {
        if (control == kList && event == EventKind::CurrentItemChanged) ++picks;
    });
    this->user().SelectItem(kList, 1);
    ASSERT_EQ(picks, 1);
    // After the clear, the earlier pick no longer counts, so picking item 1 again is a change and
    // not a repeat.
    windows.ClearCurrentItem(kList);
    EXPECT_EQ(windows.GetCurrentItem(kList), -1);
    // Clearing is a logic call, so the count stays at the user's one pick.
    EXPECT_EQ(picks, 1);
    this->user().SelectItem(kList, 1);
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(windows.GetCurrentItem(kList), 1);
}

// A control the logic hides takes no input until it is shown again.
TYPED_TEST(WindowSystemContract, AHiddenControlTakesNoInput) {
    WindowSystem& windows = this->windows();
    windows.SetVisible(kCopyButton, false);
    // The hidden button takes no click. The check then shows that it takes one again once it is
    // shown.
    this->user().Click(kCopyButton);
    EXPECT_EQ(this->InputEvents(), 0);
    windows.SetVisible(kCopyButton, true);
    this->user().Click(kCopyButton);
    EXPECT_EQ(this->InputEvents(), 1);
}

// The logic and the user both move the keyboard focus; FocusedControl reports
// where it is, a list's item area counting as the list.
TYPED_TEST(WindowSystemContract, TheFocusIsWhereTheLogicOrTheUserLastPutIt) {
    WindowSystem& windows = this->windows();
    // The logic's SetFocus must be reported back by FocusedControl exactly as given.
    windows.SetFocus(kQuantityBox);
    EXPECT_EQ(windows.FocusedControl(), kQuantityBox);
    windows.SetFocus(kList);
    EXPECT_EQ(windows.FocusedControl(), kList);
    // TypeText clicks into the box first, so typing moves the focus away from the list the logic
    // focused.
    this->user().TypeText(kNotesBox, "x");
    EXPECT_EQ(windows.FocusedControl(), kNotesBox);
    // An item is inserted so the user has something to pick. Picking lands in the list's item
    // area, which must still be reported as the list itself.
    windows.InsertItem(kPlainList);
    this->user().SelectItem(kPlainList, 0);
    EXPECT_EQ(windows.FocusedControl(), kPlainList);
    // A control that does not exist takes nothing.
    windows.SetFocus(MainControl("不存在"));
    EXPECT_EQ(windows.FocusedControl(), kPlainList);
}

TYPED_TEST(WindowSystemContract, ListsWithoutTheEventStillTakeTheUsersPick) {
    WindowSystem& windows = this->windows();
    windows.InsertItem(kPlainList);
    windows.InsertItem(kPlainList);
    // Neither list raises CurrentItemChanged, yet both take the user's pick. The current item must
    // not depend on whether the event is raised.
    this->user().SelectItem(kPlainList, 1);
    this->user().SelectItem(kFixedList, 0);
    EXPECT_EQ(windows.GetCurrentItem(kPlainList), 1);
    EXPECT_EQ(windows.GetCurrentItem(kFixedList), 0);
    EXPECT_EQ(this->InputEvents(), 0);
}

TYPED_TEST(WindowSystemContract, TypingRaisesTextChangedButTheLogicsSetTextDoesNot) {
    WindowSystem& windows = this->windows();
    std::vector<std::string> seen;
    // Records the control's name and its text at the moment each TextChanged is raised.
    this->log().OnEvent([&](const ControlRef& control, EventKind event) {
        if (event == EventKind::TextChanged) {
            seen.push_back(control.name + "=" + windows.GetText(control));
        }
    });
    // SetText on both boxes raises nothing, including in a multi-line box.
    windows.SetText(kQuantityBox, "2");
    windows.SetText(kNotesBox, "甲\r\n乙");
    EXPECT_TRUE(seen.empty());

    // TypeText selects the box's text and types over it. The box then holds exactly the typed
    // text, replacing the earlier "2" and the two lines.
    this->user().TypeText(kQuantityBox, "３");
    this->user().TypeText(kNotesBox, "x");
    EXPECT_EQ(windows.GetText(kQuantityBox), "３");
    EXPECT_EQ(windows.GetText(kNotesBox), "x");
    // A character typed is one event, and its handler finds it in the box.
    EXPECT_EQ(seen, (std::vector<std::string>{"数量框=３", "备注框=x"}));
}

TYPED_TEST(WindowSystemContract, UserInputReachesOnlyWhatTheUserCanReach) {
    using Steps = std::function<void(WindowSystem&, TypeParam&)>;
    struct InputCase {
        const char* name;
        Steps steps;
        ControlRef control;
        EventKind event;
        int events;
    };
    // Short names for the three event kinds the table checks.
    constexpr EventKind kClicked = EventKind::Clicked;
    constexpr EventKind kTyped = EventKind::TextChanged;
    constexpr EventKind kDoubleClicked = EventKind::DoubleClicked;
    const std::vector<InputCase> cases = {
        {"ClickButton", [](auto&, auto& user) { user.Click(kCopyButton); }, kCopyButton, kClicked,
         1},
        {"ClickButtonDisabledByTheDefinition", [](auto&, auto& user) { user.Click(kLockedButton); },
         kLockedButton, kClicked, 0},
        {"ClickButtonEnabledByTheLogic",
         [](auto& windows, auto& user) {
             // The logic can enable a button that its definition starts disabled.
             windows.SetDisabled(kLockedButton, false);
             user.Click(kLockedButton);
         },
         kLockedButton, kClicked, 1},
        {"ClickButtonDisabledByTheLogic",
         [](auto& windows, auto& user) {
             windows.SetDisabled(kCopyButton, true);
             user.Click(kCopyButton);
         },
         kCopyButton, kClicked, 0},
        {"ClickOnAnotherPage", [](auto&, auto& user) { user.Click(kMemoryButton); }, kMemoryButton,
         kClicked, 1},
        {"ClickOnADisabledPage", [](auto&, auto& user) { user.Click(kBoardButton); }, kBoardButton,
         kClicked, 0},
        {"ClickOnAPageEnabledByTheLogic",
         [](auto& windows, auto& user) {
             windows.SetPageDisabled(kTabs, kDisabledPage, false);
             user.Click(kBoardButton);
         },
         kBoardButton, kClicked, 1},
        {"ClickOnAPageDisabledByTheLogic",
         [](auto& windows, auto& user) {
             // Disabling a page the user could reach before stops a click on a button placed on
             // that page.
             windows.SetPageDisabled(kTabs, kOtherPage, true);
             user.Click(kMemoryButton);
         },
         kMemoryButton, kClicked, 0},
        {"TypeIntoABox", [](auto&, auto& user) { user.TypeText(kQuantityBox, "5"); }, kQuantityBox,
         kTyped, 1},
        {"TypeIntoABoxOnAHiddenPage", [](auto&, auto& user) { user.TypeText(kPortBox, "1"); },
         kPortBox, kTyped, 0},
        {"TypeIntoAReadOnlyBox", [](auto&, auto& user) { user.TypeText(kReadOnlyBox, "x"); },
         kReadOnlyBox, kTyped, 0},
        {"TypeIntoADisabledBox",
         [](auto& windows, auto& user) {
             windows.SetDisabled(kQuantityBox, true);
             user.TypeText(kQuantityBox, "5");
         },
         kQuantityBox, kTyped, 0},
        {"DoubleClickALabel", [](auto&, auto& user) { user.DoubleClick(kModelLabel); }, kModelLabel,
         kDoubleClicked, 1},
        {"AClickIsNoDoubleClick", [](auto&, auto& user) { user.Click(kModelLabel); }, kModelLabel,
         kDoubleClicked, 0},
        {"ClickInAWindowDisabledByTheLogic",
         [](auto& windows, auto& user) {
             windows.SetDisabled(kMainWindow, true);
             user.Click(kCopyButton);
         },
         kCopyButton, kClicked, 0},
        {"ClickBesideANonModalWindow",
         [](auto& windows, auto& user) {
             // A non-modal window leaves the main window taking clicks.
             windows.OpenWindow(WindowId::InfoWindow, false);
             user.Click(kCopyButton);
         },
         kCopyButton, kClicked, 1},
        {"ClickUnderAModalWindow",
         [](auto& windows, auto& user) {
             windows.OpenWindow(WindowId::InfoWindow, true);
             user.Click(kCopyButton);
         },
         kCopyButton, kClicked, 0},
        {"ClickOnTheModalWindow",
         [](auto& windows, auto& user) {
             // The modal window itself still takes input: only the other windows are blocked.
             windows.OpenWindow(WindowId::InfoWindow, true);
             user.Click(kBackButton);
         },
         kBackButton, kClicked, 1},
    };
    this->ForEachCase(cases, [this](const InputCase& c) {
        c.steps(this->windows(), this->user());
        EXPECT_EQ(this->Count(c.control, c.event), c.events);
        // Also checks that no other event was raised, for example a page switch or a click on the
        // box before typing into it.
        EXPECT_EQ(this->InputEvents(), c.events);  // and nothing else
    });
}

TYPED_TEST(WindowSystemContract, TypingWhereTheUserCannotTypeLeavesTheText) {
    WindowSystem& windows = this->windows();
    windows.SetDisabled(kQuantityBox, true);
    // The box on a page the user cannot reach, a read-only box and a box the logic disabled each
    // ignore the keys.
    this->user().TypeText(kPortBox, "3333");
    this->user().TypeText(kReadOnlyBox, "x");
    this->user().TypeText(kQuantityBox, "9");
    // Each box keeps the text it started with, since nothing here writes to them.
    EXPECT_EQ(windows.GetText(kPortBox), "3306");
    EXPECT_EQ(windows.GetText(kReadOnlyBox), "只读");
    EXPECT_EQ(windows.GetText(kQuantityBox), "1");
    EXPECT_EQ(this->InputEvents(), 0);
}

// ---- windows ----

TYPED_TEST(WindowSystemContract, CreatedIsRaisedOncePerOpeningWithTheControlsInPlace) {
    WindowSystem& windows = this->windows();
    std::vector<std::string> seenInHandler;
    // The handler runs when the info window is created. It writes to the status bar and reads
    // three controls, which only works if every control exists before Created is raised.
    this->log().OnEvent([&](const ControlRef& control, EventKind event) {
        if (control != kInfoWindow || event != EventKind::Created) return;
        // Every control exists by now: the handler reads and writes them.
        windows.SetStatusText(kInfoStatusBar, 0, "已打开");
        seenInHandler.push_back(windows.GetText(kBackButton) + "|" +
                                this->user().StatusText(kInfoStatusBar, 0) + "|" +
                                this->user().BrowserAddress(kInfoBrowser));
    });

    windows.OpenWindow(WindowId::InfoWindow, false);
    windows.SetText(kBackButton, "返回主窗口");
    // The count stays at 1 and the changed button text survives. Together these show that opening
    // an open window neither rebuilds it nor raises Created again.
    windows.OpenWindow(WindowId::InfoWindow, false);  // already open: nothing happens
    EXPECT_EQ(this->Count(kInfoWindow, EventKind::Created), 1);
    EXPECT_EQ(windows.GetText(kBackButton), "返回主窗口");

    windows.CloseWindow(WindowId::InfoWindow);
    // Reopened as a modal window, it must still raise Created exactly once more.
    windows.OpenWindow(WindowId::InfoWindow, true);
    EXPECT_EQ(this->Count(kInfoWindow, EventKind::Created), 2);
    // Both openings show the definition's button text, not the "返回主窗口" set before the close, so
    // the second opening started from the definition.
    const std::string expected = "返 回|已打开|" + std::string(kInfoStartAddress);
    EXPECT_EQ(seenInHandler, (std::vector<std::string>{expected, expected}));
    // The main window's one Created event is the one from the Desk constructor.
    EXPECT_EQ(this->Count(kMainWindow, EventKind::Created), 1);
}

TYPED_TEST(WindowSystemContract, ClosingDestroysTheControlsAndReopeningStartsFromTheDefinition) {
    WindowSystem& windows = this->windows();
    TypeParam& user = this->user();
    // Every kind of state the info window holds is changed, so the reopening below can show that
    // none of it survived.
    windows.OpenWindow(WindowId::InfoWindow, false);
    windows.SetText(kInfoWindow, "通知");
    windows.SetText(kBackButton, "改");
    windows.SetStatusText(kInfoStatusBar, 0, "旧");
    windows.SetBrowserAddress(kInfoBrowser, "http://127.0.0.1:9/zov_yh.htm");
    windows.SetDisabled(kNoticesButton, true);

    windows.CloseWindow(WindowId::InfoWindow);
    EXPECT_FALSE(user.IsWindowOpen(WindowId::InfoWindow));
    // On a closed window, each read gives the same empty answer as on a missing control.
    EXPECT_EQ(windows.GetText(kInfoWindow), "");
    EXPECT_EQ(windows.GetText(kBackButton), "");
    EXPECT_EQ(user.StatusText(kInfoStatusBar, 0), "");
    EXPECT_EQ(user.BrowserAddress(kInfoBrowser), "");
    // A click on a closed window's button is dropped. The check of InputEvents at the end confirms
    // this.
    user.Click(kBackButton);
    windows.CloseWindow(WindowId::InfoWindow);  // closed already: nothing happens

    windows.OpenWindow(WindowId::InfoWindow, false);
    EXPECT_EQ(windows.GetText(kInfoWindow), "信息窗口");
    EXPECT_EQ(windows.GetText(kBackButton), "返 回");
    EXPECT_EQ(user.StatusText(kInfoStatusBar, 0), "欢迎");
    EXPECT_EQ(user.BrowserAddress(kInfoBrowser), kInfoStartAddress);
    // A flag set on the open window was for that opening only.
    EXPECT_FALSE(user.IsDisabled(kNoticesButton));

    // The main window's lists too: the fixed items come back, the others go.
    windows.InsertItem(kList);
    windows.InsertItem(kFixedList);
    windows.CloseWindow(WindowId::MainWindow);
    // Closing the main window takes away the fixed list's items as well: a closed window's list
    // reads 0.
    EXPECT_EQ(windows.GetItemCount(kFixedList), 0);
    windows.OpenWindow(WindowId::MainWindow, false);
    EXPECT_EQ(windows.GetItemCount(kList), 0);
    // On reopening, the list the logic filled is empty and the fixed list has its one definition
    // item again.
    EXPECT_EQ(windows.GetItemCount(kFixedList), 1);
    // 2 = the Desk constructor's opening plus this one.
    EXPECT_EQ(this->Count(kMainWindow, EventKind::Created), 2);
    EXPECT_EQ(this->InputEvents(), 0);
}

TYPED_TEST(WindowSystemContract, SetDisabledOnAClosedWindowIsAppliedAtItsNextOpening) {
    WindowSystem& windows = this->windows();
    TypeParam& user = this->user();
    // Both flags are set while the info window is closed. The definition keeps them, and the user
    // already sees them through IsDisabled.
    windows.SetDisabled(kNoticesButton, true);
    windows.SetDisabled(kBackButton, false);
    EXPECT_TRUE(user.IsDisabled(kNoticesButton));  // kept with the definition
    EXPECT_FALSE(user.IsDisabled(kBackButton));

    windows.OpenWindow(WindowId::InfoWindow, true);
    EXPECT_TRUE(user.IsDisabled(kNoticesButton));
    // Only the back button's click counts, since the notices button opened disabled.
    user.Click(kNoticesButton);
    user.Click(kBackButton);
    EXPECT_EQ(this->Count(kNoticesButton, EventKind::Clicked), 0);
    EXPECT_EQ(this->Count(kBackButton, EventKind::Clicked), 1);

    // On the open window the flag applies at once, for this opening only.
    windows.SetDisabled(kNoticesButton, false);
    EXPECT_FALSE(user.IsDisabled(kNoticesButton));
    user.Click(kNoticesButton);
    EXPECT_EQ(this->Count(kNoticesButton, EventKind::Clicked), 1);
    windows.CloseWindow(WindowId::InfoWindow);
    // The new opening goes back to the flag kept from the closed window, so the button is disabled
    // again and the count stays at 1.
    windows.OpenWindow(WindowId::InfoWindow, true);
    EXPECT_TRUE(user.IsDisabled(kNoticesButton));
    user.Click(kNoticesButton);
    EXPECT_EQ(this->Count(kNoticesButton, EventKind::Clicked), 1);

    // And back: enabled while closed, enabled at the next opening.
    windows.CloseWindow(WindowId::InfoWindow);
    // Clearing the flag while closed carries over to the next opening as well.
    windows.SetDisabled(kNoticesButton, false);
    windows.OpenWindow(WindowId::InfoWindow, true);
    EXPECT_FALSE(user.IsDisabled(kNoticesButton));
}

TYPED_TEST(WindowSystemContract, AModalWindowBlocksTheOthersAndClosingGivesBackTheirStates) {
    WindowSystem& windows = this->windows();
    TypeParam& user = this->user();
    // Two items, so a pick of item 1 is possible once the window is enabled again.
    for (const char* price : {"399.00", "129.00"}) {
        windows.SetItemText(kList, windows.InsertItem(kList), 0, price);
    }
    windows.SetDisabled(kCopyButton, true);  // a state of the main window's own
    // The box keeps the focus while the modal window is open: keys as well
    // as clicks must be kept from it.
    user.TypeText(kQuantityBox, "2");

    // While the modal window is open, the main window is blocked as a whole, separately from its
    // controls' own flags.
    windows.OpenWindow(WindowId::InfoWindow, true);
    EXPECT_FALSE(user.IsWindowEnabled(WindowId::MainWindow));
    EXPECT_TRUE(user.IsWindowEnabled(WindowId::InfoWindow));
    // Five inputs: only the click on the modal window's own back button gets through. InputEvents
    // = 2 counts that click and the TextChanged from typing "2" before the modal window opened.
    user.DoubleClick(kModelLabel);
    user.TypeText(kQuantityBox, "5");
    user.SelectItem(kList, 1);
    user.Click(kMemoryButton);
    user.Click(kBackButton);
    EXPECT_EQ(windows.GetText(kQuantityBox), "2");
    EXPECT_EQ(windows.GetCurrentItem(kList), -1);
    EXPECT_EQ(this->Count(kBackButton, EventKind::Clicked), 1);
    EXPECT_EQ(this->InputEvents(), 2);
    // The logic still works on the blocked window.
    windows.SetText(kQuantityBox, "6");
    EXPECT_EQ(windows.GetText(kQuantityBox), "6");

    windows.CloseWindow(WindowId::InfoWindow);
    EXPECT_TRUE(user.IsWindowEnabled(WindowId::MainWindow));
    // Closing the modal window gives back the main window's own states. The copy button stays
    // disabled as the logic set it, and the locked button stays disabled as its definition has it.
    EXPECT_TRUE(user.IsDisabled(kCopyButton));
    EXPECT_TRUE(user.IsDisabled(kLockedButton));
    EXPECT_FALSE(user.IsDisabled(kQuantityBox));
    user.Click(kCopyButton);
    user.Click(kLockedButton);
    user.DoubleClick(kModelLabel);
    user.TypeText(kQuantityBox, "5");
    user.SelectItem(kList, 1);
    EXPECT_EQ(this->Count(kCopyButton, EventKind::Clicked), 0);
    EXPECT_EQ(this->Count(kLockedButton, EventKind::Clicked), 0);
    EXPECT_EQ(this->Count(kModelLabel, EventKind::DoubleClicked), 1);
    // 2 = the "2" typed before the modal window plus the "5" typed after it. The "5" typed while
    // blocked raised nothing.
    EXPECT_EQ(this->Count(kQuantityBox, EventKind::TextChanged), 2);
    EXPECT_EQ(windows.GetText(kQuantityBox), "5");
    EXPECT_EQ(this->Count(kList, EventKind::CurrentItemChanged), 1);
}

TYPED_TEST(WindowSystemContract, ClosingTheModalWindowGivesBackADisabledWindowDisabled) {
    WindowSystem& windows = this->windows();
    // The main window is disabled by the logic before the modal window opens. Closing the modal
    // window must not enable it.
    windows.SetDisabled(kMainWindow, true);
    windows.OpenWindow(WindowId::InfoWindow, true);
    windows.CloseWindow(WindowId::InfoWindow);
    EXPECT_FALSE(this->user().IsWindowEnabled(WindowId::MainWindow));
    this->user().Click(kQuantityBox);
    this->user().Click(kCopyButton);
    EXPECT_EQ(this->InputEvents(), 0);

    // Only the logic's own SetDisabled enables it again.
    windows.SetDisabled(kMainWindow, false);
    EXPECT_TRUE(this->user().IsWindowEnabled(WindowId::MainWindow));
    this->user().Click(kCopyButton);
    EXPECT_EQ(this->Count(kCopyButton, EventKind::Clicked), 1);
}

TYPED_TEST(WindowSystemContract, AWindowOpenedUnderAModalWindowIsBlockedUntilItCloses) {
    WindowSystem& windows = this->windows();
    // The main window is reopened after the modal info window, so the block must also cover a
    // window opened while the modal window is up.
    windows.CloseWindow(WindowId::MainWindow);
    windows.OpenWindow(WindowId::InfoWindow, true);
    windows.OpenWindow(WindowId::MainWindow, false);
    EXPECT_FALSE(this->user().IsWindowEnabled(WindowId::MainWindow));
    this->user().Click(kCopyButton);
    EXPECT_EQ(this->Count(kCopyButton, EventKind::Clicked), 0);

    windows.CloseWindow(WindowId::InfoWindow);
    EXPECT_TRUE(this->user().IsWindowEnabled(WindowId::MainWindow));
    // A closed window reads as not enabled.
    EXPECT_FALSE(this->user().IsWindowEnabled(WindowId::InfoWindow));  // closed
    this->user().Click(kCopyButton);
    EXPECT_EQ(this->Count(kCopyButton, EventKind::Clicked), 1);
}

// ---- threads ----

TYPED_TEST(WindowSystemContract, AnEventHandlersCallsRunAtOnce) {
    WindowSystem& windows = this->windows();
    std::vector<std::string> seen;
    // Everything inside runs while the click's event is being raised. Each call must take effect
    // before it returns, not be put off until the handler ends.
    this->log().OnEvent([&](const ControlRef& control, EventKind event) {
        if (control != kCopyButton || event != EventKind::Clicked) return;
        windows.SetText(kQuantityBox, "7");
        seen.push_back("text " + windows.GetText(kQuantityBox));
        // The list was empty, so the inserted item is index 0, and GetItemCount in the routine
        // below reads 1.
        seen.push_back("item " + std::to_string(windows.InsertItem(kList)));
        // Called on the window thread, the routine runs straight away. That is why "routine 1"
        // comes before "created 1" in the expected list.
        windows.RunOnWindowThread(
            [&] { seen.push_back("routine " + std::to_string(windows.GetItemCount(kList))); });
        // Opening a window raises its Created event inside this handler.
        windows.OpenWindow(WindowId::InfoWindow, true);
        seen.push_back("created " + std::to_string(this->Count(kInfoWindow, EventKind::Created)));
        windows.CloseWindow(WindowId::InfoWindow);
    });

    this->user().Click(kCopyButton);

    EXPECT_EQ(seen, (std::vector<std::string>{"text 7", "item 0", "routine 1", "created 1"}));
    // The modal window opened and closed inside the handler leaves no block behind: the info
    // window is closed and the main window is enabled.
    EXPECT_FALSE(this->user().IsWindowOpen(WindowId::InfoWindow));
    EXPECT_TRUE(this->user().IsWindowEnabled(WindowId::MainWindow));
}

TYPED_TEST(WindowSystemContract, RunOnWindowThreadRunsThereAndAtOnceWhenCalledThere) {
    WindowSystem& windows = this->windows();
    std::thread::id windowThread;
    std::vector<std::string> steps;
    // This outer routine is called from the test's thread. windowThread records the thread it
    // actually ran on, for the comparisons below.
    windows.RunOnWindowThread([&] {
        windowThread = std::this_thread::get_id();
        steps.push_back(windows.IsWindowThread() ? "outer on the window thread" : "outer");
        // A nested call from the window thread runs inline. The expected order therefore puts the
        // inner step between the outer steps.
        windows.RunOnWindowThread([&] {
            const bool same = std::this_thread::get_id() == windowThread;
            steps.push_back(same ? "inner on the same thread" : "inner elsewhere");
        });
        steps.push_back("outer goes on");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"outer on the window thread",
                                               "inner on the same thread", "outer goes on"}));
    // The caller is on the window thread exactly when it is that thread.
    EXPECT_EQ(windows.IsWindowThread(), std::this_thread::get_id() == windowThread);

    // From a worker the routine is carried over, and the worker waits for it.
    std::thread::id worker;
    std::thread::id ranOn;
    bool workerIsWindowThread = true;
    bool ranBeforeReturning = false;
    // StartThread runs the worker on a thread of its own, so the worker is not the window thread.
    windows.StartThread([&] {
        worker = std::this_thread::get_id();
        workerIsWindowThread = windows.IsWindowThread();
        bool ran = false;
        // From a worker, the call carries the routine to the window thread and blocks until it has
        // run. ran is already set when RunOnWindowThread returns.
        windows.RunOnWindowThread([&] {
            ranOn = std::this_thread::get_id();
            ran = windows.IsWindowThread();
        });
        ranBeforeReturning = ran;
    });
    // WaitForWorkers must keep the window thread serving calls while it waits, since the worker
    // blocks until its routine has run there.
    ASSERT_TRUE(this->user().WaitForWorkers(kWorkerBound));
    EXPECT_NE(worker, windowThread);
    EXPECT_FALSE(workerIsWindowThread);
    EXPECT_EQ(ranOn, windowThread);
    EXPECT_TRUE(ranBeforeReturning);

    // Events are raised on the window thread.
    this->user().Click(kCopyButton);
    this->user().TypeText(kQuantityBox, "2");
    const auto events = this->log().Events();
    // 3 = the main window's Created event from the Desk constructor, plus the click, plus the one
    // TextChanged of a one-character typing.
    ASSERT_EQ(events.size(), 3u);
    for (const auto& event : events) EXPECT_EQ(event.thread, windowThread);
}

TYPED_TEST(WindowSystemContract, WorkersCallsAreCarriedOutOnTheWindowThreadOneAtATimeInOrder) {
    // 8 workers times 200 calls gives 1600 insertions, which is the size of the expected index
    // range below.
    constexpr int kWorkers = 8;
    constexpr int kCallsEach = 200;
    WindowSystem& windows = this->windows();
    std::thread::id windowThread;
    windows.RunOnWindowThread([&] { windowThread = std::this_thread::get_id(); });

    // Each worker appends only to its own vector, and the vectors are read only after
    // WaitForWorkers, so they need no lock.
    std::vector<std::vector<int>> indices(kWorkers);
    std::atomic<int> textsRight = 0;
    std::atomic<int> running = 0;
    std::atomic<int> mostRunning = 0;
    std::atomic<int> elsewhere = 0;
    for (int worker = 0; worker < kWorkers; ++worker) {
        // worker is captured by value, so each thread keeps its own number while the loop variable
        // moves on.
        windows.StartThread([&, worker] {
            const std::string mine = std::to_string(worker);
            std::vector<int>& own = indices[static_cast<std::size_t>(worker)];
            for (int call = 0; call < kCallsEach; ++call) {
                const int index = windows.InsertItem(kList);
                windows.SetItemText(kList, index, 0, mine);
                // The index is this worker's alone, so reading back its own text shows that the
                // write reached that item and was not overwritten by another worker's call.
                if (windows.GetItemText(kList, index, 0) == mine) ++textsRight;
                own.push_back(index);
                // running counts the routines inside this body at one moment. mostRunning keeps
                // the highest count seen, which stays at 1 only if no two routines ever overlap.
                windows.RunOnWindowThread([&] {
                    const int now = ++running;
                    int most = mostRunning.load();
                    // compare_exchange_weak reloads most when it fails. The loop ends once now is
                    // stored or a larger value is already there.
                    while (now > most && !mostRunning.compare_exchange_weak(most, now)) {
                    }
                    // Counts any routine that ran off the window thread. The test expects none.
                    if (std::this_thread::get_id() != windowThread) ++elsewhere;
                    --running;
                });
            }
        });
    }
    ASSERT_TRUE(this->user().WaitForWorkers(kWorkerBound));

    std::vector<int> all;
    for (int worker = 0; worker < kWorkers; ++worker) {
        const std::vector<int>& own = indices[static_cast<std::size_t>(worker)];
        // One worker's calls are carried out in the order it made them.
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end())) << "worker " << worker;
        all.insert(all.end(), own.begin(), own.end());
    }
    // Each insertion got an index of its own, and each text reached its item.
    std::sort(all.begin(), all.end());
    std::vector<int> expected(kWorkers * kCallsEach);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(all, expected);
    EXPECT_EQ(textsRight, kWorkers * kCallsEach);
    EXPECT_EQ(windows.GetItemCount(kList), kWorkers * kCallsEach);
    // No two routines ran at the same time.
    EXPECT_EQ(mostRunning, 1);
    EXPECT_EQ(elsewhere, 0);
}

TYPED_TEST(WindowSystemContract, AnExceptionOnTheWindowThreadReachesTheCaller) {
    WindowSystem& windows = this->windows();
    // Called from the test's thread, the routine's exception reaches this caller.
    EXPECT_THROW(windows.RunOnWindowThread([] { throw std::runtime_error("failed"); }),
                 std::runtime_error);
    std::atomic<bool> caughtByWorker = false;
    windows.StartThread([&] {
        try {
            // Called from a worker, the exception thrown on the window thread is carried back and
            // thrown again in the worker.
            windows.RunOnWindowThread([] { throw std::runtime_error("failed"); });
        } catch (const std::runtime_error&) {
            caughtByWorker = true;
        }
    });
    ASSERT_TRUE(this->user().WaitForWorkers(kWorkerBound));
    EXPECT_TRUE(caughtByWorker);
    // The window thread goes on working.
    EXPECT_EQ(windows.InsertItem(kList), 0);
}

TYPED_TEST(WindowSystemContract, StartedWorkersAreCountedUntilTheyEnd) {
    WindowSystem& windows = this->windows();
    std::promise<void> release;
    // Each worker gets its own copy of the shared future, so all three can wait on the one
    // promise.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> ended = 0;
    std::atomic<int> onWindowThread = 0;
    for (int i = 0; i < 3; ++i) {
        windows.StartThread([&, released] {
            if (windows.IsWindowThread()) ++onWindowThread;
            // All three workers are held here until the promise is set.
            released.wait();
            windows.InsertItem(kList);  // workers call into the window system as they end
            ++ended;
        });
    }
    // Counted from the start, before any of them need have run.
    EXPECT_FALSE(this->user().WaitForWorkers(0ms));
    // Releases all three. The wait below must then see every worker finish, including its
    // InsertItem call into the window system.
    release.set_value();
    EXPECT_TRUE(this->user().WaitForWorkers(kWorkerBound));
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(onWindowThread, 0);
    // One item per worker.
    EXPECT_EQ(windows.GetItemCount(kList), 3);
}

// ---- clipboard and dialogs ----

TYPED_TEST(WindowSystemContract, TheClipboardHoldsTheLastTextWhole) {
    WindowSystem& windows = this->windows();
    windows.SetClipboardText("第一\r\n");
    // The second text replaces the first. It is read back whole, including the double space and
    // the CR LF.
    windows.SetClipboardText("主  板：\r\n合计：1299.00");
    EXPECT_EQ(this->user().Clipboard(), "主  板：\r\n合计：1299.00");
    // Set from a worker, the text must replace the earlier one in the same way.
    windows.StartThread([&] { windows.SetClipboardText("电脑配置单\r\n"); });
    ASSERT_TRUE(this->user().WaitForWorkers(kWorkerBound));
    EXPECT_EQ(this->user().Clipboard(), "电脑配置单\r\n");
}

TYPED_TEST(WindowSystemContract, SaveDialogsTakeTheQueuedAnswersInOrder) {
    WindowSystem& windows = this->windows();
    TypeParam& user = this->user();
    SaveDialogSettings settings;
    settings.title = "请选择保存位置及路径";
    settings.filters = {{"文本文件(*.txt)", "*.txt"}, {"所有文件(*.*)", "*.*"}};
    settings.defaultExtension = "txt";
    settings.initialFolder = "/home/user";
    settings.proposedName = "电脑配置单";

    // Three answers queued in order: a path, a cancel (nullopt), and another path. Each dialog
    // takes the next one.
    user.QueueSaveDialogAnswer("/home/user/电脑配置单.txt");
    user.QueueSaveDialogAnswer(std::nullopt);
    user.QueueSaveDialogAnswer("/home/user/b.txt");
    EXPECT_EQ(windows.ShowSaveDialog(kDialog, settings), "/home/user/电脑配置单.txt");
    EXPECT_EQ(windows.ShowSaveDialog(kDialog, settings), std::nullopt);
    std::optional<std::string> fromWorker;
    // The third dialog, shown from a worker, takes the third answer.
    windows.StartThread([&] { fromWorker = windows.ShowSaveDialog(kDialog, settings); });
    ASSERT_TRUE(user.WaitForWorkers(kWorkerBound));
    EXPECT_EQ(fromWorker, "/home/user/b.txt");

    // The settings of the last dialog shown, the worker's, come back field by field as they were
    // passed in, including the order of the filters.
    const std::optional<SaveDialogSettings> shown = user.LastSaveDialogSettings();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, settings.title);
    ASSERT_EQ(shown->filters.size(), 2u);
    EXPECT_EQ(shown->filters[0].description, "文本文件(*.txt)");
    EXPECT_EQ(shown->filters[0].pattern, "*.txt");
    EXPECT_EQ(shown->filters[1].description, "所有文件(*.*)");
    EXPECT_EQ(shown->filters[1].pattern, "*.*");
    EXPECT_EQ(shown->defaultExtension, "txt");
    EXPECT_EQ(shown->initialFolder, "/home/user");
    EXPECT_EQ(shown->proposedName, "电脑配置单");
}

TYPED_TEST(WindowSystemContract, MessageBoxesAreRecordedAndTakeTheQueuedAnswers) {
    WindowSystem& windows = this->windows();
    TypeParam& user = this->user();
    user.QueueMessageBoxAnswer();
    user.QueueMessageBoxAnswer();
    // Each box shown takes one queued answer: 2, then 1, then 0.
    EXPECT_EQ(user.QueuedMessageBoxAnswers(), 2);
    windows.ShowMessageBox("复制成功，可将清单粘贴到记事本。", "复制成功");
    EXPECT_EQ(user.QueuedMessageBoxAnswers(), 1);
    // Called with the message only, from a worker. Its recorded title is the default one.
    windows.StartThread(
        [&] { windows.ShowMessageBox("文件保存失败,请检查是否对目标磁盘的写权限!"); });
    ASSERT_TRUE(user.WaitForWorkers(kWorkerBound));
    EXPECT_EQ(user.QueuedMessageBoxAnswers(), 0);
    // Without a title of its caller's, a message box carries the default one.
    const std::vector<RecordedMessageBox> expected = {
        {"复制成功，可将清单粘贴到记事本。", "复制成功"},
        {"文件保存失败,请检查是否对目标磁盘的写权限!", "信息："},
    };
    // Both boxes are recorded in the order they were shown, each with its message and title.
    EXPECT_EQ(user.MessageBoxes(), expected);
}

TYPED_TEST(WindowSystemContract, AKeyWithoutAFaceClicksWhileItsWindowTakesInput) {
    // The key has no face to point at, so Click presses it for the user.
    this->user().Click(kSaveKey);
    EXPECT_EQ(this->Count(kSaveKey, EventKind::Clicked), 1);
    // Wherever the focus is in the window.
    this->user().Click(kQuantityBox);
    this->user().Click(kSaveKey);
    EXPECT_EQ(this->Count(kSaveKey, EventKind::Clicked), 2);
    // Not while a modal window blocks its window.
    this->windows().OpenWindow(WindowId::InfoWindow, true);
    this->user().Click(kSaveKey);
    EXPECT_EQ(this->Count(kSaveKey, EventKind::Clicked), 2);
    // Closing the modal window lets the key work again.
    this->windows().CloseWindow(WindowId::InfoWindow);
    this->user().Click(kSaveKey);
    EXPECT_EQ(this->Count(kSaveKey, EventKind::Clicked), 3);
}

TYPED_TEST(WindowSystemContract, TheLogicsChoiceOfItemRaisesNothingAndTheNextPickIsReported) {
    WindowSystem& windows = this->windows();
    windows.SetListRows(kPlainList, {{"甲"}, {"乙"}, {"丙"}}, true);
    windows.SetListRows(kList, {{"1", "甲"}, {"2", "乙"}, {"3", "丙"}}, true);
    // The logic's choice of item raises no event.
    windows.SetCurrentItem(kList, 1);
    EXPECT_EQ(windows.GetCurrentItem(kList), 1);
    EXPECT_EQ(this->Count(kList, EventKind::CurrentItemChanged), 0);
    // An index past the three items leaves no current item, rather than leaving item 1 current.
    windows.SetCurrentItem(kList, 7);  // out of range: no item
    EXPECT_EQ(windows.GetCurrentItem(kList), -1);
    windows.SetCurrentItem(kList, 2);
    // Item 2 is current, so picking item 0 is a change and raises the one event.
    this->user().SelectItem(kList, 0);
    EXPECT_EQ(windows.GetCurrentItem(kList), 0);
    EXPECT_EQ(this->Count(kList, EventKind::CurrentItemChanged), 1);
}

TYPED_TEST(WindowSystemContract, TheOpenDialogTakesTheQueuedAnswers) {
    WindowSystem& windows = this->windows();
    TypeParam& user = this->user();
    // The open dialog takes the same settings type as the save dialog, here with no proposed name.
    const SaveDialogSettings settings{.title = "导入报价单",
                                      .filters = {{"报价单文件(*.quote.json)", "*.quote.json"}},
                                      .defaultExtension = "json",
                                      .initialFolder = "/tmp",
                                      .proposedName = ""};
    // Two answers, a path and then a cancel, taken in order by the next two open dialogs.
    user.QueueOpenDialogAnswer(std::string("/tmp/甲.quote.json"));
    user.QueueOpenDialogAnswer(std::nullopt);
    EXPECT_EQ(windows.ShowOpenDialog(kDialog, settings),
              std::optional<std::string>("/tmp/甲.quote.json"));
    EXPECT_EQ(windows.ShowOpenDialog(kDialog, settings), std::nullopt);
    // Only a file dialog shows one.
    user.QueueOpenDialogAnswer(std::string("/tmp/乙.quote.json"));
    // ShowOpenDialog on a list returns nullopt, even with an answer queued.
    EXPECT_EQ(windows.ShowOpenDialog(kList, settings), std::nullopt);
}

TYPED_TEST(WindowSystemContract, QuestionsTakeTheUsersAnswersInTurnAndAreRecorded) {
    WindowSystem& windows = this->windows();
    TypeParam& user = this->user();
    // true then false: the direct question takes the first answer and the worker's question takes
    // the second.
    user.QueueQuestionAnswer(true);
    user.QueueQuestionAnswer(false);
    EXPECT_TRUE(windows.AskToContinue("仍要打印？", "装机检查"));
    bool second = true;
    windows.StartThread([&] { second = windows.AskToContinue("仍要存为PDF？", "装机检查"); });
    ASSERT_TRUE(user.WaitForWorkers(kWorkerBound));
    EXPECT_FALSE(second);
    // Questions are recorded in the same record as message boxes, with their titles.
    const std::vector<RecordedMessageBox> expected = {{"仍要打印？", "装机检查"},
                                                      {"仍要存为PDF？", "装机检查"}};
    EXPECT_EQ(user.MessageBoxes(), expected);
    // A question answers nothing queued for a message box, and the other way round.
    user.QueueMessageBoxAnswer();
    user.QueueQuestionAnswer(true);
    windows.ShowMessageBox("复制成功，可将清单粘贴到记事本。", "复制成功");
    EXPECT_EQ(user.QueuedMessageBoxAnswers(), 0);
    EXPECT_TRUE(windows.AskToContinue("仍要复制？", "装机检查"));
}

}  // namespace
}  // namespace quotexa::contract
