/*
 * Turns each window event into a call of the program's routines. RouteEvent asserts the window
 * thread, forbids catalogue calls on it, and picks a router by the event's window. Each router
 * then matches on the event kind and the control's name. Per-category controls resolve through
 * CategoryOf… look-ups that return an empty optional for a foreign name, so one branch serves
 * every category. An event or name that no branch matches falls through and does nothing.
 */
#include "logic/event_routes.h"

#include <array>

#include "db/database_commands.h"
#include "logic/brand_selection.h"
#include "logic/build_check_view.h"
#include "logic/export_commands.h"
#include "logic/info_window.h"
#include "logic/model_search.h"
#include "logic/platform_selection.h"
#include "logic/product_selection.h"
#include "logic/program.h"
#include "logic/quote_sheet.h"
#include "logic/recalculation.h"
#include "logic/saved_quotes.h"
#include "logic/sheet_terms.h"
#include "model/category_table.h"
#include "model/window_system.h"
#include "ui/info_window_layout.h"
#include "ui/main_window_layout.h"
#include "ui/quote_windows_layout.h"

namespace quotexa {

namespace {

// Page buttons carry the same names in both windows, so the main window and the info window both
// resolve them through this table.
constexpr std::array<InfoPage, 3> kInfoPages = {InfoPage::Notices, InfoPage::Offers,
                                                InfoPage::AboutUs};

// The page whose button (in either window) carries this name.
std::optional<InfoPage> InfoPageOfButton(std::string_view name) {
    // A linear search in which the first match wins; a name that is no page button gives nullopt.
    for (InfoPage page : kInfoPages) {
        if (InfoPageButton(page) == name) return page;
    }
    return std::nullopt;
}

// Each test returns right after its routine, so at most one runs. Returning a void call is legal
// C++. Page buttons are tried first, then the fixed buttons and keys, then the per-category search
// buttons.
void RouteButton(Program& program, std::string_view name) {
    using namespace main_window;
    if (const auto page = InfoPageOfButton(name)) return OpenInfoWindow(program, *page);
    if (name == kCopyChannelButton) return CopyPriceList(program, PriceColumn::Channel);
    if (name == kCopyRetailButton) return CopyPriceList(program, PriceColumn::Retail);
    if (name == kSaveChannelButton) return SavePriceList(program, PriceColumn::Channel);
    if (name == kSaveRetailButton) return SavePriceList(program, PriceColumn::Retail);
    if (name == kPrintSheetButton) return PrintQuoteSheet(program);
    if (name == kSaveSheetButton) return SaveQuoteSheet(program);
    if (name == kCopySheetButton) return CopyQuoteSheetPicture(program);
    if (name == kBuildCheckButton) return ShowBuildCheckDetails(program);
    if (name == kSaveQuoteKey) return OpenSaveQuoteWindow(program);
    if (name == kQuoteHistoryKey) return OpenQuoteHistory(program);
    if (name == kRepriceKey) return RepriceQuote(program, true);
    if (name == kSheetTermsKey) return OpenSheetTerms(program);
    if (const auto category = CategoryOfModelSearchButton(name)) {
        return OpenModelSearch(program, *category);
    }
}

// The platform list is tried first, then the brand lists, then the product lists; any other list
// is ignored.
void RouteListPick(Program& program, std::string_view name) {
    if (name == main_window::kPlatformList) return PickPlatform(program);
    if (const auto category = CategoryOfBrandList(name)) return PickBrand(program, *category);
    if (const auto category = CategoryOfProductList(name)) return PickProduct(program, *category);
}

// The switch has no default, so each EventKind needs its own case here.
void RouteMainWindowEvent(Program& program, std::string_view name, EventKind event) {
    switch (event) {
        case EventKind::Created:
            return OnMainWindowCreated(program);
        case EventKind::Clicked:
            return RouteButton(program, name);
        case EventKind::CurrentItemChanged:
            return RouteListPick(program, name);
        case EventKind::TextChanged:
            // Typing a quantity or a retail price recomputes the quote.
            if (CategoryOfQuantityBox(name) || CategoryOfRetailPriceBox(name)) {
                // Only quantity and retail price boxes trigger a recalculation; text changes in
                // other boxes are ignored.
                RecalculateQuote(program.windows);
            }
            return;
        case EventKind::DoubleClicked:
            if (const auto category = CategoryOfModelLabel(name)) {
                // Double-clicking a model label clears the row, and the check runs again at once
                // so that the cleared row's flags stop counting.
                ClearRow(program.windows, *category);
                UpdateBuildCheck(program);
            }
            return;
        case EventKind::Submitted:
            // Submitting a category's model search box runs the search, and dismissing it closes
            // that search.
            if (const auto category = main_window::CategoryOfModelSearchBox(name)) {
                SearchModels(program, *category);
            }
            return;
        case EventKind::Dismissed:
            if (const auto category = main_window::CategoryOfModelSearchBox(name)) {
                CloseModelSearch(program, *category);
            }
            return;
    }
}

// The back button closes the window; any page button switches the page in place without reopening
// the window.
void RouteInfoWindowEvent(Program& program, std::string_view name, EventKind event) {
    if (event == EventKind::Created) return OnInfoWindowCreated(program);
    if (event != EventKind::Clicked) return;
    if (name == info_window::kBackButton) return CloseInfoWindow(program);
    if (const auto page = InfoPageOfButton(name)) ShowInfoPage(program, *page);
}

void RouteSaveQuoteWindowEvent(Program& program, std::string_view name, EventKind event) {
    using namespace save_quote_window;
    if (event == EventKind::Created) return OnSaveQuoteWindowCreated(program);
    if (event != EventKind::Clicked) return;
    if (name == kSaveButton) return SaveQuoteFromWindow(program);
    // The cancel button and the escape key both close the window.
    if (name == kCancelButton || name == kEscapeKey) return CloseSaveQuoteWindow(program);
}

void RouteQuoteHistoryWindowEvent(Program& program, std::string_view name, EventKind event) {
    using namespace quote_history_window;
    if (event == EventKind::Created) return OnQuoteHistoryCreated(program);
    // Every text change in the search box searches again; other boxes' text changes are ignored.
    if (event == EventKind::TextChanged && name == kSearchBox) return SearchQuoteHistory(program);
    if (event != EventKind::Clicked) return;
    if (name == kOpenButton) return OpenChosenQuote(program);
    if (name == kDeleteButton) return DeleteChosenQuote(program);
    if (name == kExportButton) return ExportChosenQuote(program);
    if (name == kImportButton) return ImportQuoteFile(program);
    if (name == kCloseButton || name == kEscapeKey) return CloseQuoteHistory(program);
}

void RouteRepricingWindowEvent(Program& program, std::string_view name, EventKind event) {
    using namespace repricing_window;
    if (event == EventKind::Created) return OnRepricingWindowCreated(program);
    if (event != EventKind::Clicked) return;
    // The two accept buttons differ only in the flag passed to AcceptRepricing.
    if (name == kAcceptButton) return AcceptRepricing(program, false);
    if (name == kAcceptWithRetailButton) return AcceptRepricing(program, true);
    if (name == kRejectButton || name == kEscapeKey) return RejectRepricing(program);
}

void RouteSheetTermsWindowEvent(Program& program, std::string_view name, EventKind event) {
    using namespace sheet_terms_window;
    if (event == EventKind::Created) return OnSheetTermsWindowCreated(program);
    // Any current-item change in this window refreshes the preview, whichever control it came
    // from.
    if (event == EventKind::CurrentItemChanged) return ShowSheetTermsPreview(program);
    if (event != EventKind::Clicked) return;
    if (name == kOkButton) return AcceptSheetTerms(program);
    if (name == kCancelButton || name == kEscapeKey) return CloseSheetTerms(program);
}

}  // namespace

// Each router is reached only after the window-thread check and the ban on catalogue calls.
void RouteEvent(Program& program, const ControlRef& control, EventKind event) {
    ExpectWindowThread(program.windows);
    // Every catalogue call belongs on a worker; the one wait on the network
    // the window thread makes is a product pick's picture fetch (HTTP).
    ForbidCatalogueCallsOnThisThread();
    switch (control.window) {
        case WindowId::MainWindow:
            return RouteMainWindowEvent(program, control.name, event);
        case WindowId::InfoWindow:
            return RouteInfoWindowEvent(program, control.name, event);
        case WindowId::SaveQuoteWindow:
            return RouteSaveQuoteWindowEvent(program, control.name, event);
        case WindowId::QuoteHistoryWindow:
            return RouteQuoteHistoryWindowEvent(program, control.name, event);
        case WindowId::RepricingWindow:
            return RouteRepricingWindowEvent(program, control.name, event);
        case WindowId::SheetTermsWindow:
            return RouteSheetTermsWindowEvent(program, control.name, event);
    }
}

}  // namespace quotexa
