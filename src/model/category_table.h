// The component categories of a quote: one table, in grid order, that holds
// everything that is per category — what the catalogue calls it, how its
// lists are filled, the controls of its tab page and of its grid row, and its
// place in the price list. Every per-category behaviour is one routine that
// takes a ComponentCategory and finds what it needs here; the loaders, the
// pages, the grid's rows and the price list's rows all follow from the table.
//
// To add a category: a value of ComponentCategory and a row of CategoryTable,
// both below, and the category's rows in the catalogue.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/list_columns.h"

namespace quotexa {

// Ordered by the category's row in the quote grid, top to bottom.
enum class ComponentCategory {
    Motherboard,
    Cpu,
    HardDisk,
    Memory,
    GraphicsCard,
    OpticalDrive,
    Case,
    PowerSupply,
    Monitor,
    KeyboardMouse,
    Cooler,
    Speakers,
};

// What fills a category's brand list.
enum class BrandSource { StartupLoader, PlatformSelection, NoBrandList };

// What restricts a category's product statement.
enum class ProductFilter { Brand, BrandAndPlatform, Platform };

// Which step enables the category's tab page.
enum class PageUnlockedBy { StartupLoaders, PlatformSelection };

struct CategoryInfo {
    ComponentCategory category;

    // The catalogue: the sort code of its products and brands, what fills
    // and restricts its lists, and the product-list columns beyond the
    // common ones (kCommonProductColumns).
    std::string_view sortCode;
    BrandSource brandSource = BrandSource::StartupLoader;
    ProductFilter productFilter = ProductFilter::Brand;
    PageUnlockedBy pageUnlockedBy = PageUnlockedBy::StartupLoaders;
    std::span<const ListColumnDef> extraColumns = {};

    // Its tab page and the controls on it.
    int pageIndex = 0;
    std::string_view pageTitle;
    std::string_view brandList = {};  // empty: the category has no brand list
    int brandColumnWidth = 103;
    std::string_view productList;
    int listHeight = 175;  // of the brand and product lists
    std::string_view pictureLabel;
    std::string_view noticeLabel = {};  // empty: the category has no notice label
    int noticeTop = 205;

    // Its row of the quote grid.
    std::string_view rowLabelControl;
    std::string_view rowLabelText;
    std::string_view modelLabel;
    std::string_view channelPriceLabel;
    std::string_view warrantyLabel;
    std::string_view quantityBox;
    std::string_view retailPriceBox;

    // Its line in the saved price list: the label before the model, and the
    // line's place (0 first), which need not be the grid's order.
    std::string_view priceListLabel;
    int priceListPlace = 0;
};

// clang-format off
inline constexpr CategoryInfo CategoryTable[] = {
    {.category = ComponentCategory::Motherboard, .sortCode = "zb",
     .brandSource = BrandSource::PlatformSelection, .productFilter = ProductFilter::BrandAndPlatform,
     .pageUnlockedBy = PageUnlockedBy::PlatformSelection, .extraColumns = kMotherboardFlagColumns,
     .pageIndex = 1, .pageTitle = "主板", .brandList = "主板品牌列表框", .productList = "主板列表框",
     .listHeight = 160, .pictureLabel = "标签1", .noticeLabel = "主板标签1", .noticeTop = 194,
     .rowLabelControl = "标签b1", .rowLabelText = "主 板", .modelLabel = "主板型号",
     .channelPriceLabel = "主板价格", .warrantyLabel = "主板保修", .quantityBox = "主板数量",
     .retailPriceBox = "主板价格1", .priceListLabel = "主  板：", .priceListPlace = 0},
    {.category = ComponentCategory::Cpu, .sortCode = "cpu",
     .brandSource = BrandSource::NoBrandList, .productFilter = ProductFilter::Platform,
     .pageUnlockedBy = PageUnlockedBy::PlatformSelection, .extraColumns = kCpuFlagColumns,
     .pageIndex = 2, .pageTitle = "CPU", .productList = "cpu列表框", .pictureLabel = "标签2",
     .noticeLabel = "CPU标签",
     .rowLabelControl = "标签b2", .rowLabelText = "C P U", .modelLabel = "cpu型号",
     .channelPriceLabel = "cpu价格", .warrantyLabel = "cpu保修", .quantityBox = "cpu数量",
     .retailPriceBox = "cpu价格1", .priceListLabel = "C P U ：", .priceListPlace = 1},
    {.category = ComponentCategory::HardDisk, .sortCode = "yp",
     .pageIndex = 4, .pageTitle = "硬盘", .brandList = "硬盘品牌列表框", .brandColumnWidth = 120,
     .productList = "硬盘列表框", .pictureLabel = "标签4",
     .rowLabelControl = "标签b3", .rowLabelText = "硬 盘", .modelLabel = "硬盘型号",
     .channelPriceLabel = "硬盘价格", .warrantyLabel = "硬盘保修", .quantityBox = "硬盘数量",
     .retailPriceBox = "硬盘价格1", .priceListLabel = "硬  盘：", .priceListPlace = 2},
    {.category = ComponentCategory::Memory, .sortCode = "nc",
     .pageIndex = 5, .pageTitle = "内存", .brandList = "内存品牌列表框", .brandColumnWidth = 120,
     .productList = "内存列表框", .pictureLabel = "标签5",
     .rowLabelControl = "标签b4", .rowLabelText = "内 存", .modelLabel = "内存型号",
     .channelPriceLabel = "内存价格", .warrantyLabel = "内存保修", .quantityBox = "内存数量",
     .retailPriceBox = "内存价格1", .priceListLabel = "内  存：", .priceListPlace = 3},
    {.category = ComponentCategory::GraphicsCard, .sortCode = "xk",
     .pageIndex = 3, .pageTitle = "显卡", .brandList = "显卡品牌列表框",
     .productList = "显卡列表框", .pictureLabel = "标签3",
     .rowLabelControl = "标签b5", .rowLabelText = "显 卡", .modelLabel = "显卡型号",
     .channelPriceLabel = "显卡价格", .warrantyLabel = "显卡保修", .quantityBox = "显卡数量",
     .retailPriceBox = "显卡价格1", .priceListLabel = "显  卡：", .priceListPlace = 4},
    {.category = ComponentCategory::OpticalDrive, .sortCode = "gq",
     .pageIndex = 6, .pageTitle = "光驱", .brandList = "光驱品牌列表框", .brandColumnWidth = 120,
     .productList = "光驱列表框", .pictureLabel = "标签6",
     .rowLabelControl = "标签b6", .rowLabelText = "光 驱", .modelLabel = "光驱型号",
     .channelPriceLabel = "光驱价格", .warrantyLabel = "光驱保修", .quantityBox = "光驱数量",
     .retailPriceBox = "光驱价格1", .priceListLabel = "光  驱：", .priceListPlace = 5},
    {.category = ComponentCategory::Case, .sortCode = "jx",
     .pageIndex = 7, .pageTitle = "机箱", .brandList = "机箱品牌列表框",
     .productList = "机箱列表框", .pictureLabel = "标签7",
     .rowLabelControl = "标签b7", .rowLabelText = "机 箱", .modelLabel = "机箱型号",
     .channelPriceLabel = "机箱价格", .warrantyLabel = "机箱保修", .quantityBox = "机箱数量",
     .retailPriceBox = "机箱价格1", .priceListLabel = "机  箱：", .priceListPlace = 6},
    {.category = ComponentCategory::PowerSupply, .sortCode = "dy",
     .pageIndex = 8, .pageTitle = "电源", .brandList = "电源品牌列表框",
     .productList = "电源列表框", .pictureLabel = "标签9",
     .rowLabelControl = "标签b8", .rowLabelText = "电 源", .modelLabel = "电源型号",
     .channelPriceLabel = "电源价格", .warrantyLabel = "电源保修", .quantityBox = "电源数量",
     .retailPriceBox = "电源价格1", .priceListLabel = "电  源：", .priceListPlace = 7},
    {.category = ComponentCategory::Monitor, .sortCode = "xsq",
     .pageIndex = 9, .pageTitle = "显示器", .brandList = "显示器品牌列表框",
     .productList = "显示器列表框", .pictureLabel = "标签10",
     .rowLabelControl = "标签b9", .rowLabelText = "显示器", .modelLabel = "显示器型号",
     .channelPriceLabel = "显示器价格", .warrantyLabel = "显示器保修", .quantityBox = "显示器数量",
     .retailPriceBox = "显示器价格1", .priceListLabel = "显示器：", .priceListPlace = 8},
    {.category = ComponentCategory::KeyboardMouse, .sortCode = "js",
     .pageIndex = 10, .pageTitle = "键鼠", .brandList = "键鼠品牌列表框",
     .productList = "键鼠列表框", .pictureLabel = "标签11",
     .rowLabelControl = "标签b10", .rowLabelText = "键 鼠", .modelLabel = "键鼠型号",
     .channelPriceLabel = "键鼠价格", .warrantyLabel = "键鼠保修", .quantityBox = "键鼠数量",
     .retailPriceBox = "键鼠价格1", .priceListLabel = "键  鼠：", .priceListPlace = 9},
    {.category = ComponentCategory::Cooler, .sortCode = "srq",
     .pageIndex = 12, .pageTitle = "散热器", .brandList = "散热器品牌列表框",
     .productList = "散热器列表框", .pictureLabel = "标签13",
     .rowLabelControl = "标签b11", .rowLabelText = "散热器", .modelLabel = "散热器型号",
     .channelPriceLabel = "散热器价格", .warrantyLabel = "散热器保修", .quantityBox = "散热器数量",
     .retailPriceBox = "散热器价格1", .priceListLabel = "散热器：", .priceListPlace = 11},
    {.category = ComponentCategory::Speakers, .sortCode = "yx",
     .pageIndex = 11, .pageTitle = "音箱", .brandList = "音箱品牌列表框",
     .productList = "音箱列表框", .pictureLabel = "标签12",
     .rowLabelControl = "标签b12", .rowLabelText = "音 箱", .modelLabel = "音箱型号",
     .channelPriceLabel = "音箱价格", .warrantyLabel = "音箱保修", .quantityBox = "音箱数量",
     .retailPriceBox = "音箱价格1", .priceListLabel = "音  箱：", .priceListPlace = 10},
};
// clang-format on

inline constexpr std::size_t kCategoryCount = std::size(CategoryTable);

constexpr std::size_t RowIndex(ComponentCategory category) {
    return static_cast<std::size_t>(category);
}

// The table's rows stand in the order of their categories' values.
static_assert([] {
    for (std::size_t row = 0; row < kCategoryCount; ++row) {
        if (RowIndex(CategoryTable[row].category) != row) return false;
    }
    return true;
}());

constexpr const CategoryInfo& Info(ComponentCategory category) {
    return CategoryTable[RowIndex(category)];
}

// All categories in grid order; iterate this for the grid order.
inline constexpr std::array<ComponentCategory, kCategoryCount> kAllCategories = [] {
    std::array<ComponentCategory, kCategoryCount> categories{};
    for (std::size_t row = 0; row < kCategoryCount; ++row) {
        categories[row] = CategoryTable[row].category;
    }
    return categories;
}();

// The categories in the order of their lines in the saved price list.
inline constexpr std::array<ComponentCategory, kCategoryCount> kPriceListOrder = [] {
    std::array<ComponentCategory, kCategoryCount> order = kAllCategories;
    std::sort(order.begin(), order.end(), [](ComponentCategory a, ComponentCategory b) {
        return Info(a).priceListPlace < Info(b).priceListPlace;
    });
    return order;
}();

// Every column of a category's product list, in list-column order: the
// common ones, then the category's own.
std::vector<ListColumnDef> ProductListColumns(const CategoryInfo& info);
// The same for a category of the table, made once.
std::span<const ListColumnDef> ProductListColumns(ComponentCategory category);

// The list column of the category's product list that has this use; -1 when
// its list has none.
int ProductColumnOf(ComponentCategory category, ColumnUse use);

// Reverse look-ups from a control name of MainWindow to its category; they bind
// each category's controls to the one routine of a behaviour.
std::optional<ComponentCategory> CategoryOfBrandList(std::string_view controlName);
std::optional<ComponentCategory> CategoryOfProductList(std::string_view controlName);
std::optional<ComponentCategory> CategoryOfModelLabel(std::string_view controlName);
std::optional<ComponentCategory> CategoryOfQuantityBox(std::string_view controlName);
std::optional<ComponentCategory> CategoryOfRetailPriceBox(std::string_view controlName);

// The category whose products and brands the catalogue files under this
// sort code ("zb"), as saved quotes name a row's category.
std::optional<ComponentCategory> CategoryOfSortCode(std::string_view sortCode);

}  // namespace quotexa
