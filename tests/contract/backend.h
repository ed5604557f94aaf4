// What the window-system contract needs of a back end beyond WindowSystem
// itself: a window system made from window definitions, the user's hands
// (input that reaches a control only where a real user could reach it) and
// the user's eyes (what the windows show that WindowSystem does not return).
// Each back end supplies one such type; the contract runs against every one.
//
// All of it is called on the test's own thread. Whether that thread is the
// window-system thread differs between back ends: the contract never relies
// on either, and waits for workers only through WaitForWorkers, which keeps
// the window-system thread serving them meanwhile.
#pragma once

#include <chrono>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/control_model.h"
#include "model/window_system.h"
#include "ui/dialog_script.h"

namespace quotexa::contract {

template <typename Backend>
concept ContractBackend = std::constructible_from<Backend, std::vector<WindowDef>> &&
    requires(Backend backend, const ControlRef& control, WindowId window, int index,
             std::string_view text, std::optional<std::string> answer,
             std::chrono::milliseconds timeout) {
    // Names the back end in the test names.
    { Backend::kName } -> std::convertible_to<std::string_view>;
    { backend.windows() } -> std::same_as<WindowSystem&>;

    // The user's hands. A control the user cannot reach (missing, on a
    // closed, disabled or blocked window, disabled, hidden, on a page that
    // cannot be chosen) takes none of it. A control on another page is
    // reached by choosing its page first, as a user would.
    backend.Click(control);
    backend.DoubleClick(control);
    // Replaces the box's whole text with the typed one.
    backend.TypeText(control, text);
    // Picks the item. An index with no item is a click beside the items,
    // which picks none.
    backend.SelectItem(control, index);
    // The user's answer to the next save dialog (nullopt: cancel) and
    // the OK of the next message box, given before they show.
    backend.QueueSaveDialogAnswer(answer);
    backend.QueueMessageBoxAnswer();
    // The user's answer to the next question: go on, or cancel.
    backend.QueueQuestionAnswer(true);
    // The user's answer to the next open-file dialog (nullopt: cancel).
    backend.QueueOpenDialogAnswer(answer);

    // The user's eyes.
    { backend.IsWindowOpen(window) } -> std::same_as<bool>;
    // Open, enabled, and not blocked by a modal window.
    { backend.IsWindowEnabled(window) } -> std::same_as<bool>;
    // The control's own flag; on a closed window, the flag it will be created with.
    { backend.IsDisabled(control) } -> std::same_as<bool>;
    { backend.IsPageEnabled(control, index) } -> std::same_as<bool>;
    { backend.HasPicture(control) } -> std::same_as<bool>;
    { backend.StatusText(control, index) } -> std::same_as<std::string>;
    { backend.BrowserAddress(control) } -> std::same_as<std::string>;
    { backend.Clipboard() } -> std::same_as<std::string>;
    { backend.QueuedMessageBoxAnswers() } -> std::same_as<int>;
    { backend.MessageBoxes() } -> std::same_as<std::vector<RecordedMessageBox>>;
    { backend.LastSaveDialogSettings() } -> std::same_as<std::optional<SaveDialogSettings>>;
    // Where the control stands in its window's client area (a control on a
    // tab page: where its page shows it); nullopt when it has no such control.
    { backend.Bounds(control) } -> std::same_as<std::optional<Rect>>;
    // The window's client area, from {0, 0}: where its controls must fit.
    { backend.ClientArea(window) } -> std::same_as<Rect>;

    // True once every thread started with StartThread has ended, waiting
    // at most the time-out; the window-system thread serves the workers'
    // calls meanwhile.
    { backend.WaitForWorkers(timeout) } -> std::same_as<bool>;
};

}  // namespace quotexa::contract
