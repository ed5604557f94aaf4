// The one place where the quote's totals and profit are derived. The quote
// keeps no state of its own: every number is read from the grid's controls
// each time and the results are written back to controls.
#pragma once

#include "model/category_table.h"
#include "quote/quote_total.h"

namespace quotexa {

class WindowSystem;

// Writes 合计, 合计1, 利润, 金额大写 and 金额大写1 from the grid. A total beyond
// the range of a double shows as inf (or nan when rows overflow both ways),
// with 溢出 in its capitals and as the profit. Runs on the
// window-system thread; called from a worker, it is carried out there and the
// worker waits.
void RecalculateQuote(WindowSystem& windows);

// Empties the category's model, channel price, warranty and retail price and
// recalculates; the quantity, picture, notice and list selection stay.
void ClearRow(WindowSystem& windows, ComponentCategory category);

}  // namespace quotexa
