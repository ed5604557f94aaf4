// Opening the quote store the settings name (quote_store_settings.h).
#pragma once

#include <memory>

#include "quotes/quote_store.h"
#include "quotes/quote_store_settings.h"
#include "quotes/store_result.h"

namespace quotexa {

struct OpenedQuoteStore {
    // Never null: a store that cannot be reached now reports so on each
    // call, and a shop server is tried again on the next.
    std::unique_ptr<QuoteStore> store;
    // What the counter should be told once, now: a damaged store file moved
    // aside (Corrupt), a store this program cannot use (Incompatible), a
    // file that could not be read. Empty when all is well.
    StoreError notice;
};

// A SQLite store file is opened (its integrity checked, its schema brought up
// to date) when it exists and made by the first save when not; a shop
// server is connected to by the first call. Synchronous, like every store
// call: from a worker.
OpenedQuoteStore OpenQuoteStore(const QuoteStoreSettings& settings);

}  // namespace quotexa
