/*
 * Handles a pick in a product list. It copies the current item's price, model and warranty into
 * the quote row, fetches the product's picture over HTTP and recomputes the quote. It then records
 * the pick's graphics flags and brand for saved quotes and the build check. For CPUs and
 * motherboards it also chooses a graphics notice from those flags.
 */
#include "logic/product_selection.h"

#include <string>

#include "logic/build_check_view.h"
#include "logic/list_filling.h"
#include "logic/program.h"
#include "logic/recalculation.h"
#include "logic/saved_quotes.h"
#include "model/window_system.h"
#include "platform/http_read_file.h"
#include "platform/working_set.h"

namespace quotexa {

namespace {

// The picture fetch's bounds, with the web site's authority from the
// settings files (empty: the system's store).
HttpFetchLimits PictureFetchLimits(const Program& program) {
    HttpFetchLimits limits;
    // An empty path string gives an empty caFile.
    limits.caFile = program.settings.webCaFile.string();
    return limits;
}

}  // namespace

std::string_view MotherboardNotice(std::string_view integratedGraphics,
                                   std::string_view displayConnector) {
    // The integrated-graphics flag comes first. Flags ("a", "a") give the integrated notice, ("",
    // "a") give the connector notice, and any other pair gives the no-graphics notice.
    if (IsFlagSet(integratedGraphics)) return kBoardIntegratedGraphicsNotice;
    if (IsFlagSet(displayConnector)) return kBoardDisplayConnectorNotice;
    return kBoardNoGraphicsNotice;
}

std::string_view CpuNotice(std::string_view integratedGraphics) {
    // Only the exact text "a" counts as set, so "A" or "a " gives no notice.
    return IsFlagSet(integratedGraphics) ? kCpuIntegratedGraphicsNotice : std::string_view{};
}

void PickProduct(Program& program, ComponentCategory category) {
    WindowSystem& windows = program.windows;
    const CategoryInfo& info = Info(category);
    const ControlRef list = MainControl(info.productList);
    // Each cell is read from the list's current item afresh; with nothing
    // selected, and for a use the list has no column for, it reads as the
    // empty text.
    const auto cell = [&](ColumnUse use) {
        // Each call asks for the current item again instead of caching it.
        return windows.GetItemText(list, windows.GetCurrentItem(list),
                                   ProductColumnOf(category, use));
    };

    windows.SetText(MainControl(info.channelPriceLabel), cell(ColumnUse::ChannelPrice));
    windows.SetText(MainControl(info.modelLabel), cell(ColumnUse::Model));
    windows.SetText(MainControl(info.warrantyLabel), cell(ColumnUse::Warranty));
    // The picture and flag cells are kept as strings because they are used after the picture fetch
    // and the recalculation.
    const std::string pictureName = cell(ColumnUse::Picture);
    const std::string integratedGraphics = cell(ColumnUse::IntegratedGraphics);
    const std::string displayConnector = cell(ColumnUse::DisplayConnector);

    // The picture is fetched inline, before the quote is recomputed.
    windows.SetPicture(MainControl(info.pictureLabel),
                       HttpReadFile(PictureAddress(program.vendor.WebSiteAddress(), pictureName),
                                    PictureFetchLimits(program)));
    // The quote is recomputed after the price label is set, so the totals include the new price.
    RecalculateQuote(windows);
    RememberPickedFlags(program, category, integratedGraphics, displayConnector);
    // A category without a brand list records the empty brand.
    RememberPickedBrand(program, category,
                        info.brandList.empty()
                            ? std::string()
                            : CurrentItemText(windows, MainControl(info.brandList)));
    // The build check runs after the flags and brand are recorded, so it sees this pick.
    UpdateBuildCheck(program);

    // Categories other than CPU and motherboard leave their notice label as it was.
    if (category == ComponentCategory::Cpu) {
        windows.SetText(MainControl(info.noticeLabel), CpuNotice(integratedGraphics));
    } else if (category == ComponentCategory::Motherboard) {
        windows.SetText(MainControl(info.noticeLabel),
                        MotherboardNotice(integratedGraphics, displayConnector));
    }
    TrimWorkingSet();
}

}  // namespace quotexa
