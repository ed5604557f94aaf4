/*
 * Opens windows from their definitions and answers the logic's requests for them and their
 * controls. Definitions are kept by WindowId; opening one builds a QtWindow whose control events
 * go, as a ControlRef of window id and control name, to the one handler the logic installs. A
 * ControlRef with an empty name means the window itself. Nearly every operation hands its work to
 * OnGuiThread and returns what that work returns; a window that is not open, an unknown name or a
 * control of another kind makes the operation do nothing or return an empty value, -1 or nullopt.
 * Closed windows are hidden at once, deleted later, and watched in closing_ until then.
 */
#include "qt/qt_window_system.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <thread>

#include "qt/browser_box.h"
#include "qt/edit_box.h"
#include "qt/list_view.h"
#include "qt/message_box.h"
#include "qt/picture_label.h"
#include "qt/qt_text.h"
#include "qt/quote_sheet_view.h"
#include "qt/save_dialog.h"
#include "qt/status_bar.h"
#include "qt/tab_control.h"

namespace quotexa {

namespace {

// A request for either label kind accepts the other: both are built as the same label widget, and
// callers ask only for Label.
bool IsLabelKind(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::TransparentLabel;
}

// From this many rows on, releasing a list's rows (some six allocations a
// row) takes long enough to matter to whoever waits for the caller.
constexpr std::size_t kRowsReleasedAside = 4096;

// Releases rows that a list no longer holds: a few at once, many on a thread
// of their own, so that neither the GUI thread (a pick empties the product
// list there) nor the worker that filled the list waits for the frees.
void ReleaseRows(std::vector<std::vector<std::string>> rows) {
    // Below 4096 rows, returning frees them at once on the caller's thread, when the parameter
    // goes out of scope.
    if (rows.size() < kRowsReleasedAside) return;
    // The lambda owns the rows and frees them when it is destroyed at the end of the detached
    // thread; nothing waits for that thread.
    std::thread([released = std::move(rows)] {}).detach();
}

}  // namespace

QtWindowSystem::QtWindowSystem(std::vector<WindowDef> windows) {
    for (WindowDef& window : windows) {
        const WindowId id = window.id;
        // The id is read before the move empties the definition; with a repeated id, the later
        // definition replaces the earlier one.
        definitions_.insert_or_assign(id, std::move(window));
    }
}

QtWindowSystem::~QtWindowSystem() {
    // Views and pages of the browser boxes go before the web engine's
    // profile, which lives until the application ends.
    for (auto& [id, window] : open_) delete window;
    // The windows are deleted before the pointers go, so nothing else can reach a deleted window
    // through open_.
    open_.clear();
    // QPointer turns null once deleteLater has deleted the window, and deleting nullptr does
    // nothing, so a window is never deleted twice.
    for (const QPointer<QtWindow>& window : closing_) delete window.data();
}

// ---- look-ups (GUI thread) ----

QtWindow* QtWindowSystem::Window(WindowId window) const {
    // Only open windows are found; a defined window that is closed gives nullptr.
    const auto found = open_.find(window);
    return found == open_.end() ? nullptr : found->second;
}

const QtWindow::Control* QtWindowSystem::Find(const ControlRef& control) const {
    const QtWindow* window = Window(control.window);
    // An empty name stands for the window itself, which is not among its controls, so it gives
    // nullptr here.
    return window == nullptr || control.name.empty() ? nullptr : window->Find(control.name);
}

QWidget* QtWindowSystem::Widget(const ControlRef& control) const {
    const QtWindow::Control* found = Find(control);
    return found == nullptr ? nullptr : found->widget;
}

template <typename Widget>
Widget* QtWindowSystem::FindAs(const ControlRef& control, ControlKind kind) const {
    const QtWindow::Control* found = Find(control);
    if (found == nullptr || found->widget == nullptr) return nullptr;
    // The kind recorded at creation must match. The dynamic_cast then gives nullptr if the widget
    // is not of the requested class either.
    const bool matches = found->kind == kind || (IsLabelKind(kind) && IsLabelKind(found->kind));
    return matches ? dynamic_cast<Widget*>(found->widget) : nullptr;
}

bool QtWindowSystem::IsDisabledInDefinition(const ControlRef& control) const {
    const auto def = definitions_.find(control.window);
    // An unknown window or control counts as enabled.
    if (def == definitions_.end()) return false;
    const ControlDef* controlDef = def->second.Find(control.name);
    return controlDef != nullptr && controlDef->disabled;
}

void QtWindowSystem::Raise(const ControlRef& control, EventKind event) const {
    // A copy, so that a handler that installs another one keeps running intact.
    const std::shared_ptr<const EventHandler> handler = handler_;
    // Either the shared pointer or the function inside it may be empty; the event is then dropped.
    if (handler && *handler) (*handler)(control, event);
}

// ---- the logic's operations ----

void QtWindowSystem::SetEventHandler(EventHandler handler) {
    // A fresh shared pointer is made rather than the old function being changed, so Raise calls
    // under way keep the handler they copied.
    OnGuiThread([&] { handler_ = std::make_shared<const EventHandler>(std::move(handler)); });
}

std::string QtWindowSystem::GetText(const ControlRef& control) {
    return OnGuiThread([&]() -> std::string {
        if (control.name.empty()) {
            const QtWindow* window = Window(control.window);
            // For the window itself the text is its title.
            return window == nullptr ? std::string() : ToUtf8(window->windowTitle());
        }
        const QtWindow::Control* found = Find(control);
        if (found == nullptr || found->widget == nullptr) return {};
        std::string text;
        switch (found->kind) {
            case ControlKind::Label:
            case ControlKind::TransparentLabel:
                // The dynamic_cast to a reference throws std::bad_cast, rather than giving null,
                // if the widget is not a QLabel.
                return ToUtf8(dynamic_cast<const QLabel&>(*found->widget).text());
            case ControlKind::Button:
                return ToUtf8(dynamic_cast<const QAbstractButton&>(*found->widget).text());
            case ControlKind::EditBox:
                ReadEditBox(*found->widget, text);
                return text;
            default:
                return {};
        }
    });
}

void QtWindowSystem::SetText(const ControlRef& control, std::string_view text) {
    OnGuiThread([&] {
        if (control.name.empty()) {
            if (QtWindow* window = Window(control.window)) window->setWindowTitle(ToQString(text));
            return;
        }
        // Only typing reports TextChanged: the logic never relies on its own
        // SetText reporting it.
        const QtWindow::Control* found = Find(control);
        if (found == nullptr || found->widget == nullptr) return;
        switch (found->kind) {
            case ControlKind::Label:
            case ControlKind::TransparentLabel:
                // SetCaption also fits the caption's font to the label.
                dynamic_cast<PictureLabel&>(*found->widget).SetCaption(ToQString(text));
                return;
            case ControlKind::Button:
                dynamic_cast<QAbstractButton&>(*found->widget).setText(ToQString(text));
                return;
            case ControlKind::EditBox:
                WriteEditBox(*found->widget, text);
                return;
            default:
                return;
        }
    });
}

void QtWindowSystem::SetDisabled(const ControlRef& control, bool disabled) {
    OnGuiThread([&] {
        QtWindow* window = Window(control.window);
        if (control.name.empty()) {
            if (window != nullptr) window->setEnabled(!disabled);
            return;
        }
        // For a closed window the flag goes into its definition, so the window is built with it
        // when it next opens.
        if (window == nullptr) {
            // A closed window keeps the flag in its definition for its next opening.
            const auto def = definitions_.find(control.window);
            if (def == definitions_.end()) return;
            if (ControlDef* controlDef = def->second.Find(control.name)) {
                controlDef->disabled = disabled;
            }
            return;
        }
        if (QWidget* widget = Widget(control)) widget->setEnabled(!disabled);
    });
}

void QtWindowSystem::SetPicture(const ControlRef& label, std::string_view bytes) {
    OnGuiThread([&] {
        // The Label kind also finds transparent labels through IsLabelKind.
        if (auto* picture = FindAs<PictureLabel>(label, ControlKind::Label)) {
            picture->SetPicture(bytes);
        }
    });
}

void QtWindowSystem::SetBrowserAddress(const ControlRef& browser, std::string_view address) {
    OnGuiThread([&] {
        if (auto* box = FindAs<BrowserBox>(browser, ControlKind::BrowserBox))
            box->Navigate(address);
    });
}

int QtWindowSystem::InsertItem(const ControlRef& list) {
    return OnGuiThread([&] {
        auto* view = FindAs<ListView>(list, ControlKind::ListView);
        // -1 tells the caller there is no such list; no item was inserted.
        return view == nullptr ? -1 : view->InsertItem();
    });
}

void QtWindowSystem::SetItemText(const ControlRef& list, int item, int column,
                                 std::string_view text) {
    OnGuiThread([&] {
        if (auto* view = FindAs<ListView>(list, ControlKind::ListView)) {
            view->SetItemText(item, column, text);
        }
    });
}

std::string QtWindowSystem::GetItemText(const ControlRef& list, int item, int column) {
    return OnGuiThread([&] {
        const auto* view = FindAs<ListView>(list, ControlKind::ListView);
        return view == nullptr ? std::string() : view->GetItemText(item, column);
    });
}

int QtWindowSystem::GetItemCount(const ControlRef& list) {
    return OnGuiThread([&] {
        const auto* view = FindAs<ListView>(list, ControlKind::ListView);
        return view == nullptr ? 0 : view->ItemCount();
    });
}

void QtWindowSystem::DeleteAllItems(const ControlRef& list) {
    // Replacing with no rows hands every former row to ReleaseRows, so emptying a large list does
    // not wait for the frees either.
    SetListRows(list, {}, true);
}

void QtWindowSystem::SetListRows(const ControlRef& list, std::vector<std::vector<std::string>> rows,
                                 bool replace) {
    // The rows a replacement removes are released off the GUI thread.
    std::vector<std::vector<std::string>> former;
    OnGuiThread([&] {
        if (auto* view = FindAs<ListView>(list, ControlKind::ListView)) {
            // A replacement returns the rows it removed; for a plain append this is presumably
            // empty, and ReleaseRows returns at once.
            former = view->SetRows(std::move(rows), replace);
        }
    });
    // This runs after OnGuiThread has returned, so the frees happen on the caller's thread or on a
    // thread of their own.
    ReleaseRows(std::move(former));
}

int QtWindowSystem::GetCurrentItem(const ControlRef& list) {
    return OnGuiThread([&] {
        const auto* view = FindAs<ListView>(list, ControlKind::ListView);
        return view == nullptr ? -1 : view->CurrentItem();
    });
}

void QtWindowSystem::SetPageDisabled(const ControlRef& tabControl, int page, bool disabled) {
    OnGuiThread([&] {
        if (auto* tabs = FindAs<TabControl>(tabControl, ControlKind::TabControl)) {
            tabs->SetPageDisabled(page, disabled);
        }
    });
}

void QtWindowSystem::SetStatusText(const ControlRef& statusBar, int part, std::string_view text) {
    OnGuiThread([&] {
        if (auto* bar = FindAs<StatusBar>(statusBar, ControlKind::StatusBar)) {
            bar->SetPartText(part, text);
        }
    });
}

void QtWindowSystem::OpenWindow(WindowId id, bool modal) {
    OnGuiThread([&] {
        const auto def = definitions_.find(id);
        // A window exists once: opening an open window changes nothing.
        if (def == definitions_.end() || open_.contains(id)) return;
        auto* window =
            new QtWindow(def->second, [this, id](const std::string& name, EventKind event) {
                // Each event's source becomes a ControlRef of this window's id and the control's
                // name, then goes through Raise and the current handler.
                Raise(ControlRef{id, name}, event);
            });
        window->SetClosedByUserHandler([this, id] { OnClosedByUser(id); });
        open_.emplace(id, window);
        // Modal for the whole program: every other window takes no input
        // until this one closes, and each keeps its own enabled state.
        if (modal) window->setWindowModality(Qt::ApplicationModal);
        window->show();
        const auto& events = def->second.events;
        // Created is raised only when the definition lists it among its events, and only once the
        // window is shown.
        if (std::find(events.begin(), events.end(), EventKind::Created) != events.end()) {
            Raise(WindowRef(id), EventKind::Created);
        }
    });
}

void QtWindowSystem::Destroy(WindowId id) {
    // Destroy does not call OnGuiThread itself; each caller here already runs on the GUI thread.
    const auto found = open_.find(id);
    if (found == open_.end()) return;
    QtWindow* window = found->second;
    // Removed from open_ first, so every look-up stops finding the window at once, though it lives
    // until deleteLater runs.
    open_.erase(found);
    window->hide();
    // Deleted once the event being handled (perhaps a click on one of its own
    // buttons) has returned.
    window->deleteLater();
    // Entries whose window is already deleted are dropped first, so closing_ holds only the
    // windows still awaiting deletion.
    std::erase_if(closing_, [](const QPointer<QtWindow>& gone) { return gone.isNull(); });
    closing_.emplace_back(window);
}

void QtWindowSystem::CloseWindow(WindowId window) {
    OnGuiThread([&] { Destroy(window); });
}

void QtWindowSystem::OnClosedByUser(WindowId window) {
    Destroy(window);
    // Only a close by the user with the frame is reported; CloseWindow, asked for by the logic,
    // reports nothing.
    if (onWindowClosed_) onWindowClosed_(window);
}

void QtWindowSystem::StartThread(std::function<void()> routine) {
    StartCountedThread(workers_, std::move(routine));
}

void QtWindowSystem::RunOnWindowThread(const std::function<void()>& routine) {
    OnGuiThread([&] { routine(); });
}

void QtWindowSystem::SetVisible(const ControlRef& control, bool visible) {
    OnGuiThread([&] {
        if (QtWindow* window = Window(control.window)) {
            // An empty name finds no control in the window, so the window itself is not hidden
            // this way.
            window->SetControlVisible(control.name, visible);
        }
    });
}

void QtWindowSystem::SetFocus(const ControlRef& control) {
    OnGuiThread([&] {
        QWidget* widget = Widget(control);
        if (widget == nullptr) return;
        widget->setFocus(Qt::OtherFocusReason);
        // A line edit also has its whole text selected, so typing replaces it.
        if (auto* box = qobject_cast<QLineEdit*>(widget)) box->selectAll();
    });
}

std::optional<ControlRef> QtWindowSystem::FocusedControl() {
    return OnGuiThread([&]() -> std::optional<ControlRef> {
        // Without an active window (a desktop that gave it none, or
        // offscreen) the focus is the one each window keeps for when it is
        // activated: the modal window's before the main window's.
        QWidget* focus = QApplication::focusWidget();
        // open_ is ordered by WindowId, so the walk runs from the highest id down and stops at the
        // first window that keeps a focus widget.
        for (auto open = open_.rbegin(); focus == nullptr && open != open_.rend(); ++open) {
            focus = open->second->focusWidget();
        }
        // The focus may sit on a part of a control (a list's viewport): the
        // nearest widget up the chain that is one of a window's controls.
        for (QWidget* widget = focus; widget != nullptr; widget = widget->parentWidget()) {
            const std::string name = widget->objectName().toStdString();
            if (name.empty()) continue;
            for (const auto& [id, window] : open_) {
                const QtWindow::Control* found = window->Find(name);
                // A matching object name is not enough: the registered widget must be this very
                // one, so a control's inner part of the same name is skipped.
                if (found != nullptr && found->widget == widget) return ControlRef{id, name};
            }
        }
        return std::nullopt;
    });
}

void QtWindowSystem::ClearCurrentItem(const ControlRef& list) {
    OnGuiThread([&] {
        if (auto* view = FindAs<ListView>(list, ControlKind::ListView)) view->ClearCurrentItem();
    });
}

void QtWindowSystem::SetCurrentItem(const ControlRef& list, int item) {
    OnGuiThread([&] {
        if (auto* view = FindAs<ListView>(list, ControlKind::ListView)) view->SetCurrentItem(item);
    });
}

void QtWindowSystem::PrintQuoteSheet(const QuoteSheet& sheet) {
    // The preview sits on the main window, or has no parent window when the main window is not
    // open.
    OnGuiThread([&] { ShowQuoteSheetPrintPreview(sheet, Window(WindowId::MainWindow)); });
}

std::optional<std::string> QtWindowSystem::RenderQuoteSheetPdf(const QuoteSheet& sheet) {
    return OnGuiThread([&]() -> std::optional<std::string> {
        const std::optional<QByteArray> pdf = QuoteSheetPdf(sheet);
        // nullopt when QuoteSheetPdf gave no document.
        if (!pdf) return std::nullopt;
        return pdf->toStdString();
    });
}

void QtWindowSystem::CopyQuoteSheetPicture(const QuoteSheet& sheet) {
    OnGuiThread([&] { QGuiApplication::clipboard()->setImage(QuoteSheetPicture(sheet)); });
}

void QtWindowSystem::SetClipboardText(std::string_view text) {
    OnGuiThread([&] { QGuiApplication::clipboard()->setText(ToQString(text)); });
}

std::optional<std::string> QtWindowSystem::ShowSaveDialog(const ControlRef& dialog,
                                                          const SaveDialogSettings& settings) {
    return OnGuiThread([&]() -> std::optional<std::string> {
        const QtWindow::Control* found = Find(dialog);
        // Only a FileDialog control opens a dialog; any other reference answers as if the dialog
        // were cancelled.
        if (found == nullptr || found->kind != ControlKind::FileDialog) return std::nullopt;
        // A scripted answer waiting in dialogs_ is taken instead of showing the dialog.
        if (auto scripted = dialogs_.TakeSaveDialogAnswer(settings)) return *scripted;
        return RunSaveDialog(settings);
    });
}

std::optional<std::string> QtWindowSystem::ShowOpenDialog(const ControlRef& dialog,
                                                          const SaveDialogSettings& settings) {
    return OnGuiThread([&]() -> std::optional<std::string> {
        const QtWindow::Control* found = Find(dialog);
        if (found == nullptr || found->kind != ControlKind::FileDialog) return std::nullopt;
        if (auto scripted = dialogs_.TakeOpenDialogAnswer()) return *scripted;
        return RunOpenDialog(settings);
    });
}

void QtWindowSystem::ShowMessageBox(std::string_view text, std::string_view title) {
    OnGuiThread([&] {
        // The box is shown only when no scripted answer was waiting for this text and title.
        if (!dialogs_.TakeMessageBoxAnswer(text, title)) RunMessageBox(text, title);
    });
}

bool QtWindowSystem::AskToContinue(std::string_view text, std::string_view title) {
    return OnGuiThread([&] {
        const std::optional<bool> scripted = dialogs_.TakeQuestionAnswer(text, title);
        // A scripted answer replaces the question; otherwise the user's choice decides.
        return scripted ? *scripted : RunQuestion(text, title);
    });
}

}  // namespace quotexa
