/*
 * Picks the store from the settings' kind: MariaDb goes to the shop server store, and every other
 * kind to the SQLite file store.
 */
#include "quotes/open_quote_store.h"

#include "quotes/mariadb_quote_store.h"
#include "quotes/sqlite_quote_store.h"

namespace quotexa {

OpenedQuoteStore OpenQuoteStore(const QuoteStoreSettings& settings) {
    if (settings.kind == QuoteStoreKind::MariaDb) return OpenMariaDbQuoteStore(settings);
    return OpenSqliteQuoteStore(settings);
}

}  // namespace quotexa
