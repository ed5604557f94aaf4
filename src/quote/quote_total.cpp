#include "quote/quote_total.h"

#include <limits>

namespace quotexa {

#if defined(__x86_64__) || defined(__i386__)
static_assert(std::numeric_limits<long double>::digits == 64,
              "the running sums need a 64-bit significand (x87 extended precision)");
#endif

double QuoteTotal(std::span<const RowAmount> rows) {
    long double sum = 0;
    for (const RowAmount& row : rows) {
        // A row without a price (no product) or without a quantity adds
        // nothing, even beside an infinite factor, whose product with 0 would
        // be no number at all.
        if (row.quantity == 0 || row.price == 0) continue;
        const double product = row.quantity * row.price;
        sum += product;
    }
    return static_cast<double>(sum);
}

}  // namespace quotexa
