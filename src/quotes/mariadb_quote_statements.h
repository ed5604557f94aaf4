// The statements of the shop's quote store on MariaDB
// (scripts/quote_store_schema.sql). Texts are spliced in only after
// EscapeName has escaped them on the connection, so a customer's name holding
// a quote is stored as typed. Each builder is pure; the benchmarks send the
// same texts through the client library alone for their floor.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/database_commands.h"
#include "quotes/quote_search.h"
#include "quotes/saved_quote.h"

namespace quotexa::mariadb_quotes {

// The version of scripts/quote_store_schema.sql this program works with.
inline constexpr int kSchemaVersion = 3;
inline constexpr std::string_view kSchemaVersionStatement =
    "SELECT version FROM quote_store_version";

// A lock held by another counter for longer than this gives a retry, not a
// failure; it stays well below the connection's transfer time-out.
inline constexpr std::string_view kSessionSetUp = "SET SESSION innodb_lock_wait_timeout = 10";

// The columns of a revision and of its rows, as ReadQuoteStatement gives them
// (one line per row; a quote without rows gives one line with NULL rows).
inline constexpr std::array<std::string_view, 24> kQuoteColumns = {"id",
                                                                   "number",
                                                                   "revision",
                                                                   "saved_at",
                                                                   "counter_id",
                                                                   "status",
                                                                   "valid_until",
                                                                   "customer_name",
                                                                   "phone",
                                                                   "note",
                                                                   "platform",
                                                                   "channel_total",
                                                                   "retail_total",
                                                                   "channel_capitals",
                                                                   "retail_capitals",
                                                                   "tax_basis_points",
                                                                   "rounding",
                                                                   "category",
                                                                   "brand",
                                                                   "model",
                                                                   "channel_price",
                                                                   "warranty",
                                                                   "quantity",
                                                                   "retail_price"};
// One revision (kLatestRevision: the highest) with its rows, in one round trip.
std::string ReadQuoteStatement(const DbConnection& connection, std::string_view number,
                               int revision);

// Column "highest": NULL when the number has no revision.
std::string HighestRevisionStatement(const DbConnection& connection, std::string_view number);
// A row when the number was ever given out.
std::string NumberTakenStatement(const DbConnection& connection, std::string_view number);
// Hands out the counter's next sequence of the day as LAST_INSERT_ID(),
// holding the counter's row of the day until the transaction ends: saves of
// one counter id take their numbers in turn instead of racing for them.
std::string NextSequenceStatement(const DbConnection& connection, std::string_view counterId,
                                  std::string_view day);
// Fails with a duplicate key when the number (or the counter's sequence of
// the day) is taken.
std::string ClaimNumberStatement(const DbConnection& connection, std::string_view number,
                                 const QuoteNumberParts& parts);
std::string InsertQuoteStatement(const DbConnection& connection, const SavedQuote& quote,
                                 const QuoteSearchKeys& keys, long long searchGeneration);
// Sets LAST_INSERT_ID() to the revision's id, for its rows.
std::string UpdateQuoteStatement(const DbConnection& connection, const SavedQuote& quote,
                                 const QuoteSearchKeys& keys, long long searchGeneration);
std::string DeleteRowsStatement(long long quoteId);
// Every row of the quote in one statement; empty when it has none.
std::string InsertRowsStatement(const DbConnection& connection, long long quoteId,
                                const SavedQuote& quote);
std::string SetIssuedStatement(const DbConnection& connection, std::string_view number,
                               int revision);
// The rows go with it (ON DELETE CASCADE); gives the quote's id (column "id").
std::string DeleteQuoteStatement(const DbConnection& connection, std::string_view number,
                                 int revision);

// The search index's log (QuoteSearchIndex). The next generation comes as
// LAST_INSERT_ID(); its row stays locked until the transaction ends, so
// generations follow the order of commits.
inline constexpr std::string_view kNextSearchGenerationStatement =
    "UPDATE search_generation SET generation = LAST_INSERT_ID(generation + 1)";
// Column "generation".
inline constexpr std::string_view kSearchGenerationStatement =
    "SELECT generation FROM search_generation";
std::string LogDeletionStatement(long long generation, long long quoteId);
inline constexpr std::array<std::string_view, 4> kWrittenColumns = {"id", "saved_at", "search_text",
                                                                    "phone_digits"};
std::string WrittenSinceStatement(long long generation);
// Column "quote_id".
std::string DeletedSinceStatement(long long generation);

inline constexpr std::array<std::string_view, 6> kSummaryColumns = {
    "number", "revision", "saved_at", "customer_name", "retail_total", "status"};
// The newest `limit` revisions, newest first.
std::string NewestQuotesStatement(std::size_t limit);
// The id (column "id") and the summary's columns of each of these quotes.
std::string SummariesStatement(const std::vector<std::int64_t>& ids);

}  // namespace quotexa::mariadb_quotes
