/*
 * Builds MariaDB SQL text for the quote store. It covers reading one revision or the newest with
 * its rows, allocating a counter's daily sequence and claiming a number, inserting or updating a
 * quote and its rows, marking it issued, and deleting it with a logged deletion. It also builds
 * the change feeds and the summary lists. Text values pass through EscapeName on the given
 * connection and are wrapped in single quotes, while numbers are written with std::to_string.
 * search_generation on quotes and the quote_deleted log together let a reader ask for writes and
 * deletions after a generation it has already seen.
 */
#include "quotes/mariadb_quote_statements.h"

#include "db/statements.h"

namespace quotexa::mariadb_quotes {

namespace {

// A text as a quoted SQL string.
std::string Quoted(const DbConnection& connection, std::string_view text) {
    return "'" + EscapeName(connection, text) + "'";
}

std::string RevisionCondition(const DbConnection& connection, std::string_view number,
                              int revision) {
    // Number and revision together name one saved quote; the update, issue and delete statements
    // all select by this pair.
    return "number = " + Quoted(connection, number) + " AND revision = " + std::to_string(revision);
}

}  // namespace

std::string ReadQuoteStatement(const DbConnection& connection, std::string_view number,
                               int revision) {
    // The quote is chosen in a derived table first, so LIMIT 1 for the latest revision limits
    // quotes rather than the joined rows.
    std::string chosen = "SELECT * FROM quote WHERE ";
    if (revision == kLatestRevision) {
        // kLatestRevision picks the highest revision saved under the number; any other value must
        // match a revision exactly.
        chosen += "number = " + Quoted(connection, number) + " ORDER BY revision DESC LIMIT 1";
    } else {
        chosen += RevisionCondition(connection, number, revision);
    }
    // The LEFT JOIN keeps a quote without rows as one result row whose r columns are NULL;
    // otherwise rows come in their saved position order.
    return "SELECT q.id, q.number, q.revision, q.saved_at, q.counter_id, q.status, "
           "q.valid_until, q.customer_name, q.phone, q.note, q.platform, q.channel_total, "
           "q.retail_total, q.channel_capitals, q.retail_capitals, q.tax_basis_points, q.rounding, "
           "r.category, r.brand, "
           "r.model, r.channel_price, r.warranty, r.quantity, r.retail_price FROM (" +
           chosen + ") q LEFT JOIN quote_row r ON r.quote_id = q.id ORDER BY r.position";
}

std::string HighestRevisionStatement(const DbConnection& connection, std::string_view number) {
    // For a number never saved, MAX over no rows still yields one row, holding NULL.
    return "SELECT MAX(revision) AS highest FROM quote WHERE number = " +
           Quoted(connection, number);
}

std::string NumberTakenStatement(const DbConnection& connection, std::string_view number) {
    // A result row means the number has been claimed; no row means it is free.
    return "SELECT 1 AS taken FROM quote_number WHERE number = " + Quoted(connection, number);
}

// LAST_INSERT_ID(expr) records the value for this connection, so SELECT LAST_INSERT_ID()
// afterwards reads the new sequence: 1 for a counter's first quote of the day, last_sequence + 1
// after that.
std::string NextSequenceStatement(const DbConnection& connection, std::string_view counterId,
                                  std::string_view day) {
    // One statement that locks the row exclusively whether it is new or
    // not: a read first would take a shared lock, and two savers each
    // holding one while wanting the other's would deadlock.
    return "INSERT INTO quote_sequence (counter_id, day, last_sequence) VALUES (" +
           Quoted(connection, counterId) + ", " + Quoted(connection, day) +
           ", LAST_INSERT_ID(1)) ON DUPLICATE KEY UPDATE last_sequence = "
           "LAST_INSERT_ID(last_sequence + 1)";
}

std::string ClaimNumberStatement(const DbConnection& connection, std::string_view number,
                                 const QuoteNumberParts& parts) {
    // Records the claimed number together with the counter, day and sequence it was made from.
    return "INSERT INTO quote_number (number, counter_id, day, sequence) VALUES (" +
           Quoted(connection, number) + ", " + Quoted(connection, parts.counterId) + ", " +
           Quoted(connection, parts.day) + ", " + std::to_string(parts.sequence) + ")";
}

std::string InsertQuoteStatement(const DbConnection& connection, const SavedQuote& quote,
                                 const QuoteSearchKeys& keys, long long searchGeneration) {
    const auto q = [&](std::string_view text) { return Quoted(connection, text); };
    // search_text and phone_digits come from the keys, and searchGeneration stamps the write so
    // that WrittenSinceStatement finds it later.
    return "INSERT INTO quote (number, revision, saved_at, counter_id, status, valid_until, "
           "customer_name, phone, note, platform, channel_total, retail_total, "
           "channel_capitals, retail_capitals, tax_basis_points, rounding, search_text, "
           "phone_digits, search_generation) VALUES (" +
           q(quote.number) + ", " + std::to_string(quote.revision) + ", " +
           std::to_string(quote.savedAt) + ", " + q(quote.counterId) + ", " +
           q(StatusName(quote.status)) + ", " + q(quote.validUntil) + ", " + q(quote.customerName) +
           ", " + q(quote.phone) + ", " + q(quote.note) + ", " + q(quote.platform) + ", " +
           q(quote.channelTotal) + ", " + q(quote.retailTotal) + ", " + q(quote.channelCapitals) +
           ", " + q(quote.retailCapitals) + ", " + std::to_string(quote.terms.taxBasisPoints) +
           ", " + q(RoundingName(quote.terms.rounding)) + ", " + q(keys.text) + ", " +
           q(keys.phoneDigits) + ", " + std::to_string(searchGeneration) + ")";
}

std::string UpdateQuoteStatement(const DbConnection& connection, const SavedQuote& quote,
                                 const QuoteSearchKeys& keys, long long searchGeneration) {
    const auto q = [&](std::string_view text) { return Quoted(connection, text); };
    // id = LAST_INSERT_ID(id) leaves the id unchanged but records it for the connection, so the
    // updated quote's id can be read just as after an insert and passed to the row statements.
    return "UPDATE quote SET id = LAST_INSERT_ID(id), saved_at = " + std::to_string(quote.savedAt) +
           ", counter_id = " + q(quote.counterId) + ", status = " + q(StatusName(quote.status)) +
           ", valid_until = " + q(quote.validUntil) + ", customer_name = " + q(quote.customerName) +
           ", phone = " + q(quote.phone) + ", note = " + q(quote.note) +
           ", platform = " + q(quote.platform) + ", channel_total = " + q(quote.channelTotal) +
           ", retail_total = " + q(quote.retailTotal) +
           ", channel_capitals = " + q(quote.channelCapitals) +
           ", retail_capitals = " + q(quote.retailCapitals) +
           ", tax_basis_points = " + std::to_string(quote.terms.taxBasisPoints) +
           ", rounding = " + q(RoundingName(quote.terms.rounding)) +
           ", search_text = " + q(keys.text) + ", phone_digits = " + q(keys.phoneDigits) +
           ", search_generation = " + std::to_string(searchGeneration) + " WHERE " +
           RevisionCondition(connection, quote.number, quote.revision);
}

std::string DeleteRowsStatement(long long quoteId) {
    // Removes every row of the quote whatever its position, so once the new list is inserted no
    // old row is left over from a longer list.
    return "DELETE FROM quote_row WHERE quote_id = " + std::to_string(quoteId);
}

std::string InsertRowsStatement(const DbConnection& connection, long long quoteId,
                                const SavedQuote& quote) {
    // An empty list yields an empty statement, because an INSERT with no VALUES would not be valid
    // SQL.
    if (quote.rows.empty()) return {};
    const auto q = [&](std::string_view text) { return Quoted(connection, text); };
    std::string statement =
        "INSERT INTO quote_row (quote_id, position, category, brand, model, channel_price, "
        "warranty, quantity, retail_price) VALUES ";
    for (std::size_t position = 0; position < quote.rows.size(); ++position) {
        const SavedQuoteRow& row = quote.rows[position];
        if (position > 0) statement += ", ";
        // A row's index in the list becomes its position, which ReadQuoteStatement orders by;
        // prices, warranty and quantity are stored as the quoted text the row holds.
        statement += "(" + std::to_string(quoteId) + ", " + std::to_string(position) + ", " +
                     q(row.category) + ", " + q(row.brand) + ", " + q(row.model) + ", " +
                     q(row.channelPrice) + ", " + q(row.warranty) + ", " + q(row.quantity) + ", " +
                     q(row.retailPrice) + ")";
    }
    return statement;
}

std::string SetIssuedStatement(const DbConnection& connection, std::string_view number,
                               int revision) {
    // Only the status changes; every other column of the revision stays as saved.
    return "UPDATE quote SET status = 'issued' WHERE " +
           RevisionCondition(connection, number, revision);
}

std::string DeleteQuoteStatement(const DbConnection& connection, std::string_view number,
                                 int revision) {
    // RETURNING hands back the deleted quote's id for LogDeletionStatement; no row back means no
    // quote matched.
    return "DELETE FROM quote WHERE " + RevisionCondition(connection, number, revision) +
           " RETURNING id";
}

std::string LogDeletionStatement(long long generation, long long quoteId) {
    return "INSERT INTO quote_deleted (generation, quote_id) VALUES (" +
           std::to_string(generation) + ", " + std::to_string(quoteId) + ")";
}

std::string WrittenSinceStatement(long long generation) {
    // Strictly greater: a reader passes the last generation it has seen and gets only the writes
    // after it.
    return "SELECT id, saved_at, search_text, phone_digits FROM quote WHERE search_generation > " +
           std::to_string(generation);
}

std::string DeletedSinceStatement(long long generation) {
    // Same rule as the written feed, so writes and deletions can be caught up from one generation.
    return "SELECT quote_id FROM quote_deleted WHERE generation > " + std::to_string(generation);
}

std::string NewestQuotesStatement(std::size_t limit) {
    // id breaks ties between quotes saved at the same moment, so the order does not change between
    // reads.
    return "SELECT number, revision, saved_at, customer_name, retail_total, status FROM quote "
           "ORDER BY saved_at DESC, id DESC LIMIT " +
           std::to_string(limit);
}

std::string SummariesStatement(const std::vector<std::int64_t>& ids) {
    std::string statement =
        "SELECT id, number, revision, saved_at, customer_name, retail_total, status FROM quote "
        "WHERE id IN (";
    // The ids are integers written with std::to_string, so they go into the list without quoting.
    for (std::size_t index = 0; index < ids.size(); ++index) {
        if (index > 0) statement += ", ";
        statement += std::to_string(ids[index]);
    }
    return statement + ")";
}

}  // namespace quotexa::mariadb_quotes
