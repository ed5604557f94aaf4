// Where the program is put together: its two windows built from their
// layouts, and the routing of every window event to the program's routines.
// The desktop program, the test harnesses and the benchmarks all assemble it
// here, on whichever window system they run: the desktop program with the
// settings files' values (config/), handing their vendor to ProgramWindows
// and the whole of them to Program.
#pragma once

#include <functional>
#include <vector>

#include "model/control_model.h"
#include "model/vendor.h"
#include "model/window_system.h"

namespace quotexa {

struct Program;

// The definitions of MainWindow and InfoWindow for the vendor, in the order a
// window system takes them.
std::vector<WindowDef> ProgramWindows(const Vendor& vendor);

// Looks at an event before the program's routine does; false drops it.
using EventGate = std::function<bool(const ControlRef& control, EventKind event)>;

// The handler that carries every event to the routine wired to it
// (RouteEvent), each first through the gate when one is given. Install it
// with the window system's SetEventHandler, wrapped if the caller also wants
// to see the events.
EventHandler ProgramEventHandler(Program& program, EventGate gate = {});

// True for the main window's Created event, which runs start-up.
bool IsStartUpEvent(const ControlRef& control, EventKind event);

// A gate that holds start-up back: a test first points the settings page at
// its own catalogue server, then calls StartProgram.
EventGate HoldStartUpBack();

// Runs start-up (the main window's Created routine) on the window-system
// thread, as the window system does when the main window opens.
void StartProgram(Program& program);

}  // namespace quotexa
