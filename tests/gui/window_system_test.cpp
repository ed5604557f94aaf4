// The Qt window system's operations and events on the real main window, with
// every event recorded and routed nowhere else.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <numeric>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gui/qt_main_window.h"
#include "gui/user_input.h"
#include "qt/browser_box.h"
#include "qt/picture_label.h"
#include "qt/status_bar.h"
#include "support/large_photo.h"

namespace quotexa::gui_test {
namespace {

// Index of the memory page in the main window's tab control; the fixture enables it and clicks its
// tab so the memory list is on show.
constexpr int kMemoryPage = 5;

class WindowSystemTest : public ::testing::Test {
protected:
    // The steps run in the constructor body, after every member below has been set up. Each test
    // therefore starts with three items in the memory list: index 0 holds "399.00", 1 holds
    // "129.00" and 2 holds "299.00". No item is current yet.
    WindowSystemTest() {
        // The memory page, unlocked and on show, with three products listed.
        windows.SetPageDisabled(MainControl(main_window::kTabControl), kMemoryPage, false);
        // A real click on the tab is used, not a call, so that the page's controls become visible;
        // the selection cases assert this before they click items.
        ClickTab(main.Get<TabControl>(main_window::kTabControl), kMemoryPage);
        for (const char* price : {"399.00", "129.00", "299.00"}) {
            // InsertItem returns the new item's index, which at once receives the column-0 text.
            // The rows are therefore numbered in the order of the braced list.
            windows.SetItemText(list, windows.InsertItem(list), 0, price);
        }
    }

    // Counts how many CurrentItemChanged events the recording log holds for the memory list. Every
    // selection case compares this count against its expected value.
    int Picks() { return main.log().Count(list, EventKind::CurrentItemChanged); }

    // Members are set up in the order they are declared, so main must come first: windows, list
    // and view are all read from it. With RecordedOnly the events go into main.log() and nowhere
    // else.
    QtMainWindow main{GuiTestVendor(), QtMainWindow::Events::RecordedOnly};
    QtWindowSystem& windows = main.windows();
    const ControlRef list = MainControl("内存列表框");
    // The widget behind the list, which the selection cases click and send keys to directly.
    ListView* view = main.Get<ListView>("内存列表框");
};

// ---- CurrentItemChanged ----

struct SelectionCase {
    // Used both as the test's name suffix and by PrintTo, so it must hold only letters and digits.
    const char* name;
    // Acts as the user on the prepared memory list. It receives the window system, the list's
    // widget and the list's reference, and some cases use only the widget.
    std::function<void(QtWindowSystem&, ListView*, const ControlRef&)> steps;
    // Number of CurrentItemChanged events the steps should leave in the log for the memory list.
    int expectedEvents;
    // Index that GetCurrentItem should return after the steps, where -1 means no item is current.
    int expectedCurrent;
};

// Lets gtest print a case by its name rather than by its raw bytes when a parameterised test
// fails.
void PrintTo(const SelectionCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class CurrentItemChangedTest : public WindowSystemTest,
                               public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(CurrentItemChangedTest, ReportedOnlyWhenTheUserMovesTheFocusToAnotherItem) {
    ASSERT_TRUE(view->isVisible());
    // The steps run after the visibility check, so a failing ASSERT inside a lambda only ends the
    // lambda itself. The two EXPECTs below still run afterwards.
    GetParam().steps(windows, view, list);
    EXPECT_EQ(Picks(), GetParam().expectedEvents);
    EXPECT_EQ(windows.GetCurrentItem(list), GetParam().expectedCurrent);
}

// Each case is named after its name field. For FirstPick, one click on item 1 gives one event and
// leaves item 1 current.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentItemChangedTest,
    ::testing::Values(
        SelectionCase{"FirstPick", [](auto&, auto* view, auto&) { ClickItem(view, 1); }, 1, 1},
        SelectionCase{"SameItemTwice",
                      [](auto&, auto* view, auto&) {
                          // Clicking the item that is already current reports nothing more, so the
                          // count stays at one.
                          ClickItem(view, 1);
                          ClickItem(view, 1);
                      },
                      1, 1},
        SelectionCase{"AnotherItemAndBack",
                      [](auto&, auto* view, auto&) {
                          // Every move to a different item counts, including the move back to an
                          // item picked before: 1 to 2 to 1 gives three events.
                          ClickItem(view, 1);
                          ClickItem(view, 2);
                          ClickItem(view, 1);
                      },
                      3, 1},
        SelectionCase{"ArrowKey",
                      [](auto&, auto* view, auto&) {
                          // The click makes item 0 current, which is one event. The Down key then
                          // moves to item 1, which is a second event.
                          ClickItem(view, 0);
                          QTest::keyClick(view, Qt::Key_Down);
                      },
                      2, 1},
        // Qt would give the first item the focus as the list gets the
        // keyboard focus; then a click on that item would report nothing.
        SelectionCase{"KeyboardFocusThenFirstItem",
                      [](auto&, auto* view, auto&) {
                          view->setFocus(Qt::TabFocusReason);
                          // Delivers the focus-in before the click, so the click meets the list
                          // already holding the keyboard focus.
                          QApplication::processEvents();
                          ClickItem(view, 0);
                      },
                      1, 0},
        SelectionCase{"KeyboardFocusAlone",
                      [](auto&, auto* view, auto&) {
                          // Taking the keyboard focus alone makes no item current and reports
                          // nothing.
                          view->setFocus(Qt::TabFocusReason);
                          QApplication::processEvents();
                      },
                      0, -1},
        // A click beside the items clears the selection but not the focus.
        SelectionCase{"EmptyAreaThenTheFocusedItem",
                      [](auto&, auto* view, auto&) {
                          ClickItem(view, 1);
                          // A point five pixels inside the viewport's bottom-left corner lies
                          // below the three rows. After the click, item 1 is still focused, so
                          // clicking it again adds no event and the count stays at one.
                          Click(view->viewport(), {5, view->viewport()->height() - 5});
                          ASSERT_EQ(view->CurrentItem(), -1);
                          ClickItem(view, 1);
                      },
                      1, 1},
        SelectionCase{"DisabledList",
                      [](auto& windows, auto* view, auto& list) {
                          // While disabled, the list takes no click: there are no events and no
                          // current item.
                          windows.SetDisabled(list, true);
                          ClickItem(view, 1);
                      },
                      0, -1},
        SelectionCase{"ReenabledList",
                      [](auto& windows, auto* view, auto& list) {
                          // Item 1 becomes current, which is one event. The click on item 2 while
                          // disabled changes nothing, and after re-enabling, item 1 is still
                          // current, so clicking it adds nothing.
                          ClickItem(view, 1);
                          windows.SetDisabled(list, true);
                          ClickItem(view, 2);
                          windows.SetDisabled(list, false);
                          ClickItem(view, 1);
                      },
                      1, 1},
        SelectionCase{"DeleteAllItemsReportsNone",
                      [](auto& windows, auto* view, auto& list) {
                          ClickItem(view, 0);
                          // Deleting every item clears the current item without reporting an
                          // event, so the count stays at one from the click.
                          windows.DeleteAllItems(list);
                      },
                      1, -1},
        SelectionCase{"FirstItemAgainAfterDeleteAllItems",
                      [](auto& windows, auto* view, auto& list) {
                          ClickItem(view, 0);
                          windows.DeleteAllItems(list);
                          // After the list is emptied and refilled, a click on index 0 counts as a
                          // new pick, even though index 0 was current before the delete.
                          windows.InsertItem(list);
                          ClickItem(view, 0);
                      },
                      2, 0},
        // A drag over the items moves nothing beyond what its press did:
        // letting go on another item picks nothing either.
        SelectionCase{"DragOverTheItems",
                      [](auto& windows, auto* view, auto& list) {
                          // Two more rows give items 3 and 4, so the drag can cross five rows.
                          // Only the press on item 0 counts, leaving one event and item 0 current.
                          windows.SetItemText(list, windows.InsertItem(list), 0, "199.00");
                          windows.SetItemText(list, windows.InsertItem(list), 0, "259.00");
                          DragOverItems(view, {0, 1, 2, 3, 4});
                      },
                      1, 0},
        SelectionCase{"DragAwayAndBack",
                      [](auto&, auto* view, auto&) {
                          // Leaving item 0 and coming back changes nothing beyond the press, which
                          // gives one event and item 0 current.
                          DragOverItems(view, {0, 1, 2, 1, 0});
                      },
                      1, 0},
        SelectionCase{"DragFromTheFocusedItem",
                      [](auto&, auto* view, auto&) {
                          // Item 2 becomes current, which is one event. The drag then starts on
                          // item 2, which is already current, so its press adds nothing.
                          ClickItem(view, 2);
                          DragOverItems(view, {2, 1, 0});
                      },
                      1, 2},
        SelectionCase{"DragFromAnotherItem",
                      [](auto&, auto* view, auto&) {
                          // Item 0 becomes current, which is one event. The press on item 2 is a
                          // second pick, and the release on item 1 picks nothing.
                          ClickItem(view, 0);
                          DragOverItems(view, {2, 1});
                      },
                      2, 2},
        SelectionCase{"DragFromTheEmptyAreaOntoAnItem",
                      [](auto&, auto* view, auto&) {
                          // A press on the empty area (-1) followed by a drag onto items picks
                          // nothing at all.
                          DragOverItems(view, {-1, 2, 1});
                      },
                      0, -1},
        SelectionCase{"ArrowKeyAfterADrag",
                      [](auto&, auto* view, auto&) {
                          // The press on item 0 picks it, which is one event. After the drag, Down
                          // moves from item 0 to item 1, which is a second event.
                          DragOverItems(view, {0, 1, 2});
                          QTest::keyClick(view, Qt::Key_Down);
                      },
                      2, 1},
        SelectionCase{"WindowBlockedByModalWindow",
                      [](auto& windows, auto* view, auto&) {
                          // While the modal window is open, the main window's list takes no click.
                          // After closing, there are no events and no current item.
                          windows.OpenWindow(WindowId::InfoWindow, true);
                          ClickItem(view, 1);
                          windows.CloseWindow(WindowId::InfoWindow);
                      },
                      0, -1}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(WindowSystemTest, HandlerFindsThePickedItemSelected) {
    std::vector<std::string> seen;
    // The handler reads the current item's text when the event arrives. The expected texts show
    // that the new current item is already set when the handler runs.
    main.log().OnEvent([&](const ControlRef& control, EventKind event) {
        if (control != list || event != EventKind::CurrentItemChanged) return;
        seen.push_back(windows.GetItemText(list, windows.GetCurrentItem(list), 0));
    });
    // Item 2 holds "299.00". The Up key then moves to item 1, which holds "129.00".
    ClickItem(view, 2);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(seen, (std::vector<std::string>{"299.00", "129.00"}));
}

TEST_F(WindowSystemTest, ListItemsAndTheirTexts) {
    const ControlRef products = MainControl("主板列表框");  // six columns, the last three hidden
    // The list starts with no items, so no item is current. Reading row -1 gives an empty string.
    EXPECT_EQ(windows.GetCurrentItem(products), -1);
    EXPECT_EQ(windows.GetItemText(products, -1, 0), "");
    // InsertItem appends, so it returns 0 and then 1 on an empty list.
    EXPECT_EQ(windows.InsertItem(products), 0);
    EXPECT_EQ(windows.InsertItem(products), 1);
    windows.SetItemText(products, 1, 0, "899.00");
    windows.SetItemText(products, 1, 5, "a");
    // Column 6 lies beyond the six columns (0 to 5), and item 2 does not exist. Both writes are
    // ignored, as the reads below show.
    windows.SetItemText(products, 1, 6, "no such column");
    windows.SetItemText(products, 2, 0, "no such item");
    EXPECT_EQ(windows.GetItemText(products, 1, 0), "899.00");
    EXPECT_EQ(windows.GetItemText(products, 1, 5), "a");  // a hidden column holds its text
    EXPECT_EQ(windows.GetItemText(products, 1, 6), "");
    // A negative column reads as empty, in the same way as an out-of-range one.
    EXPECT_EQ(windows.GetItemText(products, 1, -1), "");
    EXPECT_EQ(windows.GetItemText(products, 2, 0), "");
    EXPECT_EQ(windows.GetItemCount(products), 2);
    // Items stay in insertion order, whatever their texts.
    EXPECT_EQ(windows.GetItemText(list, 0, 0), "399.00");
    EXPECT_EQ(windows.GetItemText(list, 1, 0), "129.00");
}

// A batch of rows replaces the items in one step; the columns stay as the
// layout has them, the zero-width ones hidden, and every row is as high as
// the others.
TEST_F(WindowSystemTest, ABatchOfRowsKeepsTheLayoutsColumns) {
    const ControlRef products = MainControl("主板列表框");  // six columns, the last three hidden
    auto* boards = main.Get<ListView>("主板列表框");
    // The widths are taken before the batch so they can be compared with the widths after it.
    const int priceWidth = boards->columnWidth(0);
    const int modelWidth = boards->columnWidth(1);
    // Forty identical rows, each with one cell for each of the six columns.
    const std::vector<std::vector<std::string>> rows(
        40, {"899.00", "B760M 重炮手", "三年", "b760.jpg", "有", "PCIe 4.0"});
    windows.SetListRows(products, rows, true);
    // The second call with the same rows must still leave 40 items, not 80, because each batch
    // replaces the items rather than appending to them.
    windows.SetListRows(products, rows, true);
    EXPECT_EQ(windows.GetItemCount(products), 40);
    EXPECT_EQ(windows.GetItemText(products, 39, 1), "B760M 重炮手");
    EXPECT_EQ(windows.GetItemText(products, 39, 5), "PCIe 4.0");
    for (int column = 0; column < boards->model()->columnCount(); ++column) {
        // Only columns 0 to 2 stay visible, and every column from 3 on is hidden.
        EXPECT_EQ(boards->isColumnHidden(column), column >= 3) << column;
    }
    EXPECT_EQ(boards->columnWidth(0), priceWidth);
    EXPECT_EQ(boards->columnWidth(1), modelWidth);
    EXPECT_EQ(boards->rowHeight(39), boards->rowHeight(0));
    // Reading the cell straight from the model checks that the UTF-8 text reaches Qt as the same
    // characters.
    EXPECT_EQ(boards->model()->index(39, 1).data().toString(), QString::fromUtf8("B760M 重炮手"));
}

// ---- other events ----

TEST_F(WindowSystemTest, TypingReportsTextChangedButSetTextDoesNot) {
    const ControlRef quantity = MainControl("内存数量");
    auto* box = main.Get<QLineEdit>("内存数量");
    std::string seen;
    main.log().OnEvent([&](const ControlRef& control, EventKind event) {
        // The handler copies the box's text at the moment of the event, so it shows what the box
        // held when the event was reported.
        if (control == quantity && event == EventKind::TextChanged) seen = windows.GetText(control);
    });
    // A text set by the logic reports no TextChanged, so the count below is zero.
    windows.SetText(quantity, "2");
    EXPECT_EQ(main.log().Count(quantity, EventKind::TextChanged), 0);
    // A full-width digit checks that typed text comes back intact as UTF-8. The test expects at
    // least one event rather than exactly one.
    TypeOver(box, "３");
    EXPECT_EQ(windows.GetText(quantity), "３");
    EXPECT_GE(main.log().Count(quantity, EventKind::TextChanged), 1);
    EXPECT_EQ(seen, "３");  // the handler finds the typed text in the box

    // A read-only box and a disabled one take no typing.
    TypeOver(main.Get<QWidget>("平台说明框"), "x");
    EXPECT_EQ(windows.GetText(MainControl("平台说明框")), "");
    // The earlier count is taken after the box is disabled, so the click and the typing must add
    // no events to it.
    windows.SetDisabled(quantity, true);
    const int before = main.log().Count(quantity, EventKind::TextChanged);
    Click(box);
    TypeOver(box, "5");
    EXPECT_EQ(main.log().Count(quantity, EventKind::TextChanged), before);
}

TEST_F(WindowSystemTest, ClicksAndDoubleClicksReachOnlyEnabledControls) {
    const ControlRef copy = MainControl("复制渠道价");
    const ControlRef model = MainControl("主板型号");
    // One click while enabled, then one while disabled, leaves a count of exactly 1.
    Click(main.Get<QWidget>("复制渠道价"));
    windows.SetDisabled(copy, true);
    Click(main.Get<QWidget>("复制渠道价"));
    EXPECT_EQ(main.log().Count(copy, EventKind::Clicked), 1);
    windows.SetDisabled(copy, false);
    Click(main.Get<QWidget>("复制渠道价"));
    EXPECT_EQ(main.log().Count(copy, EventKind::Clicked), 2);

    // A single click on this control reports no DoubleClicked event; only the real double click
    // below does.
    Click(main.Get<QWidget>("主板型号"));
    EXPECT_EQ(main.log().Count(model, EventKind::DoubleClicked), 0);
    DoubleClick(main.Get<QWidget>("主板型号"));
    EXPECT_EQ(main.log().Count(model, EventKind::DoubleClicked), 1);
}

// ---- pictures, browser, status bar, pages ----

std::string PngBytes(QSize size, QColor colour) {
    // Encodes a solid-coloured image as PNG in memory. The bytes are binary and may hold zeros, so
    // the string is built with an explicit length rather than from a C string.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

TEST_F(WindowSystemTest, PictureIsDecodedAndScaledToFitKeepingItsShape) {
    const ControlRef label = MainControl("标签5");  // the memory page's picture
    auto* picture = main.Get<PictureLabel>("标签5");
    ASSERT_NE(picture, nullptr);
    windows.SetPicture(label, PngBytes({40, 20}, Qt::red));
    // A 40 by 20 picture in a 188 by 188 content area scales by 4.7, which gives 188 by 94. The
    // centred band then starts at row 1 + (188 - 94) / 2 = 48 and ends before row 142.
    ASSERT_FALSE(picture->Picture().isNull());
    // 190 x 190 with a one-pixel border: the picture is kept as it is shown,
    // filling the width and a centred band of half the height.
    EXPECT_EQ(picture->Picture().size(), QSize(188, 94));

    const QImage shown = picture->grab().toImage();
    // Points (95, 95) and (5, 60) fall inside the red band. Rows 20 and 170 fall above and below
    // it.
    EXPECT_EQ(QColor(shown.pixel(95, 95)), QColor(Qt::red));
    EXPECT_EQ(QColor(shown.pixel(5, 60)), QColor(Qt::red));
    EXPECT_NE(QColor(shown.pixel(95, 20)), QColor(Qt::red));
    EXPECT_NE(QColor(shown.pixel(95, 170)), QColor(Qt::red));

    // Bytes that do not decode as a picture leave the label with no picture at all.
    windows.SetPicture(label, "\x89PNG but no picture");
    EXPECT_TRUE(picture->Picture().isNull());
    windows.SetPicture(label, PngBytes({8, 8}, Qt::blue));
    // Empty bytes clear a picture that was set before, and the label's text stays empty.
    windows.SetPicture(label, "");
    EXPECT_TRUE(picture->Picture().isNull());
    EXPECT_EQ(windows.GetText(label), "");
}

// Six labels hold six such photos at once: each keeps only what it shows.
TEST_F(WindowSystemTest, LargePhotosAreKeptAtTheSizeTheyAreShown) {
    // The expected sizes below assume this photo is 6000 by 4000 pixels.
    const std::string photo = test_support::LargeJpegBytes();
    const std::vector<const char*> labels = {"标签1", "标签2", "标签3", "标签4", "标签5", "标签6"};
    // All six labels get the photo, including those on pages that are not on show.
    for (const char* name : labels) windows.SetPicture(MainControl(name), photo);

    for (const char* name : labels) {
        SCOPED_TRACE(name);
        auto* label = main.Get<PictureLabel>(name);
        ASSERT_NE(label, nullptr);
        const QPixmap& kept = label->Picture();
        ASSERT_FALSE(kept.isNull());
        const double density = label->devicePixelRatioF();
        // The area is measured in device pixels, so the kept picture is limited by what the screen
        // can actually show.
        const QSize area = label->contentsRect().size() * density;
        EXPECT_LE(kept.width(), area.width());
        EXPECT_LE(kept.height(), area.height());
        // Following QSize::scaled, at density 1 in a 188 by 188 area the width 188 gives a height
        // of 188 * 4000 / 6000, which rounds down to 125.
        EXPECT_EQ(kept.size(), QSize(6000, 4000).scaled(area, Qt::KeepAspectRatio));
        // The kept pixmap carries the label's pixel ratio, so it is drawn at the label's logical
        // size.
        EXPECT_EQ(kept.devicePixelRatio(), density);
    }

    // The memory page's label is on show: the kept picture is drawn as it is,
    // in a centred band across the whole width.
    auto* shownLabel = main.Get<PictureLabel>("标签5");
    ASSERT_TRUE(shownLabel->isVisible());
    // The numbers that follow are in device pixels and hold only at a ratio of 1.
    ASSERT_EQ(shownLabel->devicePixelRatioF(), 1.0);
    const QImage kept = shownLabel->Picture().toImage();
    ASSERT_EQ(kept.size(), QSize(188, 125));
    const QImage shown = shownLabel->grab().toImage();
    // The one-pixel border plus half of the 63 spare rows gives 1 + 31 = 32.
    const int top = 1 + (188 - 125) / 2;
    for (const QPoint at :
         {QPoint(0, 0), QPoint(187, 0), QPoint(94, 62), QPoint(0, 124), QPoint(187, 124)}) {
        // Each corner and the centre of the kept picture appear one pixel right of the border and
        // top rows lower, drawn without any further scaling.
        EXPECT_EQ(QColor(shown.pixel(at + QPoint(1, top))), QColor(kept.pixel(at))) << at.x();
    }
    // Row 31, just above the band, has the background colour of row 10. Row 157, just below the
    // band, matches row 180.
    EXPECT_EQ(QColor(shown.pixel(95, top - 1)), QColor(shown.pixel(95, 10)));
    EXPECT_EQ(QColor(shown.pixel(95, top + 125)), QColor(shown.pixel(95, 180)));

    // Should a label change size, its picture follows from what it kept.
    shownLabel->resize(100, 100);
    // A 100 by 100 label has a 98 by 98 content area, in which 6000 by 4000 becomes 98 by 65 (98 *
    // 4000 / 6000 rounded down).
    EXPECT_EQ(shownLabel->Picture().size(), QSize(98, 65));

    // Only the first 64 bytes of the photo do not decode, so the label loses its picture. The
    // empty bytes clear the sixth label.
    windows.SetPicture(MainControl("标签5"), photo.substr(0, 64));  // a photo cut short
    windows.SetPicture(MainControl("标签6"), "");
    EXPECT_TRUE(shownLabel->Picture().isNull());
    EXPECT_TRUE(main.Get<PictureLabel>("标签6")->Picture().isNull());
}

TEST_F(WindowSystemTest, BrowserStatusBarAndPagesOutOfRange) {
    auto* browser = main.Get<BrowserBox>("超文本浏览框1");
    // The box starts at the address that its layout gives it.
    EXPECT_EQ(browser->Address(), "http://127.0.0.1:9/zov_001.htm");
    windows.SetBrowserAddress(MainControl("超文本浏览框1"), "http://127.0.0.1:9/zov_tz.htm");
    // Address changes as soon as the call returns. The view itself may take up to ten seconds to
    // load the address.
    EXPECT_EQ(browser->Address(), "http://127.0.0.1:9/zov_tz.htm");
    EXPECT_TRUE(WaitUntil(
        [&] {
            return browser->View() != nullptr &&
                   browser->View()->url() == QUrl("http://127.0.0.1:9/zov_tz.htm");
        },
        10s));

    const ControlRef status = MainControl("状态条");
    auto* bar = main.Get<StatusBar>("状态条");
    windows.SetStatusText(status, 0, "欢迎使用");
    windows.SetStatusText(status, 1, "第二部分");
    // Parts 1 and -1 are ignored, and only part 0 takes text.
    windows.SetStatusText(status, -1, "负数");
    EXPECT_EQ(bar->PartText(0), "欢迎使用");
    EXPECT_EQ(bar->PartText(1), "");

    auto* tabs = main.Get<TabControl>(main_window::kTabControl);
    // The tab control has 14 pages, numbered 0 to 13, so the indices 14 and -1 change nothing.
    // Page 6, which the fixture never enabled, stays disabled.
    windows.SetPageDisabled(MainControl(main_window::kTabControl), 14, false);
    windows.SetPageDisabled(MainControl(main_window::kTabControl), -1, false);
    EXPECT_EQ(tabs->count(), 14);
    EXPECT_FALSE(tabs->IsPageEnabled(6));
}

// ---- missing controls ----

struct MissingControlCase {
    // Used for the test's name and by PrintTo.
    const char* name;
    // A reference that no live control matches.
    ControlRef control;
};

void PrintTo(const MissingControlCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// The web view comes a moment after the box shows (the engine's start stays
// off the window's way), and then opens the address asked for last.
TEST_F(WindowSystemTest, ABrowserBoxMakesItsViewAfterShowingAndOpensTheLastAddress) {
    // The information window opens as a modal window, and its browser box is on show at once.
    windows.OpenWindow(WindowId::InfoWindow, true);
    const ControlRef browser = InfoControl("超文本浏览框1");
    auto* box = main.Get<BrowserBox>("超文本浏览框1", WindowId::InfoWindow);
    ASSERT_TRUE(box->isVisible());
    // The view does not exist yet, even though the box is visible.
    EXPECT_EQ(box->View(), nullptr);
    windows.SetBrowserAddress(browser, "http://127.0.0.1:9/zov_yh.htm");
    // Both addresses are set before the view exists, and the box keeps only the last one.
    windows.SetBrowserAddress(browser, "http://127.0.0.1:9/zov_lx.htm");
    EXPECT_EQ(box->Address(), "http://127.0.0.1:9/zov_lx.htm");
    ASSERT_TRUE(WaitUntil([&] { return box->View() != nullptr; }, 10s));
    // Once made, the view fills the whole box.
    EXPECT_EQ(box->View()->geometry(), box->rect());
    EXPECT_TRUE(WaitUntil(
        [&] { return box->View()->url() == QUrl("http://127.0.0.1:9/zov_lx.htm"); }, 10s));
    // Closes the modal window that this test opened.
    windows.CloseWindow(WindowId::InfoWindow);
}

class MissingControlTest : public WindowSystemTest,
                           public ::testing::WithParamInterface<MissingControlCase> {};

TEST_P(MissingControlTest, OperationsDoNothingAndReadEmpty) {
    const ControlRef& control = GetParam().control;
    // Each of these writes must be ignored without throwing and without reporting anything.
    windows.SetText(control, "x");
    windows.SetPicture(control, "bytes");
    windows.SetBrowserAddress(control, "http://x/");
    windows.SetItemText(control, 0, 0, "x");
    windows.DeleteAllItems(control);
    windows.SetPageDisabled(control, 0, true);
    windows.SetStatusText(control, 0, "x");
    EXPECT_EQ(windows.InsertItem(control), -1);
    EXPECT_EQ(windows.GetText(control), "");
    EXPECT_EQ(windows.GetItemText(control, 0, 0), "");
    EXPECT_EQ(windows.GetItemCount(control), 0);
    EXPECT_EQ(windows.GetCurrentItem(control), -1);
    // No file dialog control means no answer is given.
    EXPECT_FALSE(windows.ShowSaveDialog(control, {}).has_value());
    // Nothing was reported beyond the main window's Created.
    EXPECT_EQ(main.log().Events().size(), 1u);
}

// One reference names a control that the main window lacks. The other names a control of the
// information window, which is not open.
INSTANTIATE_TEST_SUITE_P(Cases, MissingControlTest,
                         ::testing::Values(MissingControlCase{"UnknownName", MainControl("没有")},
                                           MissingControlCase{"WindowNotOpen",
                                                              InfoControl("状态条")}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(WindowSystemTest, OperationsOnAControlOfAnotherKindChangeNothing) {
    const ControlRef button = MainControl("复制渠道价");
    // A button takes no items, so InsertItem returns -1 and its count reads zero.
    EXPECT_EQ(windows.InsertItem(button), -1);
    EXPECT_EQ(windows.GetItemCount(button), 0);
    windows.SetStatusText(button, 0, "x");
    windows.SetBrowserAddress(button, "http://x/");
    // A browser box takes no picture, and a list takes no page flags.
    windows.SetPicture(MainControl("超文本浏览框2"), "bytes");
    windows.SetPageDisabled(MainControl("内存列表框"), 0, true);
    // The button's text is still its caption, and the second browser box keeps the address from
    // its layout.
    EXPECT_EQ(windows.GetText(button), "复制渠道价");
    EXPECT_EQ(main.Get<BrowserBox>("超文本浏览框2")->Address(), "http://127.0.0.1:9/zov_zov.htm");
    // A save dialog needs the file dialog control: another one takes no answer.
    windows.Dialogs().QueueSaveDialogAnswer("/tmp/电脑配置单.txt");
    // The button is not a file dialog control, so the queued answer stays unused and no settings
    // are recorded. The real file dialog control below then receives that answer.
    EXPECT_FALSE(windows.ShowSaveDialog(button, {}).has_value());
    EXPECT_FALSE(windows.Dialogs().LastSaveDialogSettings().has_value());
    EXPECT_EQ(windows.ShowSaveDialog(MainControl("通用对话框1"), {}), "/tmp/电脑配置单.txt");
}

// ---- windows ----

TEST_F(WindowSystemTest, ReopenedWindowStartsFromItsDefinitionWithStoredFlags) {
    // The window's own reference, under which its Created events are counted.
    const ControlRef info = WindowRef(WindowId::InfoWindow);
    const ControlRef notices = InfoControl("最新通知");
    // On a closed window the flag is kept for the next opening.
    windows.SetDisabled(notices, true);
    // A control of a closed window has no widget, so the flag is written into the window's
    // definition.
    EXPECT_TRUE(windows.IsDisabledInDefinition(notices));

    windows.OpenWindow(WindowId::InfoWindow, false);
    // The second open finds the window already open, so Created is counted only once.
    windows.OpenWindow(WindowId::InfoWindow, false);  // already open: nothing happens
    EXPECT_EQ(main.log().Count(info, EventKind::Created), 1);
    EXPECT_FALSE(main.windows().Widget(notices)->isEnabled());
    // This status text must be gone after the window is reopened, because each opening starts from
    // the definition.
    windows.SetStatusText(InfoControl("状态条"), 0, "旧");
    // On the open window the flag takes effect at once, for this opening only.
    windows.SetDisabled(notices, false);
    // Enabling the open window's control changes the widget but not the stored flag, as the
    // disabled state after reopening shows.
    EXPECT_TRUE(main.windows().Widget(notices)->isEnabled());

    windows.CloseWindow(WindowId::InfoWindow);
    // Closing the window removes both the window and its widgets.
    EXPECT_EQ(windows.Window(WindowId::InfoWindow), nullptr);
    EXPECT_EQ(windows.Widget(notices), nullptr);
    windows.OpenWindow(WindowId::InfoWindow, false);
    EXPECT_EQ(main.log().Count(info, EventKind::Created), 2);
    EXPECT_EQ(main.Get<StatusBar>("状态条", WindowId::InfoWindow)->PartText(0), "");
    EXPECT_FALSE(main.windows().Widget(notices)->isEnabled());
    windows.CloseWindow(WindowId::InfoWindow);
}

TEST_F(WindowSystemTest, ModalWindowBlocksTheOthersAndClosingGivesBackTheirStates) {
    const ControlRef copy = MainControl("复制渠道价");
    const ControlRef save = MainControl("保存渠道价");
    // Disabled before the modal window opens, so its state after closing shows whether each
    // control gets its own state back.
    windows.SetDisabled(save, true);
    windows.OpenWindow(WindowId::InfoWindow, true);
    QtWindow* info = windows.Window(WindowId::InfoWindow);
    // The information window is Qt's active modal widget while it is open.
    EXPECT_EQ(QApplication::activeModalWidget(), info);

    Click(main.Get<QWidget>("复制渠道价"));
    DoubleClick(main.Get<QWidget>("主板型号"));
    // Controls on the modal window still take clicks, while the main window's controls do not.
    Click(main.Get<QWidget>("返回", WindowId::InfoWindow));
    EXPECT_EQ(main.log().Count(copy, EventKind::Clicked), 0);
    EXPECT_EQ(main.log().Count(MainControl("主板型号"), EventKind::DoubleClicked), 0);
    EXPECT_EQ(main.log().Count(InfoControl("返回"), EventKind::Clicked), 1);
    // The logic still works on the blocked window.
    windows.SetText(MainControl("内存数量"), "6");
    EXPECT_EQ(windows.GetText(MainControl("内存数量")), "6");

    windows.CloseWindow(WindowId::InfoWindow);
    // Once the window is closed there is no modal widget, and the main window's controls take
    // clicks again.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Click(main.Get<QWidget>("复制渠道价"));
    Click(main.Get<QWidget>("保存渠道价"));
    EXPECT_EQ(main.log().Count(copy, EventKind::Clicked), 1);
    EXPECT_EQ(main.log().Count(save, EventKind::Clicked), 0);  // its own state came back
}

// ---- threads ----

TEST_F(WindowSystemTest, EightWorkersCallingAtOnceAreServedOneAtATimeOnTheGuiThread) {
    // Eight workers each add 300 items, which makes 2400 in all. The list starts empty, so the
    // indices should cover 0 to 2399.
    constexpr int kWorkers = 8;
    constexpr int kItemsEach = 300;
    const ControlRef target = MainControl("键鼠列表框");
    // Each worker writes only to its own slot of these vectors, and the test reads them only after
    // every worker has ended.
    std::vector<std::vector<int>> indices(kWorkers);
    std::vector<std::thread::id> runOn(kWorkers);
    // Counted from every worker thread, which is why it is atomic.
    std::atomic<int> textsRight = 0;
    for (int worker = 0; worker < kWorkers; ++worker) {
        windows.StartThread([&, worker] {
            const std::string mine = std::to_string(worker);
            for (int i = 0; i < kItemsEach; ++i) {
                const int index = windows.InsertItem(target);
                windows.SetItemText(target, index, 0, mine);
                windows.SetText(MainControl("键鼠数量"), mine);
                // Reads back the item the worker has just written. Because every insertion gets an
                // index of its own, no other worker can write over it.
                if (windows.GetItemText(target, index, 0) == mine) ++textsRight;
                indices[static_cast<std::size_t>(worker)].push_back(index);
            }
            // The recorded id shows which thread runs the function. The test compares it with its
            // own thread, which is the one that runs the window system.
            windows.RunOnWindowThread(
                [&] { runOn[static_cast<std::size_t>(worker)] = std::this_thread::get_id(); });
        });
    }
    // Waits up to 60 seconds for all eight workers to end.
    ASSERT_TRUE(main.WaitForWorkers(60s));

    std::vector<int> all;
    for (int worker = 0; worker < kWorkers; ++worker) {
        const auto& mine = indices[static_cast<std::size_t>(worker)];
        // One worker's calls are carried out in the order it made them.
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end())) << worker;
        all.insert(all.end(), mine.begin(), mine.end());
        EXPECT_EQ(runOn[static_cast<std::size_t>(worker)], std::this_thread::get_id());
    }
    // The sorted union of all indices must be exactly 0 to 2399, so no index was given twice and
    // none was skipped.
    std::sort(all.begin(), all.end());
    std::vector<int> expected(kWorkers * kItemsEach);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(all, expected);
    EXPECT_EQ(textsRight, kWorkers * kItemsEach);
    EXPECT_EQ(windows.GetItemCount(target), kWorkers * kItemsEach);
}

TEST_F(WindowSystemTest, ExceptionOnTheGuiThreadReachesTheWorker) {
    std::atomic<bool> thrown = false;
    // The worker catches the exception that RunOnWindowThread rethrows to it from the GUI thread.
    windows.StartThread([&] {
        try {
            windows.RunOnWindowThread([] { throw std::runtime_error("failed"); });
        } catch (const std::runtime_error&) {
            thrown = true;
        }
    });
    ASSERT_TRUE(main.WaitForWorkers(10s));
    EXPECT_TRUE(thrown);
    // The list still holds the fixture's three items, so the next InsertItem returns index 3.
    EXPECT_EQ(windows.InsertItem(list), 3);  // the GUI thread goes on working
}

// A message box runs a loop of its own: workers are served meanwhile.
TEST_F(WindowSystemTest, WorkersAreServedWhileAMessageBoxWaitsForTheUser) {
    // Incremented by the worker thread and read by the test thread, which is why it is atomic.
    std::atomic<int> inserted = 0;
    bool boxSeen = false;
    // A zero timeout fires once control returns to an event loop. Here that is the loop that
    // ShowMessageBox runs while it waits, so the box is the active modal widget by then. If it is
    // not, boxSeen stays false and the check at the end fails.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        boxSeen = true;
        EXPECT_EQ(box->windowTitle(), "信息：");
        EXPECT_EQ(box->text(), "请稍候");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->parentWidget(), nullptr);
        // The worker starts while the box is up. Its 50 insertions can complete only if the box's
        // loop serves the worker's calls.
        windows.StartThread([&] {
            for (int i = 0; i < 50; ++i) {
                windows.InsertItem(list);
                ++inserted;
            }
        });
        // The box waits until the worker is through, then the user presses OK.
        auto* poll = new QTimer(box);
        QObject::connect(poll, &QTimer::timeout, box, [&, box] {
            if (windows.RunningWorkers() == 0) box->button(QMessageBox::Ok)->click();
        });
        poll->start(10);
        // Presses OK after 20 seconds in any case, so the test still ends if the worker never
        // finishes.
        QTimer::singleShot(20000, box, [box] { box->button(QMessageBox::Ok)->click(); });
    });
    // Returns only after OK has been pressed, so the checks below run once the box is closed.
    windows.ShowMessageBox("请稍候");
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(inserted, 50);
    // The dialogs record exactly this one box, with its text and its title.
    ASSERT_EQ(windows.Dialogs().MessageBoxes().size(), 1u);
    EXPECT_EQ(windows.Dialogs().MessageBoxes()[0], (RecordedMessageBox{"请稍候", "信息："}));
}

}  // namespace
}  // namespace quotexa::gui_test
