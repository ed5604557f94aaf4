// The quote store in one SQLite file of the counter's own (WAL, every commit
// synced to disk before the save returns, mode 0600 because it holds channel
// prices). Opening checks the file's integrity and brings its schema up to
// date; a damaged file is moved aside beside itself, kept for whoever can
// rescue it, and a new store begins.
#pragma once

#include "quotes/open_quote_store.h"

namespace quotexa {

OpenedQuoteStore OpenSqliteQuoteStore(const QuoteStoreSettings& settings);

}  // namespace quotexa
