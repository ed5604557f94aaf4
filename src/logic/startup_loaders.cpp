/*
 * Fills the platform list and each brand list that the category table marks
 * BrandSource::StartupLoader, each on a thread of its own. The loader order is computed from the
 * table at compile time. On each pass a loader queries through a pooled connection, then appends
 * its rows and checks the list on the window thread. While the list stays empty it pauses with
 * growing back-off and re-reads the connection settings before trying again.
 */
#include "logic/startup_loaders.h"

#include <algorithm>
#include <array>
#include <thread>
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

using CC = ComponentCategory;

// The categories whose brand lists the start-up loaders fill.
constexpr std::size_t kBrandLoaderCount = static_cast<std::size_t>(std::count_if(
    std::begin(CategoryTable), std::end(CategoryTable),
    [](const CategoryInfo& info) { return info.brandSource == BrandSource::StartupLoader; }));

// The platform loader, then the brand loaders in tab-page order.
constexpr std::array<StartupLoader, 1 + kBrandLoaderCount> kLoaderOrder = [] {
    std::array<ComponentCategory, kBrandLoaderCount> brands{};
    std::size_t next = 0;
    for (const CategoryInfo& info : CategoryTable) {
        if (info.brandSource == BrandSource::StartupLoader) brands[next++] = info.category;
    }
    std::sort(brands.begin(), brands.end(), [](ComponentCategory a, ComponentCategory b) {
        return Info(a).pageIndex < Info(b).pageIndex;
    });
    // Slot 0 keeps its value-initialised empty category, which makes it the platform loader. The
    // brand loaders follow sorted by pageIndex, so the graphics card (page 3) comes before the
    // hard disk (page 4), although the grid puts the hard disk first.
    std::array<StartupLoader, 1 + kBrandLoaderCount> order{};
    for (std::size_t loader = 0; loader < kBrandLoaderCount; ++loader) {
        order[loader + 1].category = brands[loader];
    }
    return order;
}();

constexpr std::array<std::string_view, 2> kPlatformColumns = {
    kPlatformListColumns[0].catalogueColumn, kPlatformListColumns[1].catalogueColumn};
constexpr std::array<std::string_view, 1> kBrandColumns = {kBrandListColumn.catalogueColumn};

ControlRef TargetList(const StartupLoader& loader) {
    return MainControl(loader.category ? Info(*loader.category).brandList
                                       : main_window::kPlatformList);
}

}  // namespace

StartupQuery StartupLoaderQuery(StartupLoader loader) {
    if (loader.category) return {BrandListStatement(*loader.category), kBrandColumns};
    return {std::string(kPlatformListStatement), kPlatformColumns};
}

std::span<const StartupLoader> StartupLoaderOrder() {
    return kLoaderOrder;
}

// failedPasses 1, 2 and 3 give 250, 500 and 1000 ms, and 4 or more give 2000 ms; zero or less is
// clamped to 250 ms.
std::chrono::milliseconds RetryPause(int failedPasses) {
    constexpr std::chrono::milliseconds kFirst{250};
    constexpr std::chrono::milliseconds kLongest{2000};
    const int doublings = std::clamp(failedPasses - 1, 0, 3);
    return std::min(kFirst * (1 << doublings), kLongest);
}

void RunStartupLoader(Program& program, StartupLoader loader, ConnectionSettings settings) {
    WindowSystem& windows = program.windows;
    ExpectWorkerThread(windows);
    const ControlRef list = TargetList(loader);
    const StartupQuery query = StartupLoaderQuery(loader);
    for (int failedPasses = 1;; ++failedPasses) {
        ListRows rows;
        {
            // The lease lives only for the query, so the connection is back in the pool before the
            // rows go to the window thread.
            ConnectionPool::Lease lease = program.cataloguePool.Take(settings);
            rows = QueryListRows(lease, query.statement, query.columns);
        }
        bool filled = false;
        windows.RunOnWindowThread([&] {
            FillList(windows, list, std::move(rows), ListFill::Append);
            // The list, not the row count, decides: a pass runs again only
            // while the list is still empty, so rows are never doubled.
            filled = windows.GetItemCount(list) > 0;
            // Only brand loaders enable a page; the platform loader enables none.
            if (filled && loader.category) {
                windows.SetPageDisabled(MainControl(main_window::kTabControl),
                                        Info(*loader.category).pageIndex, false);
            }
        });
        if (filled) return;
        std::this_thread::sleep_for(RetryPause(failedPasses));
        // Re-read on the window thread, so a connection setting changed while the catalogue was
        // unreachable is used on the next pass.
        windows.RunOnWindowThread([&] { settings = ReadCatalogueSettings(program); });
    }
}

void StartStartupLoaders(Program& program) {
    ExpectWindowThread(program.windows);
    const ConnectionSettings settings = ReadCatalogueSettings(program);
    for (const StartupLoader& loader : kLoaderOrder) {
        // Each thread copies the loader and the settings but holds a reference to program, which
        // must outlive every loader thread.
        program.windows.StartThread(
            [&program, loader, settings] { RunStartupLoader(program, loader, settings); });
    }
}

}  // namespace quotexa
