// The SQLite store's schema and statements. The store prepares each once
// per connection and binds its values; the benchmarks send the same texts
// through the SQLite library alone for their floor.
#pragma once

#include <array>
#include <string_view>

namespace quotexa::sqlite_quotes {

// The file's schema version (PRAGMA user_version) that this program writes.
inline constexpr int kSchemaVersion = 3;

// kMigrations[n] brings a file from version n to n + 1; version 0 is an
// empty file.
inline constexpr std::array<std::string_view, kSchemaVersion> kMigrations = {
    // Numbers ever given out, kept when their quotes are deleted, so that a
    // number never names two quotes.
    "CREATE TABLE quote_number ("
    " number TEXT NOT NULL PRIMARY KEY,"
    " counter_id TEXT NOT NULL,"
    " day TEXT NOT NULL,"
    " sequence INTEGER NOT NULL,"
    " UNIQUE (counter_id, day, sequence)"
    ") WITHOUT ROWID;"
    "CREATE TABLE quote ("
    " id INTEGER PRIMARY KEY,"
    " number TEXT NOT NULL REFERENCES quote_number (number),"
    " revision INTEGER NOT NULL,"
    " saved_at INTEGER NOT NULL,"
    " counter_id TEXT NOT NULL,"
    " status TEXT NOT NULL CHECK (status IN ('draft', 'issued')),"
    " valid_until TEXT NOT NULL,"
    " customer_name TEXT NOT NULL,"
    " phone TEXT NOT NULL,"
    " note TEXT NOT NULL,"
    " platform TEXT NOT NULL,"
    " channel_total TEXT NOT NULL,"
    " retail_total TEXT NOT NULL,"
    " channel_capitals TEXT NOT NULL,"
    " retail_capitals TEXT NOT NULL,"
    " search_text TEXT NOT NULL,"
    " phone_digits TEXT NOT NULL,"
    " UNIQUE (number, revision)"
    ");"
    "CREATE INDEX quote_newest ON quote (saved_at, id);"
    "CREATE TABLE quote_row ("
    " quote_id INTEGER NOT NULL REFERENCES quote (id) ON DELETE CASCADE,"
    " position INTEGER NOT NULL,"
    " category TEXT NOT NULL,"
    " brand TEXT NOT NULL,"
    " model TEXT NOT NULL,"
    " channel_price TEXT NOT NULL,"
    " warranty TEXT NOT NULL,"
    " quantity TEXT NOT NULL,"
    " retail_price TEXT NOT NULL,"
    " PRIMARY KEY (quote_id, position)"
    ") WITHOUT ROWID;",
    // The customer's sheet's terms; quotes saved before them had none.
    "ALTER TABLE quote ADD COLUMN tax_basis_points INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE quote ADD COLUMN rounding TEXT NOT NULL DEFAULT 'none';",
    // The log the history's search index reads its changes from: the
    // generation each quote's keys were written at, and the ids deleted.
    // Quotes written before it are all read at the index's first search.
    "CREATE TABLE search_generation (generation INTEGER NOT NULL);"
    "INSERT INTO search_generation (generation) VALUES (0);"
    "ALTER TABLE quote ADD COLUMN search_generation INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX quote_search_generation ON quote (search_generation);"
    "CREATE TABLE quote_deleted ("
    " generation INTEGER NOT NULL PRIMARY KEY,"
    " quote_id INTEGER NOT NULL"
    ");",
};

#define QUOTEXA_QUOTE_COLUMNS                                                                      \
    "number, revision, saved_at, counter_id, status, valid_until, customer_name, phone, note, "    \
    "platform, channel_total, retail_total, channel_capitals, retail_capitals, tax_basis_points, " \
    "rounding"

// Columns: id, then QUOTEXA_QUOTE_COLUMNS. ?1 number, ?2 revision.
inline constexpr const char* kSelectQuote =
    "SELECT id, " QUOTEXA_QUOTE_COLUMNS " FROM quote WHERE number = ?1 AND revision = ?2";
// The highest revision of ?1.
inline constexpr const char* kSelectLatestQuote =
    "SELECT id, " QUOTEXA_QUOTE_COLUMNS
    " FROM quote WHERE number = ?1 ORDER BY revision DESC LIMIT 1";
inline constexpr const char* kSelectRows =
    "SELECT category, brand, model, channel_price, warranty, quantity, retail_price"
    " FROM quote_row WHERE quote_id = ?1 ORDER BY position";
inline constexpr const char* kHighestRevision = "SELECT MAX(revision) FROM quote WHERE number = ?1";
inline constexpr const char* kNumberTaken = "SELECT 1 FROM quote_number WHERE number = ?1";
// The lowest sequence of the counter's day that no number holds: numbers are
// never given back, so a free one was never given out, and one imported from
// elsewhere is stepped over instead of pushing every later number up.
inline constexpr const char* kFreeSequence =
    "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM quote_number"
    "  WHERE counter_id = ?1 AND day = ?2 AND sequence = 1) THEN 1"
    " ELSE (SELECT MIN(taken.sequence + 1) FROM quote_number AS taken"
    "  WHERE taken.counter_id = ?1 AND taken.day = ?2 AND NOT EXISTS (SELECT 1 FROM quote_number"
    "   AS next WHERE next.counter_id = ?1 AND next.day = ?2"
    "   AND next.sequence = taken.sequence + 1)) END";
inline constexpr const char* kClaimNumber =
    "INSERT INTO quote_number (number, counter_id, day, sequence) VALUES (?1, ?2, ?3, ?4)";
// ?1 .. ?16 as QUOTEXA_QUOTE_COLUMNS, ?17 search text, ?18 phone digits,
// ?19 search generation.
inline constexpr const char* kInsertQuote =
    "INSERT INTO quote (" QUOTEXA_QUOTE_COLUMNS
    ", search_text, phone_digits, search_generation) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8,"
    " ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)";
// The same values; gives the quote's id.
inline constexpr const char* kUpdateQuote =
    "UPDATE quote SET saved_at = ?3, counter_id = ?4, status = ?5, valid_until = ?6,"
    " customer_name = ?7, phone = ?8, note = ?9, platform = ?10, channel_total = ?11,"
    " retail_total = ?12, channel_capitals = ?13, retail_capitals = ?14, tax_basis_points = ?15,"
    " rounding = ?16, search_text = ?17, phone_digits = ?18, search_generation = ?19"
    " WHERE number = ?1 AND revision = ?2 RETURNING id";
inline constexpr const char* kDeleteRows = "DELETE FROM quote_row WHERE quote_id = ?1";
inline constexpr const char* kInsertRow =
    "INSERT INTO quote_row (quote_id, position, category, brand, model, channel_price, warranty,"
    " quantity, retail_price) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
inline constexpr const char* kSetIssued =
    "UPDATE quote SET status = 'issued' WHERE number = ?1 AND revision = ?2";
// The rows go with it (ON DELETE CASCADE); gives the quote's id.
inline constexpr const char* kDeleteQuote =
    "DELETE FROM quote WHERE number = ?1 AND revision = ?2 RETURNING id";
// The search index's log (QuoteSearchIndex). Writers are serialised by
// BEGIN IMMEDIATE, so generations follow the order of commits.
inline constexpr const char* kNextSearchGeneration =
    "UPDATE search_generation SET generation = generation + 1 RETURNING generation";
inline constexpr const char* kSearchGeneration = "SELECT generation FROM search_generation";
// ?1 generation, ?2 the deleted quote's id.
inline constexpr const char* kLogDeletion =
    "INSERT INTO quote_deleted (generation, quote_id) VALUES (?1, ?2)";
// ?1 the generation the index has.
inline constexpr const char* kWrittenSince =
    "SELECT id, saved_at, search_text, phone_digits FROM quote WHERE search_generation > ?1";
inline constexpr const char* kDeletedSince =
    "SELECT quote_id FROM quote_deleted WHERE generation > ?1";

#define QUOTEXA_SUMMARY_SELECT \
    "SELECT number, revision, saved_at, customer_name, retail_total, status FROM quote"
#define QUOTEXA_NEWEST_FIRST " ORDER BY saved_at DESC, id DESC"
// ?1 limit.
inline constexpr const char* kFindAll = QUOTEXA_SUMMARY_SELECT QUOTEXA_NEWEST_FIRST " LIMIT ?1";
// ?1 the ids as a JSON array; gives the id before the summary's columns.
inline constexpr const char* kSummariesOf =
    "SELECT id, number, revision, saved_at, customer_name, retail_total, status FROM quote"
    " WHERE id IN (SELECT value FROM json_each(?1))";

#undef QUOTEXA_QUOTE_COLUMNS
#undef QUOTEXA_SUMMARY_SELECT
#undef QUOTEXA_NEWEST_FIRST

}  // namespace quotexa::sqlite_quotes
