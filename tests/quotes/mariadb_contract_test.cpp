// The quote store's contract on the MariaDB store, each test in a database of
// its own on the run's server.
#include "quotes/quote_store_contract.h"

namespace quotexa::test_support {

INSTANTIATE_TYPED_TEST_SUITE_P(MariaDb, QuoteStoreContract, MariaDbBackEnd);

}  // namespace quotexa::test_support
