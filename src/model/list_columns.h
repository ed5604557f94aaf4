// The columns of the catalogue's lists, each written once: its title and
// width in the list view, the catalogue column that fills it, and what the
// program does with it. The layout draws the lists from these, the loaders
// read the catalogue columns in this order, and a pick finds its cells by
// their use, so no column position is written anywhere else.
//
// To add a product-list column: a row here (in kCommonProductColumns, or in a
// category's own list), with the use a pick makes of it (ColumnUse::Shown
// when it is only shown).
#pragma once

#include <array>
#include <string_view>

namespace quotexa {

enum class ColumnUse {
    Shown,  // shown, nothing more
    ChannelPrice,
    Model,
    Warranty,
    Picture,             // the picture's file name
    IntegratedGraphics,  // the motherboard's or CPU's integrated-graphics flag
    DisplayConnector,    // the motherboard's display-connector flag
    PlatformName,
    PlatformDescription,
    Brand,
};

struct ListColumnDef {
    std::string_view title;
    int width = 0;  // 0: a hidden column that only holds its text
    std::string_view catalogueColumn;
    ColumnUse use = ColumnUse::Shown;
};

// Every product list's columns, before the category's own.
inline constexpr std::array<ListColumnDef, 4> kCommonProductColumns = {{
    {"价 格", 55, "jg", ColumnUse::ChannelPrice},
    {"型    号", 320, "model", ColumnUse::Model},
    {"保 修", 55, "repair", ColumnUse::Warranty},
    {"图片", 0, "tp", ColumnUse::Picture},
}};

// The motherboard's and the CPU's own product-list columns: the flags their
// notices are made from.
inline constexpr ListColumnDef kMotherboardFlagColumns[] = {
    {"主板集显", 0, "zbjx", ColumnUse::IntegratedGraphics},
    {"显卡接口", 0, "xkjk", ColumnUse::DisplayConnector},
};
inline constexpr ListColumnDef kCpuFlagColumns[] = {
    {"cpu集显", 0, "cpujx", ColumnUse::IntegratedGraphics},
};

// The platform list: the platform's name, shown, and its description, kept
// for the description box.
inline constexpr std::array<ListColumnDef, 2> kPlatformListColumns = {{
    {"请选择平台", 170, "Platform", ColumnUse::PlatformName},
    {"说明", 0, "Brief", ColumnUse::PlatformDescription},
}};

// A brand list's one column; its width is the category's (brandColumnWidth).
inline constexpr ListColumnDef kBrandListColumn = {"品牌选择", 0, "brand", ColumnUse::Brand};

// The position of the column with this use among the columns; -1 when none
// has it.
template <typename Columns>
constexpr int ColumnIndex(const Columns& columns, ColumnUse use) {
    int index = 0;
    for (const ListColumnDef& column : columns) {
        if (column.use == use) return index;
        ++index;
    }
    return -1;
}

}  // namespace quotexa
