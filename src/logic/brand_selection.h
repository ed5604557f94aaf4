// Picking a brand refills the category's product list from the catalogue on a
// worker thread; the brand list stays disabled until the worker ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/connection_settings.h"
#include "logic/list_filling.h"
#include "model/category_table.h"
#include "model/control_model.h"

namespace quotexa {

struct Program;

// The catalogue columns of a category's product list, in list-column order:
// jg, model, repair, tp, then the category's extra columns.
std::vector<std::string_view> ProductColumns(ComponentCategory category);

// CurrentItemChanged of the category's brand list (window-system thread).
void PickBrand(Program& program, ComponentCategory category);

// Replaces the product list's rows, on the window thread, and in the same
// step enables the list the load disabled (if any), so that the rows show and
// the list takes picks again with one repaint. For the motherboard the rows
// are dropped when the brand list they were chosen from has been (or is about
// to be) refilled by a later platform pick: see LoadProducts.
void FillProductList(Program& program, ComponentCategory category, ListRows rows,
                     std::uint64_t brandsListedFor, std::optional<ControlRef> enabledWithIt);

// What a product load works from: the brand (if the category has a brand
// list), the platform (motherboard and CPU), the catalogue's settings, and
// `brandsListedFor`, the platform pick whose brands the motherboard brand list
// held then.
struct ProductLoad {
    std::string brand;
    std::string platform;
    ConnectionSettings settings;
    std::uint64_t brandsListedFor = 0;
};

// Reads a ProductLoad on the window thread as a load starts, rather than by
// its worker: each read from a worker waits for the window thread, which is
// then busy repainting the disabled brand list; and the brand list stays
// disabled until the load ends, so the worker would read the same.
ProductLoad ReadProductLoad(Program& program, ComponentCategory category);

// The worker PickBrand starts. A motherboard load whose brand list has been
// (or is about to be) refilled by a later platform pick leaves the product
// list empty, as that refill leaves no brand selected.
void LoadProducts(Program& program, ComponentCategory category, ProductLoad load);

}  // namespace quotexa
