/*
 * Assembles the program: the six window definitions for the vendor, and an event handler that
 * passes each event through an optional gate before RouteEvent. It also gives a gate that drops
 * only the main window's Created event, and StartProgram, which later replays that event on the
 * window thread.
 */
#include "logic/program_assembly.h"

#include "logic/event_routes.h"
#include "logic/program.h"
#include "ui/info_window_layout.h"
#include "ui/main_window_layout.h"
#include "ui/quote_windows_layout.h"

namespace quotexa {

std::vector<WindowDef> ProgramWindows(const Vendor& vendor) {
    return {BuildMainWindowLayout(vendor), BuildInfoWindowLayout(),
            BuildSaveQuoteWindowLayout(),  BuildQuoteHistoryWindowLayout(),
            BuildRepricingWindowLayout(),  BuildSheetTermsWindowLayout()};
}

EventHandler ProgramEventHandler(Program& program, EventGate gate) {
    return [&program, gate = std::move(gate)](const ControlRef& control, EventKind event) {
        // An empty gate lets every event through; a gate that returns false drops the event before
        // it is routed.
        if (gate && !gate(control, event)) return;
        RouteEvent(program, control, event);
    };
}

bool IsStartUpEvent(const ControlRef& control, EventKind event) {
    return control == WindowRef(WindowId::MainWindow) && event == EventKind::Created;
}

EventGate HoldStartUpBack() {
    return
        [](const ControlRef& control, EventKind event) { return !IsStartUpEvent(control, event); };
}

void StartProgram(Program& program) {
    program.windows.RunOnWindowThread(
        [&program] { RouteEvent(program, WindowRef(WindowId::MainWindow), EventKind::Created); });
}

}  // namespace quotexa
