/*
 * Refills a category's product list after a brand pick without holding up the window thread.
 * PickBrand runs on the window thread: it disables the brand list, clears the picture and has
 * StartProductLoad take a new request ticket and read the brand, platform and catalogue settings.
 * It then hands that ProductLoad to a worker, LoadProducts, which only queries the catalogue. The
 * rows come back through FillProductList, which lands them only while their ticket is still the
 * list's latest. That ticket is the state the steps share, and landing is also what enables the
 * brand list again.
 */
#include "logic/brand_selection.h"

#include <utility>

#include "db/database_commands.h"
#include "db/statements.h"
#include "logic/catalogue_connection.h"
#include "logic/list_filling.h"
#include "logic/program.h"
#include "model/window_system.h"
#include "ui/main_window_layout.h"

namespace quotexa {

void PickBrand(Program& program, ComponentCategory category) {
    const CategoryInfo& info = Info(category);
    program.windows.SetDisabled(MainControl(info.brandList), true);
    program.windows.SetPicture(MainControl(info.pictureLabel), "");
    // The load is built in the lambda's init-capture, so StartProductLoad runs here on the window
    // thread, after the brand list is disabled and before the worker starts. The worker holds
    // `program` by reference, so the Program must outlive it.
    program.windows.StartThread(
        [&program, category, load = StartProductLoad(program, category)]() mutable {
            LoadProducts(program, category, std::move(load));
        });
}

ProductLoad StartProductLoad(Program& program, ComponentCategory category) {
    WindowSystem& windows = program.windows;
    ExpectWindowThread(windows);
    const CategoryInfo& info = Info(category);
    ProductLoad load;
    // Taking a new ticket makes any earlier load for this list stale, so FillProductList drops
    // that load's rows.
    load.request = program.ProductListRequests(category).Start();
    // A category without a brand list keeps an empty brand.
    if (!info.brandList.empty()) load.brand = CurrentItemText(windows, MainControl(info.brandList));
    // The platform is read for every category except those whose products are filtered by brand
    // only.
    if (info.productFilter != ProductFilter::Brand) {
        load.platform = CurrentItemText(windows, MainControl(main_window::kPlatformList));
    }
    load.settings = ReadCatalogueSettings(program);
    return load;
}

bool FillProductList(Program& program, ComponentCategory category, ListRequests::Ticket request,
                     ListRows rows, const std::function<void()>& alsoOnLanding) {
    WindowSystem& windows = program.windows;
    const CategoryInfo& info = Info(category);
    bool landed = false;
    // The latest-ticket check, the fill, marking the ticket answered and enabling the brand list
    // share one window-thread step, so no newer request can start between the check and the fill.
    windows.RunOnWindowThread([&] {
        ListRequests& requests = program.ProductListRequests(category);
        // On a stale ticket nothing on screen changes, `alsoOnLanding` does not run, and the
        // result stays false.
        if (!requests.IsLatest(request)) return;
        FillList(windows, MainControl(info.productList), std::move(rows), ListFill::Replace);
        requests.Answered(request);
        if (!info.brandList.empty()) windows.SetDisabled(MainControl(info.brandList), false);
        if (alsoOnLanding) alsoOnLanding();
        landed = true;
    });
    return landed;
}

void LoadProducts(Program& program, ComponentCategory category, ProductLoad load) {
    ExpectWorkerThread(program.windows);
    ListRows rows;
    {
        // The lease is scoped to this block, so the connection goes back to the pool before
        // FillProductList waits on the window thread.
        ConnectionPool::Lease lease = program.cataloguePool.Take(load.settings);
        const DbConnection& connection = lease.connection();
        // Brand and platform are escaped through the live connection before they enter the
        // statement text.
        const std::string statement = ProductListStatement(
            category, EscapeName(connection, load.brand), EscapeName(connection, load.platform));
        rows = QueryListRows(lease, statement, CatalogueColumns(ProductListColumns(category)));
        // The rows are all on this side once the statement has run, so the
        // connection goes back before the list is refilled.
    }
    FillProductList(program, category, load.request, std::move(rows));
}

}  // namespace quotexa
