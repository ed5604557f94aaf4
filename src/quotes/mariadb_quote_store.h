// The quote store of a shop on its MariaDB server: one database that all its
// counters save into, through an account that may read and write it. The
// store holds one connection (utf8mb4, the catalogue's time-outs and host
// lists: db/database_commands.h), makes it at the first call and again at
// the first call after it was lost, and checks the schema's version each
// time it connects.
#pragma once

#include "quotes/open_quote_store.h"

namespace quotexa {

OpenedQuoteStore OpenMariaDbQuoteStore(const QuoteStoreSettings& settings);

}  // namespace quotexa
