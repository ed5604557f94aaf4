// The Qt back end under the window-system contract: real widgets on the
// offscreen platform, played by real input. Mouse input goes through the
// platform's window system (QTEST_QPA_MOUSE_HANDLING), keys go to the
// window's focus widget as the keyboard's would: modality, hit-testing,
// disabled and hidden widgets all apply as they do for a user. The test's
// thread is the GUI thread.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/backend.h"
#include "qt/qt_window_system.h"

class QWidget;

namespace quotexa::contract {

class QtBackend {
public:
    static constexpr std::string_view kName = "Qt";

    explicit QtBackend(std::vector<WindowDef> windows);

    WindowSystem& windows() { return windows_; }

    void Click(const ControlRef& control);
    void DoubleClick(const ControlRef& control);
    // Clicks into the box, then selects its text and types over it, key by key.
    void TypeText(const ControlRef& box, std::string_view text);
    void SelectItem(const ControlRef& list, int item);
    void QueueSaveDialogAnswer(std::optional<std::string> path);
    void QueueMessageBoxAnswer();
    void QueueQuestionAnswer(bool goOn);
    void QueueOpenDialogAnswer(std::optional<std::string> path);

    bool IsWindowOpen(WindowId window);
    bool IsWindowEnabled(WindowId window);
    bool IsDisabled(const ControlRef& control);
    bool IsPageEnabled(const ControlRef& tabs, int page);
    bool HasPicture(const ControlRef& label);
    std::string StatusText(const ControlRef& bar, int part);
    std::string BrowserAddress(const ControlRef& browser);
    std::string Clipboard();
    int QueuedMessageBoxAnswers();
    std::vector<RecordedMessageBox> MessageBoxes();
    std::optional<SaveDialogSettings> LastSaveDialogSettings();
    // The widget's geometry mapped into its top-level window, as laid out.
    std::optional<Rect> Bounds(const ControlRef& control);
    Rect ClientArea(WindowId window);

    // Runs the GUI thread's event loop until the workers have ended.
    bool WaitForWorkers(std::chrono::milliseconds timeout);

private:
    // The control's widget once its window is on screen and, for a control on
    // a tab page, after the user has chosen that page where the page can be
    // chosen; nullptr when the control has no widget.
    QWidget* Reach(const ControlRef& control);

    std::vector<WindowDef> definitions_;  // where each control sits
    QtWindowSystem windows_;
};

static_assert(ContractBackend<QtBackend>);

}  // namespace quotexa::contract
