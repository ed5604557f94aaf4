/*
 * Derives per-category look-ups from CategoryTable: each product list's columns (the common ones,
 * then the category's own), and reverse look-ups from a sort code or a control name to its
 * category. The column lists are built once, on first use, and cached by the category's row index.
 */
#include "model/category_table.h"

#include <algorithm>
#include <vector>

namespace quotexa {

namespace {

// Each category's product-list columns, made once from the table.
const std::array<std::vector<ListColumnDef>, kCategoryCount>& AllProductColumns() {
    // Built on the first call and kept for the program's life, so the spans ProductListColumns
    // returns stay valid.
    static const auto columns = [] {
        std::array<std::vector<ListColumnDef>, kCategoryCount> all;
        for (const CategoryInfo& info : CategoryTable) {
            all[RowIndex(info.category)] = ProductListColumns(info);
        }
        return all;
    }();
    return columns;
}

// Finds the category whose field (selected by `field`) equals the name.
template <typename Field>
std::optional<ComponentCategory> FindBy(std::string_view name, Field field) {
    // An empty name never matches. This matters because categories without a brand list or notice
    // label hold empty names, and Cpu would otherwise answer for an empty brand-list name.
    if (name.empty()) return std::nullopt;
    const auto found = std::find_if(std::begin(CategoryTable), std::end(CategoryTable),
                                    [&](const CategoryInfo& row) { return row.*field == name; });
    if (found == std::end(CategoryTable)) return std::nullopt;
    return found->category;
}

}  // namespace

std::vector<ListColumnDef> ProductListColumns(const CategoryInfo& info) {
    std::vector<ListColumnDef> columns(kCommonProductColumns.begin(), kCommonProductColumns.end());
    columns.insert(columns.end(), info.extraColumns.begin(), info.extraColumns.end());
    return columns;
}

std::span<const ListColumnDef> ProductListColumns(ComponentCategory category) {
    return AllProductColumns()[RowIndex(category)];
}

int ProductColumnOf(ComponentCategory category, ColumnUse use) {
    return ColumnIndex(ProductListColumns(category), use);
}

std::optional<ComponentCategory> CategoryOfSortCode(std::string_view sortCode) {
    return FindBy(sortCode, &CategoryInfo::sortCode);
}
std::optional<ComponentCategory> CategoryOfBrandList(std::string_view controlName) {
    return FindBy(controlName, &CategoryInfo::brandList);
}
std::optional<ComponentCategory> CategoryOfProductList(std::string_view controlName) {
    return FindBy(controlName, &CategoryInfo::productList);
}
std::optional<ComponentCategory> CategoryOfModelLabel(std::string_view controlName) {
    return FindBy(controlName, &CategoryInfo::modelLabel);
}
std::optional<ComponentCategory> CategoryOfQuantityBox(std::string_view controlName) {
    return FindBy(controlName, &CategoryInfo::quantityBox);
}
std::optional<ComponentCategory> CategoryOfRetailPriceBox(std::string_view controlName) {
    return FindBy(controlName, &CategoryInfo::retailPriceBox);
}

}  // namespace quotexa
