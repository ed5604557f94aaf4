// The main window made from a table of fewer or more categories than the
// program's twelve, on each window system: every control stands inside the
// window, and no two controls that are on show together overlap, except
// where the layout means one to lie over another. What is per category and
// what lies under the grid must follow from the table, not from the number
// twelve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "contract/backends.h"
#include "model/category_table.h"
#include "model/vendor.h"
#include "ui/main_window_layout.h"

namespace quotexa::contract {
namespace {

// Backing store for the names of the made-up categories, which the table
// holds as string views: a deque never moves what it holds.
std::deque<std::string>& Names() {
    static std::deque<std::string> names;
    return names;
}

std::string_view Keep(std::string name) {
    return Names().emplace_back(std::move(name));
}

// A table of `count` categories in grid order, with page indices 1 to count:
// the program's own rows first, then made-up ones modelled on the speakers,
// each with names of its own.
std::vector<CategoryInfo> SyntheticCategories(std::size_t count) {
    std::vector<CategoryInfo> table(std::begin(CategoryTable),
                                    std::begin(CategoryTable) + std::min(count, kCategoryCount));
    for (std::size_t row = table.size(); row < count; ++row) {
        CategoryInfo extra = CategoryTable[kCategoryCount - 1];
        const std::string n = std::to_string(row + 1);
        extra.pageTitle = Keep("附件" + n);
        extra.brandList = Keep("附件" + n + "品牌列表框");
        extra.productList = Keep("附件" + n + "列表框");
        extra.pictureLabel = Keep("附件" + n + "图片");
        extra.rowLabelControl = Keep("附件" + n + "行标签");
        extra.rowLabelText = "附 件";
        extra.modelLabel = Keep("附件" + n + "型号");
        extra.channelPriceLabel = Keep("附件" + n + "价格");
        extra.warrantyLabel = Keep("附件" + n + "保修");
        extra.quantityBox = Keep("附件" + n + "数量");
        extra.retailPriceBox = Keep("附件" + n + "价格1");
        extra.priceListLabel = "附  件：";
        extra.priceListPlace = static_cast<int>(row);
        table.push_back(extra);
    }
    // The pages keep the program's order among themselves and close up to 1..count.
    std::vector<std::size_t> byPage(table.size());
    std::iota(byPage.begin(), byPage.end(), std::size_t{0});
    std::stable_sort(byPage.begin(), byPage.end(), [&](std::size_t a, std::size_t b) {
        return table[a].pageIndex < table[b].pageIndex;
    });
    std::vector<CategoryInfo> renumbered = table;
    for (std::size_t rank = 0; rank < byPage.size(); ++rank) {
        renumbered[byPage[rank]].pageIndex = static_cast<int>(rank) + 1;
    }
    return renumbered;
}

// The grid's cells share their one-pixel borders with their neighbours, as a
// ruled table does: only more than a border's width counts as an overlap.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr int kSharedBorder = 1;
    const int across = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int down = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return across > kSharedBorder && down > kSharedBorder;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

std::string Show(const Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.width) + "x" + std::to_string(r.height) + ")";
}

// A control that is on show whenever its page is: visible in its definition,
// with an area, and not on a page that can never be chosen.
bool OnShow(const WindowDef& window, const ControlDef& control) {
    if (!control.visible || control.rect.width <= 0 || control.rect.height <= 0) return false;
    if (control.page == ControlDef::kOnWindow) return true;
    for (const ControlDef& tabs : window.controls) {
        if (tabs.kind != ControlKind::TabControl) continue;
        const auto page = static_cast<std::size_t>(control.page);
        return page < tabs.pages.size() && tabs.pages[page].visible;
    }
    return false;
}

bool IsCpuNotice(const ControlDef& control) {
    return control.name == Info(ComponentCategory::Cpu).noticeLabel;
}

// Pairs the layout lays one over the other on purpose. A page's controls lie
// on the tab control that holds them. The CPU page's notice, as the layout
// fixes it, reaches below the tab control's frame onto the grid's header
// label and the top edge of the copy buttons, whatever the number of
// categories; a window system may grow the tab control over that band to
// hold it, under the window's own controls there.
bool MeantToOverlap(const ControlDef& a, const Rect& aBounds, const ControlDef& b,
                    const Rect& bBounds, const std::optional<Rect>& cpuNotice) {
    const auto isTabs = [](const ControlDef& c) { return c.kind == ControlKind::TabControl; };
    if ((isTabs(a) && b.page != ControlDef::kOnWindow) ||
        (isTabs(b) && a.page != ControlDef::kOnWindow)) {
        return true;
    }
    if ((IsCpuNotice(a) && b.page == ControlDef::kOnWindow) ||
        (IsCpuNotice(b) && a.page == ControlDef::kOnWindow)) {
        return true;
    }
    if (cpuNotice && (isTabs(a) || isTabs(b))) {
        const int top = std::max(aBounds.top, bBounds.top);
        const int bottom = std::min(aBounds.top + aBounds.height, bBounds.top + bBounds.height);
        return top >= cpuNotice->top && bottom <= cpuNotice->top + cpuNotice->height;
    }
    return false;
}

template <typename Backend>
std::vector<std::string> LayoutFaults(Backend& backend, const WindowDef& window) {
    std::vector<std::string> faults;
    const Rect client = backend.ClientArea(window.id);
    std::vector<std::pair<const ControlDef*, Rect>> shown;
    std::optional<Rect> cpuNotice;
    for (const ControlDef& control : window.controls) {
        if (!OnShow(window, control)) continue;
        const std::optional<Rect> bounds = backend.Bounds({window.id, control.name});
        if (!bounds) {
            faults.push_back(control.name + ": no widget");
            continue;
        }
        if (!Inside(*bounds, client)) {
            faults.push_back(control.name + " " + Show(*bounds) + " outside the window " +
                             Show(client));
        }
        shown.emplace_back(&control, *bounds);
        if (IsCpuNotice(control)) cpuNotice = bounds;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const ControlDef& a = *shown[i].first;
            const ControlDef& b = *shown[j].first;
            const bool together = a.page == b.page || a.page == ControlDef::kOnWindow ||
                                  b.page == ControlDef::kOnWindow;
            if (!together || !Overlap(shown[i].second, shown[j].second)) continue;
            if (MeantToOverlap(a, shown[i].second, b, shown[j].second, cpuNotice)) continue;
            faults.push_back(a.name + " " + Show(shown[i].second) + " overlaps " + b.name + " " +
                             Show(shown[j].second));
        }
    }
    return faults;
}

template <typename Backend>
class CategoryCount : public ::testing::Test {};
TYPED_TEST_SUITE(CategoryCount, Backends, BackendNames);

TYPED_TEST(CategoryCount, EveryControlFitsTheWindowAndNoneCoversAnother) {
    int previousHeight = 0;
    for (const std::size_t count : {std::size_t{11}, kCategoryCount, std::size_t{13}}) {
        SCOPED_TRACE(std::to_string(count) + " categories");
        const std::vector<CategoryInfo> categories = SyntheticCategories(count);
        const WindowDef window = BuildMainWindowLayout(CompiledInVendor(), categories);
        TypeParam backend({window});
        backend.windows().SetEventHandler([](const ControlRef&, EventKind) {});
        backend.windows().OpenWindow(WindowId::MainWindow, false);

        EXPECT_EQ(LayoutFaults(backend, window), std::vector<std::string>{});
        // A page and a grid row for each category, the settings page last.
        for (const CategoryInfo& info : categories) {
            EXPECT_TRUE(backend.Bounds({window.id, std::string(info.productList)}).has_value());
            EXPECT_TRUE(backend.Bounds({window.id, std::string(info.retailPriceBox)}).has_value());
        }
        const ControlDef* tabs = window.Find(main_window::kTabControl);
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->pages.size(), count + 2);
        // A row more makes a taller window, not a squeezed one.
        const int height = backend.ClientArea(window.id).height;
        EXPECT_GT(height, previousHeight);
        previousHeight = height;
        EXPECT_TRUE(backend.WaitForWorkers(std::chrono::seconds(30)));
    }
}

}  // namespace
}  // namespace quotexa::contract
