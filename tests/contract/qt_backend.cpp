/*
 * Plays the user and reads the screen on Qt widgets for the contract. Hands go through QTest
 * events and gui_test helpers to the widgets windows_ holds, after Reach has waited for the window
 * to show and chosen the control's page. Eyes read those widgets and the dialog queues kept by
 * windows_.Dialogs(). The copy in definitions_ tells which page a control is on and which controls
 * are keys. WaitForWorkers runs a local event loop, so this thread keeps handling events while the
 * test waits.
 */
#include "contract/qt_backend.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QKeySequence>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "gui/user_input.h"
#include "qt/browser_box.h"
#include "qt/list_view.h"
#include "qt/picture_label.h"
#include "qt/qt_text.h"
#include "qt/status_bar.h"
#include "qt/tab_control.h"

namespace quotexa::contract {

namespace {

const WindowDef* FindWindowDef(const std::vector<WindowDef>& windows, WindowId id) {
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [id](const WindowDef& window) { return window.id == id; });
    return found == windows.end() ? nullptr : &*found;
}

// One character typed on the keyboard, through the window system to the
// window's focus widget: refused there while a modal window blocks it.
void TypeCharacter(QWindow* window, QChar character) {
    // A character below 0x80 maps to its key code. Any other is sent with its code point as the
    // key, and the event text carries the character itself.
    const Qt::Key key = character.unicode() < 0x80
                            ? QTest::asciiToKey(static_cast<char>(character.unicode()))
                            : static_cast<Qt::Key>(character.unicode());
    QTest::sendKeyEvent(QTest::Click, window, key, QString(character), Qt::NoModifier);
}

}  // namespace

// Copies the definitions before the vector is moved on, so the back end keeps its own copy for
// looking up pages and keys.
QtBackend::QtBackend(std::vector<WindowDef> windows)
    : definitions_(windows), windows_(std::move(windows)) {}

// Returns null only when the window system has no widget for the control. Otherwise it returns the
// widget, after its window is exposed and, for a page control out of sight, after its page's tab
// is clicked.
QWidget* QtBackend::Reach(const ControlRef& control) {
    QWidget* widget = windows_.Widget(control);
    if (widget == nullptr) return nullptr;
    (void)QTest::qWaitForWindowExposed(widget->window());

    const WindowDef* window = FindWindowDef(definitions_, control.window);
    const ControlDef* def = window == nullptr ? nullptr : window->Find(control.name);
    // A control on the window itself, or one already visible, needs no page to be chosen.
    if (def == nullptr || def->page == ControlDef::kOnWindow || widget->isVisible()) return widget;
    const auto tabsDef =
        std::find_if(window->controls.begin(), window->controls.end(),
                     [](const ControlDef& c) { return c.kind == ControlKind::TabControl; });
    // Without a tab control the widget is returned as it stands.
    if (tabsDef == window->controls.end()) return widget;
    auto* tabs = dynamic_cast<TabControl*>(windows_.Widget({control.window, tabsDef->name}));
    // A hidden page has no tab to click; a disabled one ignores the click.
    if (tabs != nullptr && tabs->tabBar()->isTabVisible(def->page)) {
        gui_test::ClickTab(tabs, def->page);
    }
    return widget;
}

// ---- the user's hands ----

void QtBackend::Click(const ControlRef& control) {
    // A key without a face is pressed, through the window system to its window.
    const WindowDef* window = FindWindowDef(definitions_, control.window);
    const ControlDef* def = window == nullptr ? nullptr : window->Find(control.name);
    // A key is recognised from its definition, since it has no widget.
    if (def != nullptr && def->kind == ControlKind::Key) {
        QWidget* top = windows_.Window(control.window);
        // A key on a closed window, or one with no shortcut, takes nothing.
        if (top == nullptr || def->shortcuts.empty()) return;
        // The user's hand goes to the window first, as a click on it would
        // make it the active one; a window a modal one blocks is not made so.
        if (QApplication::activeModalWidget() == nullptr && !top->isActiveWindow()) {
            top->activateWindow();
            (void)QTest::qWaitForWindowActive(top);
        }
        // Only the first key combination of the first shortcut is pressed; for example, Ctrl+S
        // goes as key S with the Control modifier.
        const QKeyCombination keys = QKeySequence(ToQString(def->shortcuts.front()))[0];
        QTest::sendKeyEvent(QTest::Click, top->windowHandle(), keys.key(), QString(),
                            keys.keyboardModifiers());
        return;
    }
    // Any other control is clicked where Reach found it; an unknown control takes no click.
    if (QWidget* widget = Reach(control)) gui_test::Click(widget);
}

void QtBackend::DoubleClick(const ControlRef& control) {
    if (QWidget* widget = Reach(control)) gui_test::DoubleClick(widget);
}

void QtBackend::TypeText(const ControlRef& box, std::string_view text) {
    QWidget* widget = Reach(box);
    if (widget == nullptr) return;
    gui_test::Click(widget);
    // The keys go to the window's focus widget: unless the click gave the box
    // the focus, they would land in another control, which no user means by
    // typing into this one.
    QWidget* window = widget->window();
    if (window->focusWidget() != widget) return;
    QWindow* handle = window->windowHandle();
    // Ctrl+A selects the box's whole text so the typed characters replace it. With nothing to
    // type, Delete clears that selection instead.
    QTest::keyClick(handle, Qt::Key_A, Qt::ControlModifier);
    const QString typed = ToQString(text);
    if (typed.isEmpty()) QTest::keyClick(handle, Qt::Key_Delete);
    for (const QChar character : typed) TypeCharacter(handle, character);
}

void QtBackend::SelectItem(const ControlRef& list, int item) {
    auto* view = dynamic_cast<ListView*>(Reach(list));
    if (view == nullptr) return;
    // An index from 0 to ItemCount() - 1 clicks that item. Any other index clicks 5 pixels in from
    // the viewport's bottom-left corner, beside the items.
    if (item >= 0 && item < view->ItemCount()) {
        gui_test::ClickItem(view, item);
    } else {
        gui_test::Click(view->viewport(), {5, view->viewport()->height() - 5});
    }
}

void QtBackend::QueueSaveDialogAnswer(std::optional<std::string> path) {
    windows_.Dialogs().QueueSaveDialogAnswer(std::move(path));
}

void QtBackend::QueueMessageBoxAnswer() {
    windows_.Dialogs().QueueMessageBoxAnswer();
}

void QtBackend::QueueOpenDialogAnswer(std::optional<std::string> path) {
    windows_.Dialogs().QueueOpenDialogAnswer(std::move(path));
}

void QtBackend::QueueQuestionAnswer(bool goOn) {
    windows_.Dialogs().QueueQuestionAnswer(goOn);
}

// ---- the user's eyes ----

bool QtBackend::IsWindowOpen(WindowId window) {
    return windows_.Window(window) != nullptr;
}

bool QtBackend::IsWindowEnabled(WindowId window) {
    const QWidget* widget = windows_.Window(window);
    // A closed window, or one that is disabled itself, is not enabled.
    if (widget == nullptr || !widget->isEnabled()) return false;
    // While a modal window is open, the platform's input path gives no other
    // window any input.
    const QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == widget;
}

bool QtBackend::IsDisabled(const ControlRef& control) {
    // A closed window has no widgets, so the answer comes from the definition.
    if (windows_.Window(control.window) == nullptr) return windows_.IsDisabledInDefinition(control);
    const QWidget* widget = windows_.Widget(control);
    // isEnabledTo checks the widget and its parents below the top-level window, not the window's
    // own state or modal blocking. A missing widget counts as not disabled.
    return widget != nullptr && !widget->isEnabledTo(widget->window());
}

bool QtBackend::IsPageEnabled(const ControlRef& tabs, int page) {
    const auto* control = dynamic_cast<TabControl*>(windows_.Widget(tabs));
    // A missing or non-tab widget, or a page out of range, reads as disabled.
    return control != nullptr && page >= 0 && page < control->count() &&
           control->tabBar()->isTabEnabled(page);
}

bool QtBackend::HasPicture(const ControlRef& label) {
    const auto* picture = dynamic_cast<PictureLabel*>(windows_.Widget(label));
    // A widget that is not a PictureLabel, or a label whose picture is null, reads as having no
    // picture.
    return picture != nullptr && !picture->Picture().isNull();
}

std::string QtBackend::StatusText(const ControlRef& bar, int part) {
    const auto* status = dynamic_cast<StatusBar*>(windows_.Widget(bar));
    // A missing or non-status-bar widget reads as empty text.
    return status == nullptr ? std::string() : status->PartText(part);
}

std::string QtBackend::BrowserAddress(const ControlRef& browser) {
    const auto* box = dynamic_cast<BrowserBox*>(windows_.Widget(browser));
    return box == nullptr ? std::string() : box->Address();
}

std::string QtBackend::Clipboard() {
    return ToUtf8(QGuiApplication::clipboard()->text());
}

int QtBackend::QueuedMessageBoxAnswers() {
    return windows_.Dialogs().QueuedMessageBoxAnswers();
}

std::vector<RecordedMessageBox> QtBackend::MessageBoxes() {
    return windows_.Dialogs().MessageBoxes();
}

std::optional<SaveDialogSettings> QtBackend::LastSaveDialogSettings() {
    return windows_.Dialogs().LastSaveDialogSettings();
}

std::optional<Rect> QtBackend::Bounds(const ControlRef& control) {
    QWidget* widget = windows_.Widget(control);
    if (widget == nullptr) return std::nullopt;
    // The offset is taken from the top-level widget, whose width and height ClientArea returns, so
    // the two compare directly. A control on a tab page is measured where its page shows it.
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    return Rect{origin.x(), origin.y(), widget->width(), widget->height()};
}

Rect QtBackend::ClientArea(WindowId window) {
    const QWidget* widget = windows_.Window(window);
    if (widget == nullptr) return {};
    return {0, 0, widget->width(), widget->height()};
}

bool QtBackend::WaitForWorkers(std::chrono::milliseconds timeout) {
    const auto ended = [this] { return windows_.RunningWorkers() == 0; };
    // If no worker is running, it returns at once without starting a loop.
    if (ended()) return true;
    QEventLoop loop;
    QTimer poll;
    // The poll fires every 5 ms, so the loop ends within about one poll after the last worker
    // finishes.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ended()) loop.quit();
    });
    // The single shot quits the loop at the time-out whatever the workers do; the final ended()
    // then gives the result.
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    // exec processes this thread's events meanwhile, so calls queued to it keep being served
    // during the wait.
    loop.exec();
    return ended();
}

}  // namespace quotexa::contract
