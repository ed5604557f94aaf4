/*
 * Gives the test the user's input and the read-backs, each run through the window system's
 * OnWindowThread so it reaches the desktop on the window thread, plus the waits for worker
 * threads. Every lambda may capture the caller's arguments by reference because OnWindowThread
 * returns only after the lambda has run, so those arguments outlive it. Getters whose desktop
 * counterpart returns a reference come back as a copy: the lambda's deduced return type is a
 * value, so the copy is taken on the window thread before the caller sees it.
 */
#include "headless/headless_driver.h"

namespace quotexa {

void HeadlessDriver::Click(const ControlRef& control) {
    // The desktop decides whether the click reaches anything; any event handler it raises has
    // returned before this call does.
    windows_.OnWindowThread([&](HeadlessDesktop& desktop) { desktop.Click(control); });
}

void HeadlessDriver::DoubleClick(const ControlRef& control) {
    windows_.OnWindowThread([&](HeadlessDesktop& desktop) { desktop.DoubleClick(control); });
}

void HeadlessDriver::TypeText(const ControlRef& editBox, std::string_view text) {
    windows_.OnWindowThread([&](HeadlessDesktop& desktop) { desktop.TypeText(editBox, text); });
}

void HeadlessDriver::SelectItem(const ControlRef& list, int item) {
    windows_.OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SelectItem(list, item); });
}

void HeadlessDriver::PressEnter(const ControlRef& editBox) {
    windows_.OnWindowThread([&](HeadlessDesktop& desktop) { desktop.PressEnter(editBox); });
}

void HeadlessDriver::PressEscape(const ControlRef& editBox) {
    windows_.OnWindowThread([&](HeadlessDesktop& desktop) { desktop.PressEscape(editBox); });
}

bool HeadlessDriver::IsVisible(const ControlRef& control) {
    return windows_.OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.IsVisible(control); });
}

std::optional<ControlRef> HeadlessDriver::FocusedControl() {
    return windows_.OnWindowThread(
        [](HeadlessDesktop& desktop) { return desktop.FocusedControl(); });
}

void HeadlessDriver::QueueSaveDialogAnswer(std::optional<std::string> path) {
    // The path is moved from this function's own parameter into the desktop's queue; the
    // by-reference capture still points at it while the window thread runs, since this call waits.
    windows_.OnWindowThread(
        [&](HeadlessDesktop& desktop) { desktop.QueueSaveDialogAnswer(std::move(path)); });
}

void HeadlessDriver::QueueMessageBoxAnswer() {
    windows_.OnWindowThread([](HeadlessDesktop& desktop) { desktop.QueueMessageBoxAnswer(); });
}

void HeadlessDriver::QueueOpenDialogAnswer(std::optional<std::string> path) {
    // The same move as the save answer; only the path needs capturing.
    windows_.OnWindowThread(
        [&path](HeadlessDesktop& desktop) { desktop.QueueOpenDialogAnswer(std::move(path)); });
}

void HeadlessDriver::QueueQuestionAnswer(bool goOn) {
    windows_.OnWindowThread(
        [goOn](HeadlessDesktop& desktop) { desktop.QueueQuestionAnswer(goOn); });
}

int HeadlessDriver::QueuedMessageBoxAnswers() {
    return windows_.OnWindowThread(
        [](HeadlessDesktop& desktop) { return desktop.QueuedMessageBoxAnswers(); });
}

// Copied out as an optional QuoteSheet inside the lambda, so no reference into desktop state
// crosses back to the calling thread.
std::optional<QuoteSheet> HeadlessDriver::LastQuoteSheet() {
    return windows_.OnWindowThread(
        [](HeadlessDesktop& desktop) { return desktop.LastQuoteSheet(); });
}

int HeadlessDriver::QuoteSheetsPrinted() {
    return windows_.OnWindowThread(
        [](HeadlessDesktop& desktop) { return desktop.QuoteSheetsPrinted(); });
}

bool HeadlessDriver::ClipboardHoldsQuoteSheet() {
    return windows_.OnWindowThread(
        [](HeadlessDesktop& desktop) { return desktop.ClipboardHoldsQuoteSheet(); });
}

std::string HeadlessDriver::Clipboard() {
    return windows_.OnWindowThread([](HeadlessDesktop& desktop) { return desktop.Clipboard(); });
}

// The recorded boxes are copied as a whole vector on the window thread.
std::vector<ShownMessageBox> HeadlessDriver::MessageBoxes() {
    return windows_.OnWindowThread([](HeadlessDesktop& desktop) { return desktop.MessageBoxes(); });
}

std::optional<SaveDialogSettings> HeadlessDriver::LastSaveDialogSettings() {
    return windows_.OnWindowThread(
        [](HeadlessDesktop& desktop) { return desktop.LastSaveDialogSettings(); });
}

std::string HeadlessDriver::PictureBytes(const ControlRef& label) {
    return windows_.OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.PictureBytes(label); });
}

bool HeadlessDriver::IsDisabled(const ControlRef& control) {
    return windows_.OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.IsDisabled(control); });
}

bool HeadlessDriver::IsPageEnabled(const ControlRef& tabControl, int page) {
    return windows_.OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.IsPageEnabled(tabControl, page); });
}

bool HeadlessDriver::IsPageVisible(const ControlRef& tabControl, int page) {
    return windows_.OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.IsPageVisible(tabControl, page); });
}

std::string HeadlessDriver::StatusText(const ControlRef& statusBar, int part) {
    return windows_.OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.StatusText(statusBar, part); });
}

std::string HeadlessDriver::BrowserAddress(const ControlRef& browser) {
    return windows_.OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.BrowserAddress(browser); });
}

bool HeadlessDriver::IsWindowOpen(WindowId window) {
    return windows_.OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.IsWindowOpen(window); });
}

bool HeadlessDriver::IsWindowEnabled(WindowId window) {
    return windows_.OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.IsWindowEnabled(window); });
}

// A count of zero: true only once every thread started with StartThread has ended.
bool HeadlessDriver::WaitForWorkers(std::chrono::milliseconds timeout) {
    return WaitForWorkersAtMost(0, timeout);
}

bool HeadlessDriver::WaitForWorkersAtMost(int running, std::chrono::milliseconds timeout) {
    // On the window thread this only reports, with no wait: a worker that calls into the window
    // system from its own thread waits for this thread, so blocking here could keep that worker
    // from ever ending. The driver reaches windowThread_ and workers_ directly as a friend.
    if (windows_.windowThread_.IsCurrent()) return windows_.workers_->Running() <= running;
    // From any other thread, waits up to the time-out; with running 1 it returns true as soon as
    // one or no worker is left.
    return windows_.workers_->WaitUntilAtMost(running, timeout);
}

}  // namespace quotexa
