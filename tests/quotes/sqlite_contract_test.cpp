// The quote store's contract on the SQLite store, each test in a file of its own.
#include "quotes/quote_store_contract.h"

namespace quotexa::test_support {

INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, QuoteStoreContract, SqliteBackEnd);

}  // namespace quotexa::test_support
