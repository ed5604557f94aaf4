// The arithmetic of a quote total, apart from the controls it is read from.
#pragma once

#include <span>

namespace quotexa {

// One row's contribution to a total: its quantity and its price.
struct RowAmount {
    double quantity = 0;
    double price = 0;
};

// The sum of quantity × price over the rows: each product rounded to a
// double, the running sum kept with a 64-bit significand and rounded once. A
// row whose quantity or price is 0 adds nothing whatever the other factor.
double QuoteTotal(std::span<const RowAmount> rows);

}  // namespace quotexa
