/*
 * Holds the program's windows in memory and lets callers drive and inspect them without a real
 * window system. The constructor keeps window definitions. OpenWindow builds each control's live
 * state from them, and CloseWindow drops that state. The logic's operations read and change that
 * state without raising events. The user-input methods first check that the control can take
 * input: the window is open, enabled and not under a later modal window, and the control is
 * enabled, visible and on a reachable tab page. They then raise an event through the shared
 * handler, but only if the control's definition lists that event. Dialog results come from answers
 * queued beforehand, and quote-sheet output is recorded for inspection.
 */
#include "headless/headless_desktop.h"

#include <algorithm>
#include <utility>

namespace quotexa {

namespace {

// The kinds whose Text is a caption or a content: labels, buttons, edit
// boxes. The others have none, as on the Qt window system.
bool HasText(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::TransparentLabel ||
           kind == ControlKind::Button || kind == ControlKind::EditBox;
}

bool IsLabelKind(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::TransparentLabel;
}

// A negative index fails before the cast, so -1 can never wrap to a large size_t that passes the
// bound.
template <typename Container>
bool InRange(const Container& container, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < container.size();
}

}  // namespace

// A control raises an event only when its definition listed that kind, so an unlisted event is
// dropped silently.
bool HeadlessDesktop::ControlState::Raises(EventKind event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

// Windows start closed. Two definitions with the same id leave the later one.
HeadlessDesktop::HeadlessDesktop(std::vector<WindowDef> windows) {
    for (WindowDef& window : windows) {
        const WindowId id = window.id;
        definitions_.insert_or_assign(id, std::move(window));
    }
}

void HeadlessDesktop::SetEventHandler(EventHandler handler) {
    // Shared, so that a handler that installs another one keeps running intact.
    handler_ = std::make_shared<const EventHandler>(std::move(handler));
}

// Copies the definition's flags and puts def.text in the slot this kind uses. A list with three
// columns and items {"A","B"} gets the rows {"A","",""} and {"B","",""}. A list with no columns
// still gets one column.
HeadlessDesktop::ControlState HeadlessDesktop::CreateControl(const ControlDef& def) {
    ControlState control;
    control.kind = def.kind;
    control.page = def.page;
    control.visible = def.visible;
    control.readOnly = def.readOnly;
    control.events = def.events;
    control.disabled = def.disabled;
    switch (def.kind) {
        case ControlKind::BrowserBox:
            control.address = def.text;  // a browser box's text is its start address
            break;
        case ControlKind::ListView:
            control.list.columnCount = std::max<int>(1, static_cast<int>(def.columns.size()));
            for (const std::string& item : def.items) {
                std::vector<std::string> row(static_cast<std::size_t>(control.list.columnCount));
                row.front() = item;
                control.list.items.push_back(std::move(row));
            }
            break;
        case ControlKind::TabControl:
            control.pages = def.pages;
            break;
        case ControlKind::StatusBar:
            control.statusParts = {def.text};  // one part spanning the whole bar
            break;
        default:
            control.text = def.text;
            break;
    }
    return control;
}

// Only open windows are found: a window that is defined but closed gives null.
const HeadlessDesktop::WindowState* HeadlessDesktop::FindWindow(WindowId window) const {
    const auto found = open_.find(window);
    return found == open_.end() ? nullptr : &found->second;
}

// The non-const overloads forward to the const ones and cast the result back, so each lookup is
// written once.
HeadlessDesktop::WindowState* HeadlessDesktop::FindWindow(WindowId window) {
    return const_cast<WindowState*>(std::as_const(*this).FindWindow(window));
}

const HeadlessDesktop::ControlState* HeadlessDesktop::FindAny(const ControlRef& control) const {
    const WindowState* window = FindWindow(control.window);
    if (window == nullptr) return nullptr;
    const auto found = window->controls.find(control.name);
    return found == window->controls.end() ? nullptr : &found->second;
}

HeadlessDesktop::ControlState* HeadlessDesktop::FindAny(const ControlRef& control) {
    return const_cast<ControlState*>(std::as_const(*this).FindAny(control));
}

// A control of another kind reads as absent, so list or tab calls made on the wrong control do
// nothing.
const HeadlessDesktop::ControlState* HeadlessDesktop::Find(const ControlRef& control,
                                                           ControlKind kind) const {
    const ControlState* found = FindAny(control);
    return found != nullptr && found->kind == kind ? found : nullptr;
}

HeadlessDesktop::ControlState* HeadlessDesktop::Find(const ControlRef& control, ControlKind kind) {
    return const_cast<ControlState*>(std::as_const(*this).Find(control, kind));
}

// Suppose the main window is open and modal A, then modal B, are opened. Only B takes input until
// B closes, and then A takes it again.
bool HeadlessDesktop::TakesInput(WindowId window) const {
    const WindowState* state = FindWindow(window);
    if (state == nullptr || !state->enabled) return false;
    // While a modal window is open only the latest modal window takes input.
    return modalWindows_.empty() || modalWindows_.back() == window;
}

// The first tab control the search meets decides for the whole window. With none, every page
// counts as reachable. An index the tab control lacks counts as unreachable.
bool HeadlessDesktop::IsPageReachable(const WindowState& window, int page) const {
    if (page == ControlDef::kOnWindow) return true;
    const auto tabControl = std::find_if(
        window.controls.begin(), window.controls.end(),
        [](const auto& entry) { return entry.second.kind == ControlKind::TabControl; });
    if (tabControl == window.controls.end()) return true;
    const ControlState& tabs = tabControl->second;
    if (tabs.disabled || !tabs.visible || !InRange(tabs.pages, page)) return false;
    const TabPage& tabPage = tabs.pages[static_cast<std::size_t>(page)];
    return tabPage.visible && tabPage.enabled;
}

// FindWindow cannot be null at the end, because TakesInput has just confirmed the window is open.
HeadlessDesktop::ControlState* HeadlessDesktop::FindInputTarget(const ControlRef& control) {
    if (!TakesInput(control.window)) return nullptr;
    ControlState* found = FindAny(control);
    if (found == nullptr || found->disabled || !found->visible) return nullptr;
    return IsPageReachable(*FindWindow(control.window), found->page) ? found : nullptr;
}

HeadlessDesktop::ControlState* HeadlessDesktop::FindInputTarget(const ControlRef& control,
                                                                ControlKind kind) {
    ControlState* found = FindInputTarget(control);
    return found != nullptr && found->kind == kind ? found : nullptr;
}

void HeadlessDesktop::Raise(const ControlRef& control, EventKind event) const {
    // Copies the pointer first, so a handler that installs a new one during the call keeps its own
    // function alive until it returns.
    const std::shared_ptr<const EventHandler> handler = handler_;
    if (handler && *handler) (*handler)(control, event);
}

// ---- the logic's operations ----

std::string HeadlessDesktop::GetText(const ControlRef& control) const {
    // An empty control name addresses the window itself, whose text is its caption. A closed
    // window reads as the empty text.
    if (control.name.empty()) {
        const WindowState* window = FindWindow(control.window);
        return window == nullptr ? std::string() : window->caption;
    }
    const ControlState* found = FindAny(control);
    return found == nullptr || !HasText(found->kind) ? std::string() : found->text;
}

void HeadlessDesktop::SetText(const ControlRef& control, std::string_view text) {
    if (control.name.empty()) {
        if (WindowState* window = FindWindow(control.window)) window->caption = text;
        return;
    }
    // Only typing raises TextChanged: the logic never relies on its own SetText
    // raising it.
    if (ControlState* found = FindAny(control); found != nullptr && HasText(found->kind)) {
        found->text = text;
    }
}

// An empty name enables or disables the window as a whole, which TakesInput checks.
void HeadlessDesktop::SetDisabled(const ControlRef& control, bool disabled) {
    if (control.name.empty()) {
        if (WindowState* window = FindWindow(control.window)) window->enabled = !disabled;
        return;
    }
    if (FindWindow(control.window) == nullptr) {
        // A closed window keeps the flag in its definition for its next opening.
        const auto def = definitions_.find(control.window);
        if (def == definitions_.end()) return;
        // OpenWindow copies this flag into the control it builds, which is how the flag outlives
        // the closed window.
        if (ControlDef* controlDef = def->second.Find(control.name))
            controlDef->disabled = disabled;
        return;
    }
    if (ControlState* found = FindAny(control)) found->disabled = disabled;
}

void HeadlessDesktop::SetPicture(const ControlRef& label, std::string_view bytes) {
    ControlState* found = FindAny(label);
    if (found != nullptr && IsLabelKind(found->kind)) found->picture = bytes;
}

void HeadlessDesktop::SetBrowserAddress(const ControlRef& browser, std::string_view address) {
    if (ControlState* found = Find(browser, ControlKind::BrowserBox)) found->address = address;
}

// Appends an empty row of columnCount cells and returns its index: 2 for a list that held two
// rows. Returns -1 when the target is not a list.
int HeadlessDesktop::InsertItem(const ControlRef& list) {
    ControlState* found = Find(list, ControlKind::ListView);
    if (found == nullptr) return -1;
    ListState& state = found->list;
    state.items.emplace_back(static_cast<std::size_t>(state.columnCount));
    return static_cast<int>(state.items.size()) - 1;
}

void HeadlessDesktop::SetItemText(const ControlRef& list, int item, int column,
                                  std::string_view text) {
    ControlState* found = Find(list, ControlKind::ListView);
    if (found == nullptr || !InRange(found->list.items, item)) return;
    std::vector<std::string>& row = found->list.items[static_cast<std::size_t>(item)];
    if (InRange(row, column)) row[static_cast<std::size_t>(column)] = text;
}

std::string HeadlessDesktop::GetItemText(const ControlRef& list, int item, int column) const {
    const ControlState* found = Find(list, ControlKind::ListView);
    if (found == nullptr || !InRange(found->list.items, item)) return {};
    const std::vector<std::string>& row = found->list.items[static_cast<std::size_t>(item)];
    return InRange(row, column) ? row[static_cast<std::size_t>(column)] : std::string();
}

int HeadlessDesktop::GetItemCount(const ControlRef& list) const {
    const ControlState* found = Find(list, ControlKind::ListView);
    return found == nullptr ? 0 : static_cast<int>(found->list.items.size());
}

// Selection and focus go back to -1, so neither points past the now empty list.
void HeadlessDesktop::DeleteAllItems(const ControlRef& list) {
    ControlState* found = Find(list, ControlKind::ListView);
    if (found == nullptr) return;
    found->list.items.clear();
    found->list.selected = -1;
    found->list.focused = -1;
}

// With replace set, DeleteAllItems runs first and also clears the selection. The row pointer stays
// valid, because no control is added or removed.
void HeadlessDesktop::SetListRows(const ControlRef& list,
                                  std::vector<std::vector<std::string>> rows, bool replace) {
    ControlState* found = Find(list, ControlKind::ListView);
    if (found == nullptr) return;
    if (replace) DeleteAllItems(list);
    ListState& state = found->list;
    state.items.reserve(state.items.size() + rows.size());
    for (std::vector<std::string>& row : rows) {
        // As SetItemText would: texts beyond the last column have no cell.
        row.resize(static_cast<std::size_t>(state.columnCount));
        state.items.push_back(std::move(row));
    }
}

// Returns the selected item, not the focused one, and -1 when nothing is selected or the target is
// not a list.
int HeadlessDesktop::GetCurrentItem(const ControlRef& list) const {
    const ControlState* found = Find(list, ControlKind::ListView);
    return found == nullptr ? -1 : found->list.selected;
}

void HeadlessDesktop::SetPageDisabled(const ControlRef& tabControl, int page, bool disabled) {
    ControlState* found = Find(tabControl, ControlKind::TabControl);
    if (found == nullptr || !InRange(found->pages, page)) return;
    found->pages[static_cast<std::size_t>(page)].enabled = !disabled;
}

// A new status bar has a single part, index 0, so writes to any other part are ignored.
void HeadlessDesktop::SetStatusText(const ControlRef& statusBar, int part, std::string_view text) {
    ControlState* found = Find(statusBar, ControlKind::StatusBar);
    if (found == nullptr || !InRange(found->statusParts, part)) return;
    found->statusParts[static_cast<std::size_t>(part)] = text;
}

// Controls are built fresh from the definitions, so texts and rows from an earlier opening are
// gone. Only flags written into the definition carry over. When two controls share a name, the
// later one wins.
void HeadlessDesktop::OpenWindow(WindowId id, bool modal) {
    const auto def = definitions_.find(id);
    // A window exists once: opening an open window changes nothing.
    if (def == definitions_.end() || open_.contains(id)) return;
    WindowState window;
    window.caption = def->second.caption;
    for (const ControlDef& control : def->second.controls) {
        window.controls.insert_or_assign(control.name, CreateControl(control));
    }
    open_.emplace(id, std::move(window));
    if (modal) modalWindows_.push_back(id);
    const auto& events = def->second.events;
    if (std::find(events.begin(), events.end(), EventKind::Created) != events.end()) {
        // Raised once the window and its controls exist, so the handler can already fill them.
        Raise(WindowRef(id), EventKind::Created);
    }
}

void HeadlessDesktop::CloseWindow(WindowId window) {
    open_.erase(window);
    // Removes the window from anywhere in the modal stack, not only from its top. Closing a window
    // that is not open changes nothing.
    std::erase(modalWindows_, window);
}

void HeadlessDesktop::SetVisible(const ControlRef& control, bool visible) {
    if (ControlState* found = FindAny(control)) found->visible = visible;
}

void HeadlessDesktop::SetFocus(const ControlRef& control) {
    if (FindAny(control) != nullptr) focused_ = control;
}

void HeadlessDesktop::ClearCurrentItem(const ControlRef& list) {
    if (ControlState* found = Find(list, ControlKind::ListView)) {
        found->list.selected = -1;
        found->list.focused = -1;
    }
}

// An index outside the list clears the selection. Unlike SelectItem, this ignores whether the list
// takes input and raises nothing.
void HeadlessDesktop::SetCurrentItem(const ControlRef& list, int item) {
    if (ControlState* found = Find(list, ControlKind::ListView)) {
        const bool inRange = item >= 0 && item < static_cast<int>(found->list.items.size());
        found->list.selected = inRange ? item : -1;
        found->list.focused = inRange ? item : -1;
    }
}

void HeadlessDesktop::PressEnter(const ControlRef& editBox) {
    const ControlState* found = FindInputTarget(editBox, ControlKind::EditBox);
    if (found != nullptr && found->Raises(EventKind::Submitted)) {
        Raise(editBox, EventKind::Submitted);
    }
}

void HeadlessDesktop::PressEscape(const ControlRef& editBox) {
    const ControlState* found = FindInputTarget(editBox, ControlKind::EditBox);
    if (found != nullptr && found->Raises(EventKind::Dismissed)) {
        Raise(editBox, EventKind::Dismissed);
    }
}

bool HeadlessDesktop::IsVisible(const ControlRef& control) const {
    const ControlState* found = FindAny(control);
    return found != nullptr && found->visible;
}

// Records the sheet and counts each print, so callers can inspect both.
void HeadlessDesktop::PrintQuoteSheet(const QuoteSheet& sheet) {
    lastQuoteSheet_ = sheet;
    ++quoteSheetsPrinted_;
}

// Returns the sheet's plain text as the document's bytes.
std::optional<std::string> HeadlessDesktop::RenderQuoteSheetPdf(const QuoteSheet& sheet) {
    lastQuoteSheet_ = sheet;
    return QuoteSheetPlainText(sheet);
}

void HeadlessDesktop::CopyQuoteSheetPicture(const QuoteSheet& sheet) {
    lastQuoteSheet_ = sheet;
    clipboard_.clear();
    clipboardHoldsQuoteSheet_ = true;
}

void HeadlessDesktop::SetClipboardText(std::string_view text) {
    clipboardHoldsQuoteSheet_ = false;
    clipboard_ = text;
}

std::optional<std::string> HeadlessDesktop::ShowSaveDialog(const ControlRef& dialog,
                                                           const SaveDialogSettings& settings) {
    // A control that is not a file dialog returns nothing and leaves the queued answers untouched.
    // An empty outer optional, meaning no answer was queued, reads like a cancel.
    if (Find(dialog, ControlKind::FileDialog) == nullptr) return std::nullopt;
    std::optional<std::optional<std::string>> answer = dialogs_.TakeSaveDialogAnswer(settings);
    return answer ? std::move(*answer) : std::nullopt;
}

std::optional<std::string> HeadlessDesktop::ShowOpenDialog(const ControlRef& dialog) {
    if (Find(dialog, ControlKind::FileDialog) == nullptr) return std::nullopt;
    std::optional<std::optional<std::string>> answer = dialogs_.TakeOpenDialogAnswer();
    return answer ? std::move(*answer) : std::nullopt;
}

// Takes one queued message-box answer; the answer itself is not used.
void HeadlessDesktop::ShowMessageBox(std::string_view text, std::string_view title) {
    dialogs_.TakeMessageBoxAnswer(text, title);
}

bool HeadlessDesktop::AskToContinue(std::string_view text, std::string_view title) {
    // When no answer was queued, the question counts as answered no.
    return dialogs_.TakeQuestionAnswer(text, title).value_or(false);
}

// ---- the user's input ----

void HeadlessDesktop::Click(const ControlRef& control) {
    const ControlState* found = FindInputTarget(control);
    if (found != nullptr && found->Raises(EventKind::Clicked)) Raise(control, EventKind::Clicked);
}

void HeadlessDesktop::DoubleClick(const ControlRef& control) {
    const ControlState* found = FindInputTarget(control);
    if (found != nullptr && found->Raises(EventKind::DoubleClicked)) {
        Raise(control, EventKind::DoubleClicked);
    }
}

void HeadlessDesktop::TypeText(const ControlRef& editBox, std::string_view text) {
    // A read-only box takes no text. Typing replaces the whole content, and TextChanged is raised
    // even when the new text equals the old.
    ControlState* found = FindInputTarget(editBox, ControlKind::EditBox);
    if (found == nullptr || found->readOnly) return;
    focused_ = editBox;  // the user clicks into the box to type
    found->text = text;
    if (found->Raises(EventKind::TextChanged)) Raise(editBox, EventKind::TextChanged);
}

// The selection is set even when the focused item stays the same, but an event is raised only when
// the focus moves. After SetCurrentItem(list, 2), SelectItem(list, 2) raises nothing.
void HeadlessDesktop::SelectItem(const ControlRef& list, int item) {
    ControlState* found = FindInputTarget(list, ControlKind::ListView);
    if (found == nullptr || !InRange(found->list.items, item)) return;
    focused_ = list;  // a click on an item gives the list the keyboard
    ListState& state = found->list;
    state.selected = item;
    if (state.focused == item) return;  // the focus did not move
    state.focused = item;
    if (found->Raises(EventKind::CurrentItemChanged)) Raise(list, EventKind::CurrentItemChanged);
}

// Queued answers are kept in dialogs_, from which the Show calls and AskToContinue take them.
void HeadlessDesktop::QueueSaveDialogAnswer(std::optional<std::string> path) {
    dialogs_.QueueSaveDialogAnswer(std::move(path));
}

void HeadlessDesktop::QueueMessageBoxAnswer() {
    dialogs_.QueueMessageBoxAnswer();
}

void HeadlessDesktop::QueueOpenDialogAnswer(std::optional<std::string> path) {
    dialogs_.QueueOpenDialogAnswer(std::move(path));
}

void HeadlessDesktop::QueueQuestionAnswer(bool goOn) {
    dialogs_.QueueQuestionAnswer(goOn);
}

// ---- inspection ----

std::string HeadlessDesktop::PictureBytes(const ControlRef& label) const {
    const ControlState* found = FindAny(label);
    return found != nullptr && IsLabelKind(found->kind) ? found->picture : std::string();
}

// A closed window reads the flag from its definition, the same place SetDisabled writes it.
bool HeadlessDesktop::IsDisabled(const ControlRef& control) const {
    if (FindWindow(control.window) == nullptr) {
        const auto def = definitions_.find(control.window);
        if (def == definitions_.end()) return false;
        const ControlDef* controlDef = def->second.Find(control.name);
        return controlDef != nullptr && controlDef->disabled;
    }
    const ControlState* found = FindAny(control);
    return found != nullptr && found->disabled;
}

bool HeadlessDesktop::IsPageEnabled(const ControlRef& tabControl, int page) const {
    const ControlState* found = Find(tabControl, ControlKind::TabControl);
    return found != nullptr && InRange(found->pages, page) &&
           found->pages[static_cast<std::size_t>(page)].enabled;
}

bool HeadlessDesktop::IsPageVisible(const ControlRef& tabControl, int page) const {
    const ControlState* found = Find(tabControl, ControlKind::TabControl);
    return found != nullptr && InRange(found->pages, page) &&
           found->pages[static_cast<std::size_t>(page)].visible;
}

std::string HeadlessDesktop::StatusText(const ControlRef& statusBar, int part) const {
    const ControlState* found = Find(statusBar, ControlKind::StatusBar);
    if (found == nullptr || !InRange(found->statusParts, part)) return {};
    return found->statusParts[static_cast<std::size_t>(part)];
}

std::string HeadlessDesktop::BrowserAddress(const ControlRef& browser) const {
    const ControlState* found = Find(browser, ControlKind::BrowserBox);
    return found == nullptr ? std::string() : found->address;
}

bool HeadlessDesktop::IsWindowOpen(WindowId window) const {
    return open_.contains(window);
}

bool HeadlessDesktop::IsWindowEnabled(WindowId window) const {
    // Goes through TakesInput, so a window under a later modal window reads as not enabled.
    return TakesInput(window);
}

}  // namespace quotexa
