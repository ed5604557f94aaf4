// The program's run-time context: the window system, the vendor's constants,
// the three program-wide texts and the one lock the catalogue workers share.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "model/vendor.h"

namespace quotexa {

class WindowSystem;

// Written and read only on the window-system thread, so they need no lock.
struct ProgramTexts {
    std::string statusBarText;    // the settings page's status text, copied at start
    std::string programTitle;     // the settings page's title, copied at start
    std::string infoPageAddress;  // the vendor page the information window shows
};

struct Program {
    Program(WindowSystem& windowSystem, Vendor vendorConstants)
        : windows(windowSystem), vendor(std::move(vendorConstants)) {}

    WindowSystem& windows;
    const Vendor vendor;
    ProgramTexts texts;
    // A platform pick and a motherboard product load both rewrite the
    // motherboard lists; each holds this lock around that work so their rows
    // never interleave.
    std::mutex motherboardLists;
    // Platform picks so far, and the pick whose brands fill the motherboard
    // brand list now. A motherboard brand is picked from the brand list of one
    // platform pick; once a later pick refills that list (or is about to),
    // the brand is no longer selected and its boards must not land in the
    // product list, whichever worker reaches the lists first. Both are read
    // and written on the window-system thread only, next to the lists they
    // describe.
    std::uint64_t platformPicks = 0;
    std::uint64_t motherboardBrandsPick = 0;
};

// The Created handler of MainWindow: status text, the eleven start-up loaders,
// the program-wide texts and the caption.
void OnMainWindowCreated(Program& program);

// Runs once when the process ends normally: releases the program-wide texts.
void RunExitRoutine(Program& program);

}  // namespace quotexa
