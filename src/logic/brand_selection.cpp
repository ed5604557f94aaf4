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
    program.windows.StartThread(
        [&program, category, load = ReadProductLoad(program, category)]() mutable {
            LoadProducts(program, category, std::move(load));
        });
}

ProductLoad ReadProductLoad(Program& program, ComponentCategory category) {
    WindowSystem& windows = program.windows;
    const CategoryInfo& info = Info(category);
    ProductLoad load;
    if (!info.brandList.empty()) load.brand = CurrentItemText(windows, MainControl(info.brandList));
    if (info.productFilter != ProductFilter::Brand) {
        load.platform = CurrentItemText(windows, MainControl(main_window::kPlatformList));
    }
    load.settings = ReadConnectionSettings(windows);
    load.brandsListedFor = program.motherboardBrandsPick;
    return load;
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
