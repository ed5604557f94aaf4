/*
 * Implements each WindowSystem operation by forwarding it to the HeadlessDesktop through
 * OnWindowThread, so all desktop state is read and changed on the one window thread. A call from
 * another thread waits until the window thread has run it and hands back the result; a call
 * already on the window thread, such as one made from inside an event handler, runs at once
 * instead of queueing behind itself. Threads started here are counted in workers_, which the
 * driver waits on.
 */
#include "headless/headless_window_system.h"

#include <thread>

namespace quotexa {

// The window definitions go to the desktop; by declaration order the window thread is constructed
// after the desktop and workers_.
HeadlessWindowSystem::HeadlessWindowSystem(std::vector<WindowDef> windows)
    : desktop_(std::move(windows)) {}

void HeadlessWindowSystem::SetEventHandler(EventHandler handler) {
    // The handler is moved into the desktop on the window thread, which is where the desktop later
    // raises every event through it; a handler that calls back into this system therefore has its
    // calls run at once.
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SetEventHandler(std::move(handler)); });
}

std::string HeadlessWindowSystem::GetText(const ControlRef& control) {
    return OnWindowThread([&](HeadlessDesktop& desktop) { return desktop.GetText(control); });
}

void HeadlessWindowSystem::SetText(const ControlRef& control, std::string_view text) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SetText(control, text); });
}

void HeadlessWindowSystem::SetDisabled(const ControlRef& control, bool disabled) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SetDisabled(control, disabled); });
}

void HeadlessWindowSystem::SetPicture(const ControlRef& label, std::string_view bytes) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SetPicture(label, bytes); });
}

void HeadlessWindowSystem::SetBrowserAddress(const ControlRef& browser, std::string_view address) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SetBrowserAddress(browser, address); });
}

int HeadlessWindowSystem::InsertItem(const ControlRef& list) {
    return OnWindowThread([&](HeadlessDesktop& desktop) { return desktop.InsertItem(list); });
}

void HeadlessWindowSystem::SetItemText(const ControlRef& list, int item, int column,
                                       std::string_view text) {
    OnWindowThread(
        [&](HeadlessDesktop& desktop) { desktop.SetItemText(list, item, column, text); });
}

std::string HeadlessWindowSystem::GetItemText(const ControlRef& list, int item, int column) {
    return OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.GetItemText(list, item, column); });
}

int HeadlessWindowSystem::GetItemCount(const ControlRef& list) {
    return OnWindowThread([&](HeadlessDesktop& desktop) { return desktop.GetItemCount(list); });
}

void HeadlessWindowSystem::DeleteAllItems(const ControlRef& list) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.DeleteAllItems(list); });
}

void HeadlessWindowSystem::SetListRows(const ControlRef& list,
                                       std::vector<std::vector<std::string>> rows, bool replace) {
    // The rows are moved from the parameter into the desktop; the parameter stays alive for the
    // by-reference capture because this call waits.
    OnWindowThread(
        [&](HeadlessDesktop& desktop) { desktop.SetListRows(list, std::move(rows), replace); });
}

int HeadlessWindowSystem::GetCurrentItem(const ControlRef& list) {
    return OnWindowThread([&](HeadlessDesktop& desktop) { return desktop.GetCurrentItem(list); });
}

void HeadlessWindowSystem::SetPageDisabled(const ControlRef& tabControl, int page, bool disabled) {
    OnWindowThread(
        [&](HeadlessDesktop& desktop) { desktop.SetPageDisabled(tabControl, page, disabled); });
}

void HeadlessWindowSystem::SetStatusText(const ControlRef& statusBar, int part,
                                         std::string_view text) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SetStatusText(statusBar, part, text); });
}

// A modal window blocks input to the other windows while it is open, without changing their own
// enabled flags, so each window has its own state back when the modal one closes.
void HeadlessWindowSystem::OpenWindow(WindowId window, bool modal) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.OpenWindow(window, modal); });
}

void HeadlessWindowSystem::CloseWindow(WindowId window) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.CloseWindow(window); });
}

void HeadlessWindowSystem::StartThread(std::function<void()> routine) {
    // The routine runs on a new counted thread, not the window thread; workers_ counts it until it
    // ends, which is what WaitForWorkers waits on. Any operation it calls on this system is queued
    // onto the window thread and waits there for its result.
    StartCountedThread(workers_, std::move(routine));
}

void HeadlessWindowSystem::RunOnWindowThread(const std::function<void()>& routine) {
    // The desktop is ignored; the routine simply runs on the window thread, and this returns after
    // it has.
    OnWindowThread([&](HeadlessDesktop&) { routine(); });
}

void HeadlessWindowSystem::SetVisible(const ControlRef& control, bool visible) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SetVisible(control, visible); });
}

void HeadlessWindowSystem::SetFocus(const ControlRef& control) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SetFocus(control); });
}

std::optional<ControlRef> HeadlessWindowSystem::FocusedControl() {
    return OnWindowThread([](HeadlessDesktop& desktop) { return desktop.FocusedControl(); });
}

void HeadlessWindowSystem::ClearCurrentItem(const ControlRef& list) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.ClearCurrentItem(list); });
}

void HeadlessWindowSystem::SetCurrentItem(const ControlRef& list, int item) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SetCurrentItem(list, item); });
}

// Nothing is printed: the desktop keeps the sheet and counts the print for QuoteSheetsPrinted.
void HeadlessWindowSystem::PrintQuoteSheet(const QuoteSheet& sheet) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.PrintQuoteSheet(sheet); });
}

// The returned bytes are the sheet's plain text, not a real PDF.
std::optional<std::string> HeadlessWindowSystem::RenderQuoteSheetPdf(const QuoteSheet& sheet) {
    return OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.RenderQuoteSheetPdf(sheet); });
}

void HeadlessWindowSystem::CopyQuoteSheetPicture(const QuoteSheet& sheet) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.CopyQuoteSheetPicture(sheet); });
}

void HeadlessWindowSystem::SetClipboardText(std::string_view text) {
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.SetClipboardText(text); });
}

std::optional<std::string> HeadlessWindowSystem::ShowSaveDialog(
    const ControlRef& dialog, const SaveDialogSettings& settings) {
    return OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.ShowSaveDialog(dialog, settings); });
}

// The settings are dropped: the answer comes only from the queued open-dialog answers, and with
// none queued the dialog is cancelled.
std::optional<std::string> HeadlessWindowSystem::ShowOpenDialog(const ControlRef& dialog,
                                                                const SaveDialogSettings&) {
    return OnWindowThread([&](HeadlessDesktop& desktop) { return desktop.ShowOpenDialog(dialog); });
}

void HeadlessWindowSystem::ShowMessageBox(std::string_view text, std::string_view title) {
    // Recorded for MessageBoxes; returns at once whether or not an OK answer was queued.
    OnWindowThread([&](HeadlessDesktop& desktop) { desktop.ShowMessageBox(text, title); });
}

bool HeadlessWindowSystem::AskToContinue(std::string_view text, std::string_view title) {
    // With no queued answer the question takes its default, cancel.
    return OnWindowThread(
        [&](HeadlessDesktop& desktop) { return desktop.AskToContinue(text, title); });
}

}  // namespace quotexa
