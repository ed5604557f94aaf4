// The program's run-time context: the window system, the settings (the
// vendor's texts and hosts among them), the three program-wide texts, the requests of the product
// lists and the build check's state.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "buildcheck/build_check.h"
#include "buildcheck/build_rules.h"
#include "config/program_settings.h"
#include "db/connection_pool.h"
#include "logic/list_requests.h"
#include "model/category_table.h"
#include "model/vendor.h"
#include "quote/sheet_amounts.h"
#include "quotes/quote_store.h"
#include "quotes/quote_store_settings.h"
#include "quotes/repricing.h"
#include "quotes/saved_quote.h"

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

// Saved quotes: the store and the quote the window holds. Window-system
// thread only, except the store itself, which one worker at a time uses
// under its lock.
struct QuoteKeeping {
    std::optional<QuoteStoreSettings> settings;  // nullopt: the setting cannot be read
    std::string settingsMessage;                 // why
    std::mutex storeMutex;
    std::unique_ptr<QuoteStore> store;  // opened by the first call that needs it
    std::string storeNotice;            // said once: a damaged store moved aside, ...
    // The quote the window holds: its number, revision, status, validity and
    // the customer's texts (empty number: never saved). Its rows and totals
    // are the grid's.
    SavedQuote current;
    SavedQuote saved;  // the whole quote as last saved or opened
    // A save is on its way to the store: another would give the same
    // unsaved quote a second number.
    bool saving = false;
    std::array<std::string, kCategoryCount> pickedBrands;  // the brand of each row's pick
    std::vector<QuoteSummary> historyLines;                // what the history list shows
    ListRequests historyRequests;
    // The quote and its comparison the re-pricing window shows.
    SavedQuote repricedQuote;
    Repricing repricing;
};

// The customer's sheet's terms and the rates the counter may choose from.
// Window-system thread only.
struct SheetTermsState {
    SheetTerms terms;  // of the quote in the window: the last choice
    // In hundredths of a per cent: the usual rates until the start reads the setting.
    std::vector<int> rates = {300, 600, 900, 1300};
};

struct Program {
    // With the settings files' values (config/settings_files.h).
    Program(WindowSystem& windowSystem, ProgramSettings programSettings)
        : windows(windowSystem), settings(std::move(programSettings)), vendor(settings.vendor) {}
    // With a vendor's texts and hosts, and otherwise the compiled-in settings.
    Program(WindowSystem& windowSystem, Vendor vendorConstants)
        : Program(windowSystem, WithVendor(std::move(vendorConstants))) {}

    WindowSystem& windows;
    const ProgramSettings settings;
    const Vendor& vendor;  // the settings' own
    ProgramTexts texts;
    // The latest request of each category's product list: brand picks,
    // searches, and for the motherboard and CPU lists platform picks too.
    // Window-system thread only.
    std::array<ListRequests, kCategoryCount> productListRequests;
    BuildCheckState buildCheck;
    QuoteKeeping quotes;
    SheetTermsState sheetTerms;
    // The catalogue connections the workers keep open between statements.
    ConnectionPool cataloguePool;

    ListRequests& ProductListRequests(ComponentCategory category) {
        return productListRequests[RowIndex(category)];
    }

private:
    static ProgramSettings WithVendor(Vendor vendorConstants) {
        ProgramSettings compiledIn;
        compiledIn.vendor = std::move(vendorConstants);
        return compiledIn;
    }
};

// What the status bar says at start about the settings files' messages: the
// first, and how many more there are; nothing when there are none.
std::optional<std::string> SettingsNotice(const std::vector<std::string>& messages);

// The Created handler of MainWindow: status text (or the settings files'
// notice, which the user should see before the welcome), the eleven start-up
// loaders, the program-wide texts and the caption.
void OnMainWindowCreated(Program& program);

// Runs once when the process ends normally: releases the program-wide texts.
void RunExitRoutine(Program& program);

}  // namespace quotexa
