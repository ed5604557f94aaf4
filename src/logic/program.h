// The program's run-time context: the window system, the vendor's constants,
// the three program-wide texts, the requests of the product lists and the
// build check's state.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "buildcheck/build_check.h"
#include "buildcheck/build_rules.h"
#include "logic/list_requests.h"
#include "model/category_table.h"
#include "model/vendor.h"

namespace quotexa {

class WindowSystem;

// Written and read only on the window-system thread, so they need no lock.
struct ProgramTexts {
    std::string statusBarText;    // the settings page's status text, copied at start
    std::string programTitle;     // the settings page's title, copied at start
    std::string infoPageAddress;  // the vendor page the information window shows
};

// The build check's state. Window-system thread only.
struct BuildCheckState {
    std::optional<BuildRules> rules;  // nullopt: the check is off
    std::string rulesMessage;         // why it is off
    // The two flag cells of each row's pick (see QuoteRow).
    std::array<std::array<std::string, 2>, kCategoryCount> pickedFlags;
    std::optional<BuildCheckResult> latest;  // of the quote as the grid shows it
    // The 问题 sentences the user chose to go on with; asked again when they change.
    std::optional<std::vector<std::string>> acceptedProblems;
};

struct Program {
    Program(WindowSystem& windowSystem, Vendor vendorConstants)
        : windows(windowSystem), vendor(std::move(vendorConstants)) {}

    WindowSystem& windows;
    const Vendor vendor;
    ProgramTexts texts;
    // The latest request of each category's product list: brand picks,
    // searches, and for the motherboard and CPU lists platform picks too.
    // Window-system thread only.
    std::array<ListRequests, kCategoryCount> productListRequests;
    BuildCheckState buildCheck;

    ListRequests& ProductListRequests(ComponentCategory category) {
        return productListRequests[RowIndex(category)];
    }
};

// The Created handler of MainWindow: status text, the eleven start-up loaders,
// the program-wide texts and the caption.
void OnMainWindowCreated(Program& program);

// Runs once when the process ends normally: releases the program-wide texts.
void RunExitRoutine(Program& program);

}  // namespace quotexa
