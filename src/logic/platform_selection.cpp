#include "logic/platform_selection.h"

#include <array>
#include <utility>

#include "db/database_commands.h"
#include "db/statements.h"
#include "logic/brand_selection.h"
#include "logic/build_check_view.h"
#include "logic/catalogue_connection.h"
#include "logic/list_filling.h"
#include "logic/program.h"
#include "logic/recalculation.h"
#include "model/category_table.h"
#include "model/window_system.h"
#include "ui/main_window_layout.h"

namespace quotexa {

namespace {

using main_window::kPlatformList;

constexpr std::array<std::string_view, 1> kBrandColumns = {kBrandListColumn.catalogueColumn};

std::string CurrentPlatformCell(WindowSystem& windows, int column) {
    return CurrentItemText(windows, MainControl(kPlatformList), column);
}

}  // namespace

void PickPlatform(Program& program, std::function<void()> afterLanding) {
    WindowSystem& windows = program.windows;
    windows.SetDisabled(MainControl(kPlatformList), true);
    windows.SetPicture(MainControl(Info(ComponentCategory::Motherboard).pictureLabel), "");
    windows.SetPicture(MainControl(Info(ComponentCategory::Cpu).pictureLabel), "");
    // The description is the one thing the worker would have shown before
    // it connects; shown here, the worker need not read the window for it.
    windows.SetText(MainControl(main_window::kPlatformDescriptionBox),
                    CurrentPlatformCell(windows, main_window::kPlatformDescriptionColumn));
    PlatformLoad load;
    load.motherboardRequest = program.ProductListRequests(ComponentCategory::Motherboard).Start();
    load.cpuRequest = program.ProductListRequests(ComponentCategory::Cpu).Start();
    load.platform = CurrentPlatformCell(windows, main_window::kPlatformNameColumn);
    load.settings = ReadCatalogueSettings(program);
    load.afterLanding = std::move(afterLanding);
    windows.StartThread([&program, load = std::move(load)]() mutable {
        LoadPlatformParts(program, std::move(load));
    });
}

void LoadPlatformParts(Program& program, PlatformLoad load) {
    WindowSystem& windows = program.windows;
    ExpectWorkerThread(windows);
    const CategoryInfo& motherboard = Info(ComponentCategory::Motherboard);
    const CategoryInfo& cpu = Info(ComponentCategory::Cpu);
    ListRequests& motherboardRequests = program.ProductListRequests(ComponentCategory::Motherboard);
    ListRequests& cpuRequests = program.ProductListRequests(ComponentCategory::Cpu);

    ConnectionPool::Lease lease = program.cataloguePool.Take(load.settings);
    windows.RunOnWindowThread([&] {
        for (std::string_view emptied :
             {motherboard.noticeLabel, cpu.noticeLabel, motherboard.modelLabel, cpu.modelLabel,
              motherboard.channelPriceLabel, cpu.channelPriceLabel}) {
            windows.SetText(MainControl(emptied), "");
        }
        UpdateBuildCheck(program);  // the rows emptied, and a platform of another name
        // A motherboard brand picked or a search made since this pick is
        // newer: its rows stand, landed or not.
        if (!motherboardRequests.IsLatest(load.motherboardRequest)) return;
        windows.DeleteAllItems(MainControl(motherboard.productList));
        motherboardRequests.Answered(load.motherboardRequest);
        windows.SetDisabled(MainControl(motherboard.brandList), false);
    });
    ListRows brands =
        QueryListRows(lease, BrandListStatement(ComponentCategory::Motherboard), kBrandColumns);
    windows.RunOnWindowThread([&] {
        FillList(windows, MainControl(motherboard.brandList), std::move(brands), ListFill::Replace);
        // The refill leaves no brand selected; a brand load started from the
        // old rows is still the list's latest request and keeps it disabled.
        if (!motherboardRequests.InFlight()) {
            windows.SetDisabled(MainControl(motherboard.brandList), false);
        }
    });
    ListRows cpus =
        QueryListRows(lease, CpuListStatement(EscapeName(lease.connection(), load.platform)),
                      CatalogueColumns(ProductListColumns(ComponentCategory::Cpu)));
    windows.RunOnWindowThread([&] {
        if (!cpuRequests.IsLatest(load.cpuRequest)) return;  // a CPU search since
        FillList(windows, MainControl(cpu.productList), std::move(cpus), ListFill::Replace);
        cpuRequests.Answered(load.cpuRequest);
    });
    lease.Return();

    RecalculateQuote(windows);
    windows.SetDisabled(MainControl(kPlatformList), false);
    const ControlRef tabs = MainControl(main_window::kTabControl);
    windows.SetPageDisabled(tabs, motherboard.pageIndex, false);
    windows.SetPageDisabled(tabs, cpu.pageIndex, false);
    if (load.afterLanding) windows.RunOnWindowThread(load.afterLanding);
}

}  // namespace quotexa
