// Setting a saved quote beside today's catalogue: the statement that looks
// up every row's model, and what changed for each row. Pure rules; the
// window sends the statement from a worker, shows the comparison, and
// changes the quote only when the counter accepts (采用) it. Retail prices
// are never touched here: they are the counter's to change.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/database_commands.h"
#include "quotes/saved_quote.h"

namespace quotexa {

// The columns the statement gives, one line per catalogue product.
inline constexpr std::array<std::string_view, 5> kRepriceColumns = {"sort", "brand", "model", "jg",
                                                                    "repair"};

// One statement for all rows of the quote: for each category of a row, the
// catalogue's products of that category with one of the quote's models, the
// motherboards and CPUs only on the quote's platform. Models and the
// platform are escaped with EscapeName on the connection. Rows without a
// model or with a category code the catalogue does not have are left out;
// empty when no row is left.
std::string RepriceStatement(const SavedQuote& quote, const DbConnection& connection);

// A product as the statement read it.
struct CatalogueProduct {
    std::string category;  // sort
    std::string brand;
    std::string model;
    std::string channelPrice;  // jg
    std::string warranty;      // repair
};

// The text shown for a row whose model the catalogue no longer has.
inline constexpr std::string_view kWithdrawnText = "已下架";

struct RepricedRow {
    std::size_t row = 0;  // index in the quote's rows
    bool withdrawn = false;
    std::string oldChannelPrice;
    std::string newChannelPrice;  // as the catalogue gives it; empty when withdrawn
    std::string oldWarranty;
    std::string newWarranty;
    bool changed = false;  // price (as a number) or warranty differs, or withdrawn
    // Quantity × (old − new channel price), by the program's number rules:
    // what the profit gains ("-50": it loses 50). "0" for a row unchanged or
    // withdrawn.
    std::string profitChange;
    // "899.00 → 869.00", "三年 → 两年", or kWithdrawnText: the line the
    // window shows for the row.
    std::string shown;
};

struct Repricing {
    std::vector<RepricedRow> rows;  // one per row that was looked up, in grid order
    std::string profitChange;       // the sum over the rows, as a text
    bool anyChange = false;
};

// Compares each looked-up row with the products found for it: the same
// category and model, of the same brand when there is one of it.
Repricing CompareWithCatalogue(const SavedQuote& quote, std::span<const CatalogueProduct> found);

// The quote with today's channel prices and warranties where the catalogue
// has the model; withdrawn rows and every retail price as they were. The
// totals are the window's to recompute.
SavedQuote ApplyRepricing(const SavedQuote& quote, const Repricing& repricing);

}  // namespace quotexa
