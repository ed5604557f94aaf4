#include "quotes/repricing.h"

#include <algorithm>
#include <map>
#include <optional>

#include "db/statements.h"
#include "model/category_table.h"
#include "quote/conversions.h"
#include "quote/quote_total.h"

namespace quotexa {

namespace {

// Whether a row is looked up at all.
bool LookedUp(const SavedQuoteRow& row) {
    return !row.model.empty() && CategoryOfSortCode(row.category).has_value();
}

}  // namespace

std::string RepriceStatement(const SavedQuote& quote, const DbConnection& connection) {
    // The models of each category, in grid order, each once.
    std::map<std::size_t, std::vector<std::string>> models;
    for (const SavedQuoteRow& row : quote.rows) {
        if (!LookedUp(row)) continue;
        std::vector<std::string>& list = models[RowIndex(*CategoryOfSortCode(row.category))];
        const std::string escaped = EscapeName(connection, row.model);
        if (std::find(list.begin(), list.end(), escaped) == list.end()) list.push_back(escaped);
    }
    if (models.empty()) return {};

    const std::string platform = EscapeName(connection, quote.platform);
    std::string statement = "select sort, brand, model, jg, repair from zov_access_b where ";
    bool first = true;
    for (const auto& [index, list] : models) {
        const CategoryInfo& info = CategoryTable[index];
        statement += first ? "(" : " or (";
        first = false;
        statement += "sort='" + std::string(info.sortCode) + "' and model in (";
        for (std::size_t i = 0; i < list.size(); ++i) {
            statement += (i == 0 ? "'" : ",'") + list[i] + "'";
        }
        statement += ")";
        // The same platform condition as the lists', but with "in": two
        // platforms of one name then give the products of both instead of
        // failing the whole look-up.
        if (info.productFilter != ProductFilter::Brand) {
            statement +=
                " and Platform_ID in (select Platform_ID from zov_platform_b where Platform='" +
                platform + "')";
        }
        statement += ")";
    }
    statement += " order by jg";
    return statement;
}

Repricing CompareWithCatalogue(const SavedQuote& quote, std::span<const CatalogueProduct> found) {
    Repricing repricing;
    std::vector<RowAmount> changes;
    for (std::size_t index = 0; index < quote.rows.size(); ++index) {
        const SavedQuoteRow& row = quote.rows[index];
        if (!LookedUp(row)) continue;
        const CatalogueProduct* match = nullptr;
        for (const CatalogueProduct& product : found) {
            if (product.category != row.category || product.model != row.model) continue;
            if (match == nullptr || (product.brand == row.brand && match->brand != row.brand)) {
                match = &product;
            }
        }
        RepricedRow repriced;
        repriced.row = index;
        repriced.oldChannelPrice = row.channelPrice;
        repriced.oldWarranty = row.warranty;
        repriced.profitChange = "0";
        if (match == nullptr) {
            repriced.withdrawn = true;
            repriced.changed = true;
            repriced.shown = std::string(kWithdrawnText);
        } else {
            repriced.newChannelPrice = match->channelPrice;
            repriced.newWarranty = match->warranty;
            const double oldPrice = TextToNumber(row.channelPrice);
            const double newPrice = TextToNumber(match->channelPrice);
            const bool priceMoved = oldPrice != newPrice;
            const bool warrantyMoved = row.warranty != match->warranty;
            repriced.changed = priceMoved || warrantyMoved;
            if (priceMoved) {
                const RowAmount change{TextToNumber(row.quantity), oldPrice - newPrice};
                changes.push_back(change);
                repriced.profitChange = NumberToText(QuoteTotal(std::span(&change, 1)));
                repriced.shown = row.channelPrice + " → " + match->channelPrice;
            }
            if (warrantyMoved) {
                if (!repriced.shown.empty()) repriced.shown += "，";
                repriced.shown += row.warranty + " → " + match->warranty;
            }
        }
        repricing.anyChange = repricing.anyChange || repriced.changed;
        repricing.rows.push_back(std::move(repriced));
    }
    repricing.profitChange = NumberToText(QuoteTotal(changes));
    return repricing;
}

SavedQuote ApplyRepricing(const SavedQuote& quote, const Repricing& repricing) {
    SavedQuote applied = quote;
    for (const RepricedRow& row : repricing.rows) {
        if (row.withdrawn || row.row >= applied.rows.size()) continue;
        applied.rows[row.row].channelPrice = row.newChannelPrice;
        applied.rows[row.row].warranty = row.newWarranty;
    }
    return applied;
}

}  // namespace quotexa
