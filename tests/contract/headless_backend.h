// The headless back end under the window-system contract: its own window
// thread serves every call, and HeadlessDriver plays the user.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/backend.h"
#include "headless/headless_driver.h"
#include "headless/headless_window_system.h"

namespace quotexa::contract {

// Forwards each hand and most eye calls to a HeadlessDriver over its own HeadlessWindowSystem.
// Bounds and ClientArea are answered from a kept copy of the window definitions.
class HeadlessBackend {
public:
    static constexpr std::string_view kName = "Headless";

    // The definitions are copied before the vector is moved into the window system, so both hold
    // them; definitions_ is declared first, so it is built first.
    explicit HeadlessBackend(std::vector<WindowDef> windows)
        : definitions_(windows), windows_(std::move(windows)) {}

    WindowSystem& windows() { return windows_; }

    void Click(const ControlRef& control) { driver_.Click(control); }
    void DoubleClick(const ControlRef& control) { driver_.DoubleClick(control); }
    void TypeText(const ControlRef& box, std::string_view text) { driver_.TypeText(box, text); }
    void SelectItem(const ControlRef& list, int item) { driver_.SelectItem(list, item); }
    void QueueSaveDialogAnswer(std::optional<std::string> path) {
        driver_.QueueSaveDialogAnswer(std::move(path));
    }
    void QueueMessageBoxAnswer() { driver_.QueueMessageBoxAnswer(); }
    void QueueQuestionAnswer(bool goOn) { driver_.QueueQuestionAnswer(goOn); }
    void QueueOpenDialogAnswer(std::optional<std::string> path) {
        driver_.QueueOpenDialogAnswer(std::move(path));
    }

    bool IsWindowOpen(WindowId window) { return driver_.IsWindowOpen(window); }
    bool IsWindowEnabled(WindowId window) { return driver_.IsWindowEnabled(window); }
    bool IsDisabled(const ControlRef& control) { return driver_.IsDisabled(control); }
    bool IsPageEnabled(const ControlRef& tabs, int page) {
        return driver_.IsPageEnabled(tabs, page);
    }
    // A label has a picture whenever the driver holds any bytes for it.
    bool HasPicture(const ControlRef& label) { return !driver_.PictureBytes(label).empty(); }
    std::string StatusText(const ControlRef& bar, int part) {
        return driver_.StatusText(bar, part);
    }
    std::string BrowserAddress(const ControlRef& browser) {
        return driver_.BrowserAddress(browser);
    }
    std::string Clipboard() { return driver_.Clipboard(); }
    int QueuedMessageBoxAnswers() { return driver_.QueuedMessageBoxAnswers(); }
    std::vector<RecordedMessageBox> MessageBoxes() { return driver_.MessageBoxes(); }
    std::optional<SaveDialogSettings> LastSaveDialogSettings() {
        return driver_.LastSaveDialogSettings();
    }

    // Without a display, a control stands where its definition puts it: a
    // page's control relative to the tab control, the client area the outer
    // size less the frame.
    std::optional<Rect> Bounds(const ControlRef& control) {
        const WindowDef* window = Definition(control.window);
        const ControlDef* def = window == nullptr ? nullptr : window->Find(control.name);
        // An unknown window or control gives nullopt, as the contract asks.
        if (def == nullptr) return std::nullopt;
        Rect bounds = def->rect;
        // Only the tab control's offset is added, because the page rects in the definitions
        // already sit below the strip of titles. For example, kList at {4, 27} on tabs at {5, 5}
        // stands at {9, 32}.
        if (def->page != ControlDef::kOnWindow) {
            for (const ControlDef& tabs : window->controls) {
                if (tabs.kind != ControlKind::TabControl) continue;
                bounds.left += tabs.rect.left;
                bounds.top += tabs.rect.top;
            }
        }
        return bounds;
    }
    Rect ClientArea(WindowId id) {
        const WindowDef* window = Definition(id);
        // An unknown window gets an empty rect.
        if (window == nullptr) return {};
        // The frame sizes are fixed constants, not measured, so the same outer size always gives
        // the same client area.
        return {0, 0, window->rect.width - kWindowFrameWidth,
                window->rect.height - kWindowFrameHeight};
    }

    bool WaitForWorkers(std::chrono::milliseconds timeout) {
        return driver_.WaitForWorkers(timeout);
    }

private:
    const WindowDef* Definition(WindowId id) const {
        for (const WindowDef& window : definitions_) {
            if (window.id == id) return &window;
        }
        return nullptr;
    }

    std::vector<WindowDef> definitions_;  // where each control stands
    HeadlessWindowSystem windows_;
    // Declared after windows_, so the window system already exists when the driver is built on it.
    HeadlessDriver driver_{windows_};
};

// Checks at compile time that the class meets every requirement of ContractBackend.
static_assert(ContractBackend<HeadlessBackend>);

}  // namespace quotexa::contract
