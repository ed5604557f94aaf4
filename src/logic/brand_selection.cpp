#include "logic/brand_selection.h"

#include <mutex>
#include <utility>

#include "db/database_commands.h"
#include "db/statements.h"
#include "logic/catalogue_connection.h"
#include "logic/list_filling.h"
#include "logic/program.h"
#include "model/window_system.h"
#include "ui/main_window_layout.h"

namespace quotexa {

namespace {

// Column 0 of the list's current item; the empty text with nothing selected.
std::string CurrentItemText(WindowSystem& windows, std::string_view list) {
    const ControlRef ref = MainControl(list);
    return windows.GetItemText(ref, windows.GetCurrentItem(ref), 0);
}

}  // namespace

std::vector<std::string_view> ProductColumns(ComponentCategory category) {
    const CategoryInfo& info = Info(category);
    std::vector<std::string_view> columns(kCommonProductColumns.begin(),
                                          kCommonProductColumns.end());
    for (std::size_t extra = 0; extra < info.extraColumnCount; ++extra) {
        columns.push_back(info.extraColumns[extra].catalogueColumn);
    }
    return columns;
}

void PickBrand(Program& program, ComponentCategory category) {
    const CategoryInfo& info = Info(category);
    program.windows.SetDisabled(MainControl(info.brandList), true);
    program.windows.SetPicture(MainControl(info.pictureLabel), "");
    // Read here rather than by the worker: each read from a worker waits for
    // the window thread, which is then busy repainting the disabled list.
    ProductLoad load;
    load.brand = CurrentItemText(program.windows, info.brandList);
    if (info.productFilter == ProductFilter::BrandAndPlatform) {
        load.platform = CurrentItemText(program.windows, main_window::kPlatformList);
    }
    load.settings = ReadConnectionSettings(program.windows);
    load.brandsListedFor = program.motherboardBrandsPick;
    program.windows.StartThread([&program, category, load = std::move(load)]() mutable {
        LoadProducts(program, category, std::move(load));
    });
}

void FillProductList(Program& program, ComponentCategory category, ListRows rows,
                     std::uint64_t brandsListedFor, std::optional<ControlRef> enabledWithIt) {
    WindowSystem& windows = program.windows;
    const bool byPlatform = Info(category).productFilter == ProductFilter::BrandAndPlatform;
    // The motherboard list is also rewritten by a platform pick.
    std::unique_lock<std::mutex> motherboardLists(program.motherboardLists, std::defer_lock);
    if (byPlatform) motherboardLists.lock();
    windows.RunOnWindowThread([&] {
        // Decided where the platform picks are counted, in one step with the
        // fill.
        const bool brandStillListed = brandsListedFor == program.platformPicks &&
                                      brandsListedFor == program.motherboardBrandsPick;
        if (byPlatform && !brandStillListed) rows.clear();
        FillList(windows, MainControl(Info(category).productList), std::move(rows),
                 ListFill::Replace);
        if (enabledWithIt) windows.SetDisabled(*enabledWithIt, false);
    });
}

void LoadProducts(Program& program, ComponentCategory category, ProductLoad load) {
    ExpectWorkerThread(program.windows);
    DbConnection connection = OpenConnection(load.settings);
    const std::string statement = ProductListStatement(category, EscapeName(connection, load.brand),
                                                       EscapeName(connection, load.platform));
    // The query runs outside the lock: a slow catalogue must not hold up a
    // platform pick. The rows are all on this side once it has run, so the
    // connection goes back at once.
    ListRows rows = QueryListRows(connection, statement, ProductColumns(category));
    CloseConnection(connection);
    FillProductList(program, category, std::move(rows), load.brandsListedFor,
                    MainControl(Info(category).brandList));
}

}  // namespace quotexa
