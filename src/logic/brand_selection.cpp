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
    const std::uint64_t brandsListedFor = program.motherboardBrandsPick;
    program.windows.StartThread([&program, category, brandsListedFor] {
        LoadProducts(program, category, brandsListedFor);
    });
}

void FillProductList(Program& program, ComponentCategory category, ListRows rows,
                     std::uint64_t brandsListedFor) {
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
    });
}

void LoadProducts(Program& program, ComponentCategory category, std::uint64_t brandsListedFor) {
    WindowSystem& windows = program.windows;
    ExpectWorkerThread(windows);
    const CategoryInfo& info = Info(category);
    const std::string brand = CurrentItemText(windows, info.brandList);
    DbConnection connection = OpenCatalogue(windows);
    const bool byPlatform = info.productFilter == ProductFilter::BrandAndPlatform;
    const std::string platform =
        byPlatform ? CurrentItemText(windows, main_window::kPlatformList) : std::string();
    const std::string statement = ProductListStatement(category, EscapeName(connection, brand),
                                                       EscapeName(connection, platform));
    // The query runs outside the lock: a slow catalogue must not hold up a
    // platform pick.
    ListRows rows = QueryListRows(connection, statement, ProductColumns(category));
    FillProductList(program, category, std::move(rows), brandsListedFor);
    CloseConnection(connection);
    windows.SetDisabled(MainControl(info.brandList), false);
}

}  // namespace quotexa
