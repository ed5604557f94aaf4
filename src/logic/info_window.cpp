/*
 * Opens the modal information window and switches its pages. A table maps each page to its path on
 * the vendor's site and to its button name. OpenInfoWindow stores the page's address in
 * program.texts before opening the window, because OnInfoWindowCreated reads it from there to
 * point the browser. ShowInfoPage sets the browser directly. Both disable the shown page's button.
 */
#include "logic/info_window.h"

#include <array>

#include "logic/program.h"
#include "model/window_system.h"
#include "ui/info_window_layout.h"

namespace quotexa {

namespace {

struct InfoPageRow {
    InfoPage page;
    std::string_view path;
    std::string_view button;
};

// Row indexes this table by the enum's value, so its rows must stay in InfoPage order: Notices,
// Offers, AboutUs.
constexpr std::array<InfoPageRow, 3> kInfoPages = {{
    {InfoPage::Notices, "/zov_tz.htm", info_window::kNoticesButton},
    {InfoPage::Offers, "/zov_yh.htm", info_window::kOffersButton},
    {InfoPage::AboutUs, "/zov_lx.htm", info_window::kAboutUsButton},
}};

const InfoPageRow& Row(InfoPage page) {
    // The page's enum value is used directly as the table index.
    return kInfoPages[static_cast<std::size_t>(page)];
}

// Exactly one page button is disabled: the one of the page on show.
void SetPageButtons(WindowSystem& windows, InfoPage shown) {
    for (const InfoPageRow& row : kInfoPages) {
        windows.SetDisabled(InfoControl(row.button), row.page == shown);
    }
}

}  // namespace

std::string InfoPageFullAddress(const Vendor& vendor, InfoPage page) {
    // The vendor's site address is followed directly by the page's path, with no separator added.
    return vendor.WebSiteAddress() + std::string(Row(page).path);
}

std::string_view InfoPageButton(InfoPage page) {
    return Row(page).button;
}

void OpenInfoWindow(Program& program, InfoPage page) {
    // The address has to be stored before OpenWindow, since the window's Created handler reads it
    // to load the first page.
    program.texts.infoPageAddress = InfoPageFullAddress(program.vendor, page);
    SetPageButtons(program.windows, page);
    program.windows.OpenWindow(WindowId::InfoWindow, true);
}

void OnInfoWindowCreated(Program& program) {
    WindowSystem& windows = program.windows;
    windows.SetStatusText(InfoControl(info_window::kStatusBar), info_window::kStatusPart,
                          program.texts.statusBarText);
    windows.SetBrowserAddress(InfoControl(info_window::kBrowser), program.texts.infoPageAddress);
    windows.SetText(WindowRef(WindowId::InfoWindow), program.texts.programTitle);
}

void ShowInfoPage(Program& program, InfoPage page) {
    // Switching pages does not update the stored infoPageAddress; it changes only the browser and
    // the buttons.
    program.windows.SetBrowserAddress(InfoControl(info_window::kBrowser),
                                      InfoPageFullAddress(program.vendor, page));
    SetPageButtons(program.windows, page);
}

void CloseInfoWindow(Program& program) {
    program.windows.CloseWindow(WindowId::InfoWindow);
}

}  // namespace quotexa
