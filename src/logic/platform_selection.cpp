#include "logic/platform_selection.h"

#include <array>
#include <mutex>
#include <utility>

#include "db/database_commands.h"
#include "db/statements.h"
#include "logic/brand_selection.h"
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

constexpr std::array<std::string_view, 1> kBrandColumns = {"brand"};

std::string CurrentPlatformCell(WindowSystem& windows, int column) {
    return CurrentItemText(windows, MainControl(kPlatformList), column);
}

}  // namespace

void PickPlatform(Program& program) {
    WindowSystem& windows = program.windows;
    windows.SetDisabled(MainControl(kPlatformList), true);
    windows.SetPicture(MainControl(Info(ComponentCategory::Motherboard).pictureLabel), "");
    windows.SetPicture(MainControl(Info(ComponentCategory::Cpu).pictureLabel), "");
    const std::uint64_t platformPick = ++program.platformPicks;
    windows.StartThread([&program, platformPick] { LoadPlatformParts(program, platformPick); });
}

void LoadPlatformParts(Program& program, std::uint64_t platformPick) {
    WindowSystem& windows = program.windows;
    ExpectWorkerThread(windows);
    const CategoryInfo& motherboard = Info(ComponentCategory::Motherboard);
    const CategoryInfo& cpu = Info(ComponentCategory::Cpu);

    windows.SetText(MainControl(main_window::kPlatformDescriptionBox),
                    CurrentPlatformCell(windows, main_window::kPlatformDescriptionColumn));
    DbConnection connection = OpenCatalogue(windows);
    {
        std::lock_guard<std::mutex> motherboardLists(program.motherboardLists);
        for (std::string_view emptied :
             {motherboard.noticeLabel, cpu.noticeLabel, motherboard.modelLabel, cpu.modelLabel,
              motherboard.channelPriceLabel, cpu.channelPriceLabel}) {
            windows.SetText(MainControl(emptied), "");
        }
        windows.DeleteAllItems(MainControl(motherboard.productList));
    }
    // The query runs outside the lock, so that a slow catalogue holds up no
    // motherboard load: a load that ends meanwhile sees that its brand list is
    // about to be replaced and leaves the product list empty.
    ListRows brands = QueryListRows(connection, BrandListStatement(ComponentCategory::Motherboard),
                                    kBrandColumns);
    {
        std::lock_guard<std::mutex> motherboardLists(program.motherboardLists);
        windows.RunOnWindowThread([&] {
            FillList(windows, MainControl(motherboard.brandList), std::move(brands),
                     ListFill::Replace);
            program.motherboardBrandsPick = platformPick;
        });
    }
    const std::string platform = CurrentPlatformCell(windows, main_window::kPlatformNameColumn);
    ListRows cpus = QueryListRows(connection, CpuListStatement(EscapeName(connection, platform)),
                                  ProductColumns(ComponentCategory::Cpu));
    FillList(windows, MainControl(cpu.productList), std::move(cpus), ListFill::Replace);
    CloseConnection(connection);

    RecalculateQuote(windows);
    windows.SetDisabled(MainControl(kPlatformList), false);
    const ControlRef tabs = MainControl(main_window::kTabControl);
    windows.SetPageDisabled(tabs, motherboard.pageIndex, false);
    windows.SetPageDisabled(tabs, cpu.pageIndex, false);
}

}  // namespace quotexa
