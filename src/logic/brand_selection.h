// Picking a brand refills the category's product list from the catalogue on a
// worker thread; the brand list stays disabled until the worker ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/list_filling.h"
#include "model/category_table.h"

namespace quotexa {

struct Program;

// The catalogue columns of a category's product list, in list-column order:
// jg, model, repair, tp, then the category's extra columns.
std::vector<std::string_view> ProductColumns(ComponentCategory category);

// CurrentItemChanged of the category's brand list (window-system thread).
void PickBrand(Program& program, ComponentCategory category);

// Replaces the product list's rows, on the window thread. For the motherboard
// the rows are dropped when the brand list they were chosen from has been
// (or is about to be) refilled by a later platform pick: see LoadProducts.
void FillProductList(Program& program, ComponentCategory category, ListRows rows,
                     std::uint64_t brandsListedFor);

// The worker PickBrand starts. `brandsListedFor` is the platform pick whose
// brands the motherboard brand list held when the brand was picked: a
// motherboard load whose brand list has been (or is about to be) refilled by a
// later platform pick leaves the product list empty, as that refill leaves no
// brand selected.
void LoadProducts(Program& program, ComponentCategory category, std::uint64_t brandsListedFor);

}  // namespace quotexa
