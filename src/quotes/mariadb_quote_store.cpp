/*
 * Keeps a shop's quotes on a MariaDB server by filling in the hooks of SqlQuoteStore over one
 * client connection. Each hook builds its text with the statement builders and sends it through
 * Run, or through Query when it reads lines named by a column list. Run maps any failure through
 * LastError to a StoreProblem and drops a broken connection, so the next Ready or Begin reconnects
 * through Connect. Connect sets the session's lock wait and checks the schema version. Ids of new
 * rows and generations are read with mysql_insert_id, so each must be read right after the
 * statement that set it, before another runs.
 */
#include "quotes/mariadb_quote_store.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <charconv>

#include "quotes/mariadb_quote_statements.h"
#include "quotes/sql_quote_store.h"

namespace quotexa {

namespace {

using namespace mariadb_quotes;

// Reads a decimal integer from a column's text. Empty text, text that is not a number and values
// out of range all give 0, because from_chars leaves the value untouched on failure; trailing
// characters are ignored, so "12x" gives 12.
long long ToInteger(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

class MariaDbQuoteStore final : public SqlQuoteStore {
public:
    explicit MariaDbQuoteStore(const QuoteStoreSettings& settings)
        : SqlQuoteStore(settings), server_(settings.server) {}

    // With serverAddress "a", port 3307 and database "q" this gives "a:3307/q"; a port of 0 leaves
    // out ":port".
    std::string Where() const override {
        std::string where = server_.serverAddress;
        if (server_.port != 0) where += ":" + std::to_string(server_.port);
        return where + "/" + server_.database;
    }

protected:
    // Connects only when no connection is held; the access is not used. Success is always true,
    // and a failure carries Connect's error.
    QuoteResult<bool> Ready(Access) override {
        if (connection_) return QuoteSuccess(true);
        if (StoreError error = Connect()) return QuoteFailure<bool>(std::move(error));
        return QuoteSuccess(true);
    }

    // A read asks for a read-only transaction. A held connection that turns out dead makes the
    // first START fail as Unreachable, and LastError has already closed it. It is then reconnected
    // once and START is sent once more; a second failure is returned as is.
    StoreError Begin(Access access) override {
        const std::string_view start =
            access == Access::Write ? "START TRANSACTION" : "START TRANSACTION READ ONLY";
        if (!connection_) {
            if (StoreError error = Connect()) return error;
        }
        StoreError error = Run(start);
        if (error.problem == StoreProblem::Unreachable) {
            // The server went away between calls (a restart): nothing of
            // this call was sent yet, so it may go to a new connection.
            if (StoreError again = Connect()) return again;
            error = Run(start);
        }
        return error;
    }

    // A failed commit goes through LastError like any statement, so a broken link also drops the
    // connection here.
    StoreError Commit() override { return Run("COMMIT"); }

    // The result is ignored, and with no connection held nothing is sent.
    void Rollback() override {
        if (connection_) ExecuteStatement(connection_, "ROLLBACK");
    }

    // Fields of the quote come from the first line only, indexed as kQuoteColumns lists them;
    // every line may add one row from columns 17 to 23. No line means no such revision and gives
    // an empty optional. An unknown status name falls back to Draft, an unknown rounding to None,
    // and unreadable numbers to 0.
    QuoteResult<std::optional<SavedQuote>> ReadQuote(std::string_view number,
                                                     int revision) override {
        using Optional = std::optional<SavedQuote>;
        QuoteResult<std::vector<std::vector<std::string>>> lines =
            Query(ReadQuoteStatement(connection_, number, revision), kQuoteColumns);
        if (!lines.ok()) return QuoteFailure<Optional>(std::move(lines.error));
        if (lines.value.empty()) return QuoteSuccess(Optional());
        const std::vector<std::string>& first = lines.value.front();
        SavedQuote quote;
        quote.number = first[1];
        quote.revision = static_cast<int>(ToInteger(first[2]));
        quote.savedAt = ToInteger(first[3]);
        quote.counterId = first[4];
        quote.status = StatusFromName(first[5]).value_or(QuoteStatus::Draft);
        quote.validUntil = first[6];
        quote.customerName = first[7];
        quote.phone = first[8];
        quote.note = first[9];
        quote.platform = first[10];
        quote.channelTotal = first[11];
        quote.retailTotal = first[12];
        quote.channelCapitals = first[13];
        quote.retailCapitals = first[14];
        quote.terms.taxBasisPoints = static_cast<int>(ToInteger(first[15]));
        quote.terms.rounding = RoundingFromName(first[16]).value_or(SheetRounding::None);
        for (const std::vector<std::string>& line : lines.value) {
            // The one line of a quote without rows has no row: a row's
            // category is never empty.
            if (line[17].empty()) continue;
            quote.rows.push_back(
                {line[17], line[18], line[19], line[20], line[21], line[22], line[23]});
        }
        return QuoteSuccess(Optional(std::move(quote)));
    }

    // No line at all, or an empty first column, counts as a number without revisions.
    QuoteResult<std::optional<int>> HighestRevision(std::string_view number) override {
        static constexpr std::array<std::string_view, 1> kColumns = {"highest"};
        QuoteResult<std::vector<std::vector<std::string>>> lines =
            Query(HighestRevisionStatement(connection_, number), kColumns);
        if (!lines.ok()) return QuoteFailure<std::optional<int>>(std::move(lines.error));
        if (lines.value.empty() || lines.value.front()[0].empty()) {
            return QuoteSuccess(std::optional<int>());
        }
        return QuoteSuccess(
            std::optional<int>(static_cast<int>(ToInteger(lines.value.front()[0]))));
    }

    // Any line means taken; the column's value itself is not read.
    QuoteResult<bool> NumberTaken(std::string_view number) override {
        static constexpr std::array<std::string_view, 1> kColumns = {"taken"};
        QuoteResult<std::vector<std::vector<std::string>>> lines =
            Query(NumberTakenStatement(connection_, number), kColumns);
        if (!lines.ok()) return QuoteFailure<bool>(std::move(lines.error));
        return QuoteSuccess(!lines.value.empty());
    }

    // The statement leaves the sequence in LAST_INSERT_ID, which mysql_insert_id reads from this
    // same connection; nothing may be sent in between.
    QuoteResult<int> NextSequence(std::string_view counterId, std::string_view day) override {
        if (StoreError error = Run(NextSequenceStatement(connection_, counterId, day))) {
            return QuoteFailure<int>(std::move(error));
        }
        return QuoteSuccess(static_cast<int>(mysql_insert_id(connection_.get())));
    }

    // A duplicate key is an expected answer, not a failure: it gives false, so the caller can
    // choose another number. Any other error goes through LastError. The connection check keeps
    // mysql_errno from being called without a connection, in which case LastError reports
    // Unreachable.
    QuoteResult<bool> ClaimNumber(std::string_view number, const QuoteNumberParts& parts) override {
        if (ExecuteStatement(connection_, ClaimNumberStatement(connection_, number, parts))) {
            return QuoteSuccess(true);
        }
        if (connection_ && mysql_errno(connection_.get()) == ER_DUP_ENTRY)
            return QuoteSuccess(false);
        return QuoteFailure<bool>(LastError());
    }

    // Read with mysql_insert_id straight after the update, the same way as NextSequence.
    QuoteResult<std::int64_t> NextSearchGeneration() override {
        if (StoreError error = Run(kNextSearchGenerationStatement)) {
            return QuoteFailure<std::int64_t>(std::move(error));
        }
        return QuoteSuccess(static_cast<std::int64_t>(mysql_insert_id(connection_.get())));
    }

    // The id the INSERT gave the new revision becomes the quote id of its rows. A quote without
    // rows sends nothing more.
    StoreError InsertQuote(const SavedQuote& quote, const QuoteSearchKeys& keys,
                           std::int64_t generation) override {
        if (StoreError error = Run(InsertQuoteStatement(connection_, quote, keys, generation))) {
            return error;
        }
        return InsertRows(static_cast<long long>(mysql_insert_id(connection_.get())), quote);
    }

    // The update leaves the revision's id in LAST_INSERT_ID. Since mysql_insert_id only reflects
    // the last statement, the id is taken before the delete runs. The rows are then replaced
    // wholesale: all old ones are deleted and the current ones inserted.
    StoreError ReplaceQuote(const SavedQuote& quote, const QuoteSearchKeys& keys,
                            std::int64_t generation) override {
        if (StoreError error = Run(UpdateQuoteStatement(connection_, quote, keys, generation))) {
            return error;
        }
        const auto id = static_cast<long long>(mysql_insert_id(connection_.get()));
        if (StoreError error = Run(DeleteRowsStatement(id))) return error;
        return InsertRows(id, quote);
    }

    // An update that matches no revision is not an error here: Run only reports statements that
    // fail.
    StoreError SetIssued(std::string_view number, int revision) override {
        return Run(SetIssuedStatement(connection_, number, revision));
    }

    // The delete returns the id of each revision it removed, and each id is logged under the given
    // generation. A failing log returns at once, after the delete has already run in the
    // transaction. True when at least one revision was deleted.
    QuoteResult<bool> RemoveQuote(std::string_view number, int revision,
                                  std::int64_t generation) override {
        static constexpr std::array<std::string_view, 1> kId = {"id"};
        QuoteResult<std::vector<std::vector<std::string>>> removed =
            Query(DeleteQuoteStatement(connection_, number, revision), kId);
        if (!removed.ok()) return QuoteFailure<bool>(std::move(removed.error));
        for (const std::vector<std::string>& line : removed.value) {
            if (StoreError error = Run(LogDeletionStatement(generation, ToInteger(line[0])))) {
                return QuoteFailure<bool>(std::move(error));
            }
        }
        return QuoteSuccess(!removed.value.empty());
    }

    // The generation is read first, then every write since `since`, then the deletions since
    // `since`, except when `since` is kNothingLoaded. Anything other than exactly one generation
    // line is a Failed error naming search_generation. Each written line gives an id, saved_at and
    // the search keys, whose texts are moved out of the line.
    QuoteResult<QuoteSearchChanges> ReadSearchChanges(std::int64_t since) override {
        using Changes = QuoteSearchChanges;
        static constexpr std::array<std::string_view, 1> kGeneration = {"generation"};
        static constexpr std::array<std::string_view, 1> kQuoteId = {"quote_id"};
        Changes changes;
        // The generation first: whatever the isolation, every change up to
        // it is then in the reads that follow.
        QuoteResult<std::vector<std::vector<std::string>>> lines =
            Query(kSearchGenerationStatement, kGeneration);
        if (!lines.ok()) return QuoteFailure<Changes>(std::move(lines.error));
        if (lines.value.size() != 1) {
            return QuoteFailure<Changes>({StoreProblem::Failed,
                                          "报价库的搜索记录损坏：没有搜索代号。",
                                          "search_generation"});
        }
        changes.generation = ToInteger(lines.value.front()[0]);
        lines = Query(WrittenSinceStatement(since), kWrittenColumns);
        if (!lines.ok()) return QuoteFailure<Changes>(std::move(lines.error));
        changes.written.reserve(lines.value.size());
        for (std::vector<std::string>& line : lines.value) {
            changes.written.push_back(
                {ToInteger(line[0]), ToInteger(line[1]), {std::move(line[2]), std::move(line[3])}});
        }
        if (since != QuoteSearchIndex::kNothingLoaded) {
            lines = Query(DeletedSinceStatement(since), kQuoteId);
            if (!lines.ok()) return QuoteFailure<Changes>(std::move(lines.error));
            for (const std::vector<std::string>& line : lines.value) {
                changes.deletedIds.push_back(ToInteger(line[0]));
            }
        }
        return QuoteSuccess(std::move(changes));
    }

    // Column 0 is the id and the summary starts at column 1. Lines come in the order the server
    // returns them, and ids with no quote give no line.
    QuoteResult<std::vector<std::pair<std::int64_t, QuoteSummary>>> ReadSummaries(
        const std::vector<std::int64_t>& ids) override {
        using Lines = std::vector<std::pair<std::int64_t, QuoteSummary>>;
        static constexpr std::array<std::string_view, 7> kColumns = {
            "id", "number", "revision", "saved_at", "customer_name", "retail_total", "status"};
        QuoteResult<std::vector<std::vector<std::string>>> lines =
            Query(SummariesStatement(ids), kColumns);
        if (!lines.ok()) return QuoteFailure<Lines>(std::move(lines.error));
        Lines summaries;
        summaries.reserve(lines.value.size());
        for (std::vector<std::string>& line : lines.value) {
            summaries.emplace_back(ToInteger(line[0]), SummaryOf(line, 1));
        }
        return QuoteSuccess(std::move(summaries));
    }

    // kSummaryColumns has no id column, so the summary starts at column 0.
    QuoteResult<std::vector<QuoteSummary>> ReadNewest(std::size_t limit) override {
        using List = std::vector<QuoteSummary>;
        QuoteResult<std::vector<std::vector<std::string>>> lines =
            Query(NewestQuotesStatement(limit), kSummaryColumns);
        if (!lines.ok()) return QuoteFailure<List>(std::move(lines.error));
        List found;
        found.reserve(lines.value.size());
        for (std::vector<std::string>& line : lines.value) found.push_back(SummaryOf(line, 0));
        return QuoteSuccess(std::move(found));
    }

private:
    // The summary's columns from `first` on, as kSummaryColumns names them.
    static QuoteSummary SummaryOf(std::vector<std::string>& line, std::size_t first) {
        // The strings are moved out of the line, so each line can be used only once.
        return {std::move(line[first]),
                static_cast<int>(ToInteger(line[first + 1])),
                ToInteger(line[first + 2]),
                std::move(line[first + 3]),
                std::move(line[first + 4]),
                StatusFromName(line[first + 5]).value_or(QuoteStatus::Draft)};
    }

    // Any old connection is closed first. Every failure after opening drops the new one, so a held
    // connection has always passed the session set-up and the version check. With version 2 stored
    // this gives Incompatible with the detail "schema version 2, expected 3"; an empty version
    // table reports "none"; a table with two lines reports the first one's value.
    StoreError Connect() {
        CloseConnection(connection_);
        connection_ = OpenConnection(server_.serverAddress, server_.account, server_.password,
                                     server_.database, server_.port);
        if (!connection_) return UnreachableError("no connection");
        static constexpr std::array<std::string_view, 1> kVersion = {"version"};
        if (StoreError error = Run(kSessionSetUp)) return Dropped(std::move(error));
        QuoteResult<std::vector<std::vector<std::string>>> version =
            Query(kSchemaVersionStatement, kVersion);
        if (!version.ok()) return Dropped(std::move(version.error));
        if (version.value.size() != 1 || ToInteger(version.value.front()[0]) != kSchemaVersion) {
            const std::string found = version.value.empty() ? "none" : version.value.front()[0];
            return Dropped(
                {StoreProblem::Incompatible,
                 "报价库 " + Where() + " 的版本与本程序不符，本程序不能使用它。",
                 "schema version " + found + ", expected " + std::to_string(kSchemaVersion)});
        }
        return {};
    }

    // Closes the connection and passes the error on, so the next Ready or Begin makes a new one.
    StoreError Dropped(StoreError error) {
        CloseConnection(connection_);
        return error;
    }

    // The detail becomes the error's third field; the message names the server through Where().
    StoreError UnreachableError(std::string detail) {
        return {StoreProblem::Unreachable,
                "连接不上报价库服务器 " + Where() +
                    "，这次的操作没有完成；已保存的报价不受影响，服务器恢复后再试即可。",
                std::move(detail)};
    }

    // The error of the statement that just failed; a connection that broke
    // is dropped, so that the next call makes a new one.
    StoreError LastError() {
        // The detail reads "code: server message".
        if (!connection_) return UnreachableError("no connection");
        const unsigned int code = mysql_errno(connection_.get());
        std::string detail = std::to_string(code) + ": " + mysql_error(connection_.get());
        // A deadlock or lock time-out keeps the connection, so a retry can reuse it. A missing
        // table or database drops it, so the next connection checks the version again. Access and
        // disk errors keep it. A server shutdown or killed connection drops it.
        switch (code) {
            case ER_LOCK_DEADLOCK:
            case ER_LOCK_WAIT_TIMEOUT:
                return {StoreProblem::Busy, "报价库正忙，请稍后再试。", std::move(detail)};
            case ER_NO_SUCH_TABLE:
            case ER_BAD_DB_ERROR:
                return Dropped({StoreProblem::Incompatible,
                                "报价库 " + Where() +
                                    " 中没有报价表，请先用 scripts/quote_store_schema.sql 建立。",
                                std::move(detail)});
            case ER_TABLEACCESS_DENIED_ERROR:
            case ER_DBACCESS_DENIED_ERROR:
            case ER_ACCESS_DENIED_ERROR:
                return {StoreProblem::NotWritable,
                        "报价库的账号没有写入权限（" + Where() +
                            "）；这次的改动没有写入，已保存的报价不受影响。",
                        std::move(detail)};
            case ER_RECORD_FILE_FULL:
            case ER_DISK_FULL:
                return {StoreProblem::DiskFull,
                        "报价库服务器的磁盘已满；这次的改动没有写入，已保存的报价不受影响。",
                        std::move(detail)};
            case ER_SERVER_SHUTDOWN:
            case ER_CONNECTION_KILLED:
                return Dropped(UnreachableError(std::move(detail)));
            default:
                break;
        }
        // The client's own errors (CR_...) all mean the link is gone or broken.
        if (code >= CR_MIN_ERROR && code <= CR_MAX_ERROR) {
            return Dropped(UnreachableError(std::move(detail)));
        }
        // Any other server error is Failed and keeps the connection.
        return {StoreProblem::Failed, "报价库出错：" + detail, std::move(detail)};
    }

    // Without a connection nothing is sent and the error is Unreachable. Begin's retry relies on
    // this.
    StoreError Run(std::string_view statement) {
        if (!connection_) return UnreachableError("no connection");
        if (ExecuteStatement(connection_, statement)) return {};
        return LastError();
    }

    // Only for statements that give a result set. The whole result is stored on the client, a
    // missing result is reported through LastError, and the lines are read from the first row on
    // under the given column names.
    template <std::size_t N>
    QuoteResult<std::vector<std::vector<std::string>>> Query(
        std::string_view statement, const std::array<std::string_view, N>& columns) {
        using Lines = std::vector<std::vector<std::string>>;
        if (StoreError error = Run(statement)) return QuoteFailure<Lines>(std::move(error));
        DbResult result = StoreResult(connection_);
        if (!result) return QuoteFailure<Lines>(LastError());
        MoveFirst(result);
        return QuoteSuccess(ReadRemainingRows(result, columns));
    }

    // InsertRowsStatement gives empty text for a quote without rows, and empty text is never sent.
    StoreError InsertRows(long long id, const SavedQuote& quote) {
        const std::string rows = InsertRowsStatement(connection_, id, quote);
        if (rows.empty()) return {};
        return Run(rows);
    }

    // Taken from the settings at construction; used to connect and for Where.
    QuoteServerAddress server_;
    // Empty before the first connect and after any drop; every call that needs it checks this
    // first.
    DbConnection connection_;
};

}  // namespace

// No connection is made here, so the notice is always empty; a server that cannot be reached shows
// up on the first call.
OpenedQuoteStore OpenMariaDbQuoteStore(const QuoteStoreSettings& settings) {
    return {std::make_unique<MariaDbQuoteStore>(settings), {}};
}

}  // namespace quotexa
