/*
 * Keeps quotes in one SQLite file, giving SqlQuoteStore the primitives it runs inside its
 * transactions: reads and writes of quotes and their rows, number claims, and the search index's
 * generation log. Statements are prepared once per connection and cached by their text's address;
 * a Statement borrows one and resets it when it goes. The connection is opened by Ready, or at
 * once by OpenSqliteQuoteStore for an existing file; opening drops group and other permissions,
 * runs quick_check, falls back to an immutable read-only connection when the folder cannot be
 * written, then sets WAL and migrates the schema. Every failure passes through Error, which maps
 * SQLite and system codes to a StoreProblem; a corrupt file is renamed aside after the open
 * transaction is rolled back, so the next save starts a new file.
 */
#include "quotes/sqlite_quote_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <unordered_map>

#include "quotes/sql_quote_store.h"
#include "quotes/sqlite_quote_statements.h"

namespace quotexa {

namespace {

using namespace sqlite_quotes;

// How long a save waits for another program on the same file (a second
// window of the same counter) to finish its own.
constexpr int kBusyTimeoutMilliseconds = 5000;

// The closing sentence shared by the not-writable and disk-full messages.
constexpr std::string_view kNothingLost = "这次的改动没有写入，之前保存的报价都还在。";

// Extended result codes keep the primary code in their low eight bits, so the mask matches every
// extended variant of SQLITE_CORRUPT and SQLITE_NOTADB as well as the codes themselves.
bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

StoreError NotWritableError(const std::filesystem::path& file, std::string detail) {
    return {StoreProblem::NotWritable,
            "报价记录不能写入（文件夹只读或没有权限）：" + file.string() + "。" +
                std::string(kNothingLost),
            std::move(detail)};
}

StoreError DiskFullError(std::string detail) {
    return {StoreProblem::DiskFull, "磁盘已满：" + std::string(kNothingLost), std::move(detail)};
}

// Maps an errno from the file system: no space or quota left gives DiskFull, a read-only mount or
// refused permission gives NotWritable, anything else gives Failed, with the path and the system's
// text as detail.
StoreError ErrorFromErrno(const std::filesystem::path& file, int number) {
    std::string detail = file.string() + ": " + std::strerror(number);
    if (number == ENOSPC || number == EDQUOT) return DiskFullError(std::move(detail));
    if (number == EROFS || number == EACCES || number == EPERM) {
        return NotWritableError(file, std::move(detail));
    }
    return {StoreProblem::Failed, "读写报价记录出错：" + detail, detail};
}

// ".corrupt-" then the local date and time as digits is 24 characters, so the 32-byte buffer
// always holds it and its terminator.
std::string AsideSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, ".corrupt-%Y%m%d-%H%M%S", &local);
    return text;
}

class SqliteQuoteStore final : public SqlQuoteStore {
public:
    // Nothing is opened here; the file is first touched by OpenExisting or Ready.
    explicit SqliteQuoteStore(const QuoteStoreSettings& settings)
        : SqlQuoteStore(settings), file_(settings.sqliteFile) {}
    ~SqliteQuoteStore() override { Close(); }

    // Opens an existing file; the notice tells what the counter should know.
    StoreError OpenExisting() {
        std::error_code error;
        // A missing file is not an error: the store stays closed and the first save creates the
        // file through Ready.
        if (!std::filesystem::exists(file_, error)) return {};
        return OpenFile();
    }

    std::string Where() const override { return file_.string(); }

protected:
    QuoteResult<bool> Ready(Access access) override {
        // Once Migrate has found a file of a newer schema, blocked_ holds that error and every
        // later call returns it without touching the file.
        if (blocked_) return QuoteFailure<bool>(blocked_);
        if (database_ != nullptr) return QuoteSuccess(true);
        std::error_code missing;
        if (!std::filesystem::exists(file_, missing)) {
            // A read of a store never saved to reports false, so the history is empty and no file
            // is created for it.
            if (access == Access::Read) return QuoteSuccess(false);
            // The file is created first because Connect opens without SQLITE_OPEN_CREATE.
            if (StoreError error = CreateFile()) return QuoteFailure<bool>(std::move(error));
        }
        // A damaged file is moved aside by OpenFile; the call says so, and
        // the next save begins the new file.
        if (StoreError error = OpenFile()) return QuoteFailure<bool>(std::move(error));
        return QuoteSuccess(true);
    }

    StoreError Begin(Access access) override {
        // BEGIN IMMEDIATE takes the write lock at the start, so a second program on the file waits
        // on the busy timeout there, and NextSequence runs with no other writer; reads use a
        // deferred BEGIN.
        return Run(access == Access::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    }

    StoreError Commit() override { return Run("COMMIT"); }

    void Rollback() override {
        // Autocommit is off only while a transaction is open, so no ROLLBACK is sent after a
        // commit or a failed BEGIN.
        if (database_ != nullptr && sqlite3_get_autocommit(database_) == 0) {
            sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        // Moving aside waits until after the rollback, so the damaged file is renamed with no
        // transaction on it; MoveAside also closes the connection.
        if (corruptionSeen_) MoveAside();
    }

    QuoteResult<std::optional<SavedQuote>> ReadQuote(std::string_view number,
                                                     int revision) override {
        using Optional = std::optional<SavedQuote>;
        // For kLatestRevision the statement orders by revision and takes one row, and only ?1 is
        // bound.
        Statement quote = Prepare(revision == kLatestRevision ? kSelectLatestQuote : kSelectQuote);
        quote.Bind(1, number);
        if (revision != kLatestRevision) quote.Bind(2, revision);
        const int stepped = quote.Step();
        if (stepped == SQLITE_DONE) return QuoteSuccess(Optional());
        if (stepped != SQLITE_ROW) return QuoteFailure<Optional>(Error(stepped));
        // Column 0 is the id, used below to read the rows; columns 1 to 16 follow
        // QUOTEXA_QUOTE_COLUMNS.
        const sqlite3_int64 id = quote.Integer(0);
        SavedQuote saved;
        saved.number = quote.Text(1);
        saved.revision = static_cast<int>(quote.Integer(2));
        saved.savedAt = quote.Integer(3);
        saved.counterId = quote.Text(4);
        // A status or rounding name this program does not know reads as Draft or None rather than
        // failing the read.
        saved.status = StatusFromName(quote.Text(5)).value_or(QuoteStatus::Draft);
        saved.validUntil = quote.Text(6);
        saved.customerName = quote.Text(7);
        saved.phone = quote.Text(8);
        saved.note = quote.Text(9);
        saved.platform = quote.Text(10);
        saved.channelTotal = quote.Text(11);
        saved.retailTotal = quote.Text(12);
        saved.channelCapitals = quote.Text(13);
        saved.retailCapitals = quote.Text(14);
        saved.terms.taxBasisPoints = static_cast<int>(quote.Integer(15));
        saved.terms.rounding = RoundingFromName(quote.Text(16)).value_or(SheetRounding::None);

        Statement rows = Prepare(kSelectRows);
        rows.Bind(1, id);
        int step;
        while ((step = rows.Step()) == SQLITE_ROW) {
            saved.rows.push_back({rows.Text(0), rows.Text(1), rows.Text(2), rows.Text(3),
                                  rows.Text(4), rows.Text(5), rows.Text(6)});
        }
        // A step that is neither a row nor the end fails the whole read, so no quote is returned
        // with only part of its rows.
        if (step != SQLITE_DONE) return QuoteFailure<Optional>(Error(step));
        return QuoteSuccess(Optional(std::move(saved)));
    }

    QuoteResult<std::optional<int>> HighestRevision(std::string_view number) override {
        Statement highest = Prepare(kHighestRevision);
        highest.Bind(1, number);
        const int step = highest.Step();
        if (step != SQLITE_ROW) return QuoteFailure<std::optional<int>>(Error(step));
        // MAX always yields one row; its value is NULL when the number has no revision, as when
        // all were deleted.
        if (highest.IsNull(0)) return QuoteSuccess(std::optional<int>());
        return QuoteSuccess(std::optional<int>(static_cast<int>(highest.Integer(0))));
    }

    QuoteResult<bool> NumberTaken(std::string_view number) override {
        Statement taken = Prepare(kNumberTaken);
        taken.Bind(1, number);
        const int step = taken.Step();
        if (step != SQLITE_ROW && step != SQLITE_DONE) return QuoteFailure<bool>(Error(step));
        // A row means quote_number holds the number, even when none of its quotes remain.
        return QuoteSuccess(step == SQLITE_ROW);
    }

    // Writers are serialised by BEGIN IMMEDIATE: the next free one.
    QuoteResult<int> NextSequence(std::string_view counterId, std::string_view day) override {
        // kFreeSequence gives the lowest sequence of the day that no number holds: with 1, 2 and 4
        // held it gives 3; with none held, 1; with 2 and 3 held but not 1, also 1.
        Statement free = Prepare(kFreeSequence);
        free.Bind(1, counterId);
        free.Bind(2, day);
        const int step = free.Step();
        if (step != SQLITE_ROW) return QuoteFailure<int>(Error(step));
        return QuoteSuccess(static_cast<int>(free.Integer(0)));
    }

    QuoteResult<bool> ClaimNumber(std::string_view number, const QuoteNumberParts& parts) override {
        Statement claim = Prepare(kClaimNumber);
        claim.Bind(1, number);
        claim.Bind(2, parts.counterId);
        claim.Bind(3, parts.day);
        claim.Bind(4, parts.sequence);
        const int step = claim.Step();
        if (step == SQLITE_DONE) return QuoteSuccess(true);
        // A constraint failure means the number, or the counter's day and sequence, is already in
        // quote_number; it is reported as false, not as an error, so the rules start over.
        if ((step & 0xff) == SQLITE_CONSTRAINT) return QuoteSuccess(false);
        return QuoteFailure<bool>(Error(step));
    }

    QuoteResult<std::int64_t> NextSearchGeneration() override {
        Statement next = Prepare(kNextSearchGeneration);
        const int step = next.Step();
        if (step != SQLITE_ROW) return QuoteFailure<std::int64_t>(Error(step));
        const std::int64_t generation = next.Integer(0);
        // The RETURNING row carries the incremented value; the statement is stepped on to DONE so
        // it has run to its end before it is reset.
        if (const int end = next.Step(); end != SQLITE_DONE) {
            return QuoteFailure<std::int64_t>(Error(end));
        }
        return QuoteSuccess(generation);
    }

    StoreError InsertQuote(const SavedQuote& quote, const QuoteSearchKeys& keys,
                           std::int64_t generation) override {
        Statement insert = Prepare(kInsertQuote);
        BindQuote(insert, quote, keys, generation);
        if (const int step = insert.Step(); step != SQLITE_DONE) return Error(step);
        // id is INTEGER PRIMARY KEY and so the rowid, which sqlite3_last_insert_rowid gives for
        // the insert just made.
        return InsertRows(sqlite3_last_insert_rowid(database_), quote);
    }

    StoreError ReplaceQuote(const SavedQuote& quote, const QuoteSearchKeys& keys,
                            std::int64_t generation) override {
        sqlite3_int64 id = 0;
        {
            Statement update = Prepare(kUpdateQuote);
            BindQuote(update, quote, keys, generation);
            const int step = update.Step();
            // No returned row means no stored revision has this number and revision; that is
            // reported as SQLITE_NOTFOUND.
            if (step != SQLITE_ROW) return Error(step == SQLITE_DONE ? SQLITE_NOTFOUND : step);
            id = update.Integer(0);
            if (const int end = update.Step(); end != SQLITE_DONE) return Error(end);
        }
        // The block above has reset the UPDATE; all old rows are deleted before the new ones go
        // in, so a quote going from five rows to three keeps nothing at positions 3 and 4.
        Statement clear = Prepare(kDeleteRows);
        clear.Bind(1, id);
        if (const int step = clear.Step(); step != SQLITE_DONE) return Error(step);
        return InsertRows(id, quote);
    }

    StoreError SetIssued(std::string_view number, int revision) override {
        Statement issue = Prepare(kSetIssued);
        issue.Bind(1, number);
        issue.Bind(2, revision);
        if (const int step = issue.Step(); step != SQLITE_DONE) return Error(step);
        return {};
    }

    QuoteResult<bool> RemoveQuote(std::string_view number, int revision,
                                  std::int64_t generation) override {
        sqlite3_int64 id = 0;
        {
            Statement remove = Prepare(kDeleteQuote);
            remove.Bind(1, number);
            remove.Bind(2, revision);
            const int step = remove.Step();
            // DONE with no row: nothing matched, so nothing is logged.
            if (step == SQLITE_DONE) return QuoteSuccess(false);
            if (step != SQLITE_ROW) return QuoteFailure<bool>(Error(step));
            id = remove.Integer(0);
            if (const int end = remove.Step(); end != SQLITE_DONE) {
                return QuoteFailure<bool>(Error(end));
            }
        }
        // The id is logged under the generation so an index that loaded it earlier drops it at its
        // next read.
        Statement log = Prepare(kLogDeletion);
        log.Bind(1, static_cast<sqlite3_int64>(generation));
        log.Bind(2, id);
        if (const int step = log.Step(); step != SQLITE_DONE)
            return QuoteFailure<bool>(Error(step));
        return QuoteSuccess(true);
    }

    QuoteResult<QuoteSearchChanges> ReadSearchChanges(std::int64_t since) override {
        using Changes = QuoteSearchChanges;
        Changes changes;
        {
            // The store's generation is read in the same transaction as the changes below, so they
            // belong to it.
            Statement generation = Prepare(kSearchGeneration);
            const int step = generation.Step();
            if (step != SQLITE_ROW) return QuoteFailure<Changes>(Error(step));
            changes.generation = generation.Integer(0);
        }
        {
            // Every quote whose keys were stamped after `since`: its id, saved time, search text
            // and phone digits.
            Statement written = Prepare(kWrittenSince);
            written.Bind(1, static_cast<sqlite3_int64>(since));
            int step;
            while ((step = written.Step()) == SQLITE_ROW) {
                changes.written.push_back(
                    {written.Integer(0), written.Integer(1), {written.Text(2), written.Text(3)}});
            }
            if (step != SQLITE_DONE) return QuoteFailure<Changes>(Error(step));
        }
        // An index that has loaded nothing receives every quote above, so it has nothing to drop.
        if (since != QuoteSearchIndex::kNothingLoaded) {
            Statement deleted = Prepare(kDeletedSince);
            deleted.Bind(1, static_cast<sqlite3_int64>(since));
            int step;
            while ((step = deleted.Step()) == SQLITE_ROW) {
                changes.deletedIds.push_back(deleted.Integer(0));
            }
            if (step != SQLITE_DONE) return QuoteFailure<Changes>(Error(step));
        }
        return QuoteSuccess(std::move(changes));
    }

    QuoteResult<std::vector<std::pair<std::int64_t, QuoteSummary>>> ReadSummaries(
        const std::vector<std::int64_t>& ids) override {
        using Lines = std::vector<std::pair<std::int64_t, QuoteSummary>>;
        // The ids become a JSON array for json_each: 7 and 12 give "[7,12]"; no ids give "[]" and
        // so no lines. The size check puts a comma before every id but the first.
        std::string array = "[";
        for (const std::int64_t id : ids) {
            if (array.size() > 1) array += ',';
            array += std::to_string(id);
        }
        array += ']';
        Statement read = Prepare(kSummariesOf);
        read.Bind(1, array);
        Lines lines;
        lines.reserve(ids.size());
        int step;
        while ((step = read.Step()) == SQLITE_ROW) {
            lines.emplace_back(read.Integer(0), SummaryAt(read, 1));
        }
        if (step != SQLITE_DONE) return QuoteFailure<Lines>(Error(step));
        return QuoteSuccess(std::move(lines));
    }

    QuoteResult<std::vector<QuoteSummary>> ReadNewest(std::size_t limit) override {
        using List = std::vector<QuoteSummary>;
        Statement find = Prepare(kFindAll);
        // Newest first by saved time, ties broken by the higher id.
        find.Bind(1, static_cast<sqlite3_int64>(limit));
        List found;
        int step;
        while ((step = find.Step()) == SQLITE_ROW) found.push_back(SummaryAt(find, 0));
        if (step != SQLITE_DONE) return QuoteFailure<List>(Error(step));
        return QuoteSuccess(std::move(found));
    }

private:
    // A prepared statement of the connection's cache, in use; reset and
    // cleared of its values when it goes.
    class Statement {
    public:
        // Borrows a statement owned by prepared_ and never finalizes it; null stands for a
        // statement that failed to prepare, and makes every Bind do nothing.
        explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
        ~Statement() {
            if (statement_ != nullptr) {
                // Reset ends any read in progress and, with the bindings cleared, leaves the
                // cached statement ready for its next user.
                sqlite3_reset(statement_);
                sqlite3_clear_bindings(statement_);
            }
        }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        void Bind(int index, std::string_view text) {
            if (statement_ == nullptr) return;
            // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
            sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        void Bind(int index, sqlite3_int64 value) {
            if (statement_ != nullptr) sqlite3_bind_int64(statement_, index, value);
        }
        // Ints are bound widened to 64 bits.
        void Bind(int index, int value) { Bind(index, static_cast<sqlite3_int64>(value)); }
        // SQLITE_MISUSE for a statement that could not be prepared; the
        // store then reports the connection's error.
        int Step() { return statement_ == nullptr ? SQLITE_MISUSE : sqlite3_step(statement_); }
        bool IsNull(int column) const {
            return sqlite3_column_type(statement_, column) == SQLITE_NULL;
        }
        sqlite3_int64 Integer(int column) const { return sqlite3_column_int64(statement_, column); }
        std::string Text(int column) const {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
            if (text == nullptr) return {};
            // The length comes from sqlite3_column_bytes after the text is fetched, so text with
            // NUL bytes is kept whole; a NULL column reads as empty.
            return std::string(text,
                               static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
        }

    private:
        sqlite3_stmt* statement_;
    };

    Statement Prepare(const char* sql) {
        // The cache is keyed by the text's address, not its contents, so each statement constant
        // has one entry per connection.
        auto found = prepared_.find(sql);
        if (found != prepared_.end()) return Statement(found->second);
        sqlite3_stmt* statement = nullptr;
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is to be kept and reused many
        // times.
        if (sqlite3_prepare_v3(database_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            // Kept because Step on the null Statement only says SQLITE_MISUSE; Error reports this
            // code in its place.
            prepareFailure_ = sqlite3_extended_errcode(database_);
            return Statement(nullptr);
        }
        // The cache owns the statement from here until Close finalizes it.
        prepared_.emplace(sql, statement);
        return Statement(statement);
    }

    // The summary's columns from `first` on: number, revision, saved_at,
    // customer_name, retail_total, status.
    static QuoteSummary SummaryAt(Statement& line, int first) {
        return {line.Text(first),
                static_cast<int>(line.Integer(first + 1)),
                line.Integer(first + 2),
                line.Text(first + 3),
                line.Text(first + 4),
                StatusFromName(line.Text(first + 5)).value_or(QuoteStatus::Draft)};
    }

    void BindQuote(Statement& statement, const SavedQuote& quote, const QuoteSearchKeys& keys,
                   std::int64_t generation) {
        // ?1 to ?16 follow QUOTEXA_QUOTE_COLUMNS and ?17 to ?19 are the keys and generation;
        // kUpdateQuote uses the same numbers, with ?1 and ?2 only in its WHERE.
        statement.Bind(1, quote.number);
        statement.Bind(2, quote.revision);
        statement.Bind(3, static_cast<sqlite3_int64>(quote.savedAt));
        statement.Bind(4, quote.counterId);
        statement.Bind(5, StatusName(quote.status));
        statement.Bind(6, quote.validUntil);
        statement.Bind(7, quote.customerName);
        statement.Bind(8, quote.phone);
        statement.Bind(9, quote.note);
        statement.Bind(10, quote.platform);
        statement.Bind(11, quote.channelTotal);
        statement.Bind(12, quote.retailTotal);
        statement.Bind(13, quote.channelCapitals);
        statement.Bind(14, quote.retailCapitals);
        statement.Bind(15, quote.terms.taxBasisPoints);
        statement.Bind(16, RoundingName(quote.terms.rounding));
        statement.Bind(17, keys.text);
        statement.Bind(18, keys.phoneDigits);
        statement.Bind(19, static_cast<sqlite3_int64>(generation));
    }

    StoreError InsertRows(sqlite3_int64 id, const SavedQuote& quote) {
        for (std::size_t position = 0; position < quote.rows.size(); ++position) {
            const SavedQuoteRow& row = quote.rows[position];
            // The same cached statement serves every pass; it is reset when insert goes out of
            // scope at the end of each pass.
            Statement insert = Prepare(kInsertRow);
            insert.Bind(1, id);
            // The position is the index in the list, from 0, which kSelectRows orders by.
            insert.Bind(2, static_cast<sqlite3_int64>(position));
            insert.Bind(3, row.category);
            insert.Bind(4, row.brand);
            insert.Bind(5, row.model);
            insert.Bind(6, row.channelPrice);
            insert.Bind(7, row.warranty);
            insert.Bind(8, row.quantity);
            insert.Bind(9, row.retailPrice);
            if (const int step = insert.Step(); step != SQLITE_DONE) return Error(step);
        }
        return {};
    }

    StoreError Run(const char* sql) {
        Statement statement = Prepare(sql);
        const int step = statement.Step();
        // A statement that returns a row counts as run.
        if (step == SQLITE_DONE || step == SQLITE_ROW) return {};
        return Error(step);
    }

    // The error of a failed step, from the connection's own code (the step's
    // code is only the primary one for a statement not prepared).
    StoreError Error(int stepCode) {
        int code = database_ != nullptr ? sqlite3_extended_errcode(database_) : stepCode;
        // A statement that failed to prepare steps as SQLITE_MISUSE; the code Prepare kept
        // replaces it, so a prepare that met a lock reports Busy rather than Failed.
        if (stepCode == SQLITE_MISUSE && prepareFailure_ != SQLITE_OK) code = prepareFailure_;
        // When the connection has no error recorded, the step's own code is used.
        if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) code = stepCode;
        // Cleared so an old prepare failure is not reported for a later error.
        prepareFailure_ = SQLITE_OK;
        const int systemError = database_ != nullptr ? sqlite3_system_errno(database_) : 0;
        std::string detail = std::string(sqlite3_errstr(code));
        if (database_ != nullptr) detail += ": " + std::string(sqlite3_errmsg(database_));
        switch (code & 0xff) {
            case SQLITE_FULL:
                return DiskFullError(std::move(detail));
            case SQLITE_READONLY:
            case SQLITE_CANTOPEN:
            case SQLITE_PERM:
            case SQLITE_AUTH:
                return NotWritableError(file_, std::move(detail));
            case SQLITE_IOERR:
                // An I/O error with a system errno is mapped as a file-system error would be;
                // without one it is Failed.
                if (systemError != 0) return ErrorFromErrno(file_, systemError);
                break;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return {StoreProblem::Busy, "报价记录正被另一个程序占用，请稍后再试。", detail};
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
                // Remembered so Rollback moves the file aside once the transaction has ended.
                corruptionSeen_ = true;
                return CorruptError(std::move(detail));
            default:
                break;
        }
        return {StoreProblem::Failed, "读写报价记录出错：" + detail, detail};
    }

    StoreError CorruptError(std::string detail) {
        // The aside name is fixed at the first report and reused by MoveAside, so the message
        // names the path the file is renamed to.
        if (aside_.empty()) aside_ = file_.string() + AsideSuffix();
        return {StoreProblem::Corrupt,
                "报价记录文件已损坏，已改名保留为 " + aside_.string() +
                    "；新的报价记录从这里重新开始。",
                std::move(detail)};
    }

    StoreError CreateFile() {
        std::error_code error;
        const std::filesystem::path folder = file_.parent_path();
        // A folder that exists keeps its permissions; only one made here is set to 0700.
        if (!std::filesystem::exists(folder, error)) {
            std::filesystem::create_directories(folder, error);
            if (error) return ErrorFromErrno(folder, error.value());
            // The folder holds channel prices: the user's own.
            ::chmod(folder.c_str(), 0700);
        }
        // An empty file with mode 0600; SQLite opens an empty file as a new database, and Migrate
        // then builds the schema from version 0.
        const int descriptor = ::open(file_.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        if (descriptor < 0) return ErrorFromErrno(file_, errno);
        ::close(descriptor);
        return {};
    }

    bool Connect(const std::string& name, int flags) {
        // Any earlier connection and its statements are closed first.
        Close();
        sqlite3* database = nullptr;
        const int opened = sqlite3_open_v2(name.c_str(), &database, flags, nullptr);
        // Kept even on failure, since SQLite usually hands back a handle then, so Error can read
        // the reason and Close can free it.
        database_ = database;
        if (opened != SQLITE_OK) return false;
        // Extended codes let Error and IsCorruption see the detailed code; the busy timeout waits
        // up to 5000 ms for another writer before SQLITE_BUSY.
        sqlite3_extended_result_codes(database_, 1);
        sqlite3_busy_timeout(database_, kBusyTimeoutMilliseconds);
        return true;
    }

    StoreError OpenFile() {
        // The file may be another one than the index was read from.
        ForgetSearchIndex();
        // Without SQLITE_OPEN_CREATE only an existing file opens; NOMUTEX drops SQLite's own
        // locking of the connection.
        if (!Connect(file_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX)) {
            StoreError error = Error(sqlite3_extended_errcode(database_));
            Close();
            return error;
        }
        // A file written by another hand may let others read it.
        struct stat status {};
        // Group and other bits are dropped: a file at 0644 becomes 0600.
        if (::stat(file_.c_str(), &status) == 0 && (status.st_mode & 077) != 0) {
            ::chmod(file_.c_str(), status.st_mode & 0700);
        }
        StoreError checked = CheckIntegrity();
        // A read-write connection in a folder that cannot be written fails the check as
        // NotWritable; the file is then reopened immutable and checked again.
        if (checked.problem == StoreProblem::NotWritable && OpenReadOnly())
            checked = CheckIntegrity();
        if (checked) return checked;
        // A read-only connection skips WAL and migration, both of which write.
        if (sqlite3_db_readonly(database_, "main") == 1) return {};
        if (StoreError error = Configure()) return error;
        // Migration runs after Configure, so its changes go through the WAL journal with foreign
        // keys on.
        return Migrate();
    }

    // A store in a folder that may not be written (a read-only mount) cannot
    // make the shared-memory file a WAL reader needs. Closed cleanly, its
    // quotes are all in the file itself, which is then read as it is: the
    // history stays readable and every save says the folder is read-only.
    // With a write-ahead log left beside it, reading the file alone would
    // miss quotes: then it is not opened at all.
    bool OpenReadOnly() {
        std::error_code error;
        const std::filesystem::path log = file_.string() + "-wal";
        // A non-empty -wal file may hold committed quotes not yet in the main file.
        if (std::filesystem::exists(log, error) && std::filesystem::file_size(log, error) > 0) {
            return false;
        }
        std::string uri = "file:";
        for (const char c : file_.string()) {
            // In a URI, '%', '?' and '#' would start an escape, query or fragment, so they are
            // written as escapes: '?', 0x3F, becomes "%3F".
            if (c == '%' || c == '?' || c == '#') {
                static constexpr char kHex[] = "0123456789ABCDEF";
                uri += '%';
                uri += kHex[(c >> 4) & 0xf];
                uri += kHex[c & 0xf];
            } else {
                uri += c;
            }
        }
        // With immutable=1 SQLite reads the file with no locks and no shared-memory file.
        uri += "?immutable=1";
        return Connect(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
    }

    // quick_check reads every page and checks the structure of every table
    // and index; it leaves out only matching each index against its table,
    // which is what makes integrity_check too slow for every start.
    StoreError CheckIntegrity() {
        sqlite3_stmt* check = nullptr;
        // quick_check(1) stops at the first problem and returns one row, "ok" when there is none.
        int code = sqlite3_prepare_v2(database_, "PRAGMA quick_check(1)", -1, &check, nullptr);
        std::string verdict;
        if (code == SQLITE_OK && (code = sqlite3_step(check)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            verdict = text != nullptr ? text : "";
            code = SQLITE_OK;
        }
        sqlite3_finalize(check);
        if (code == SQLITE_OK && verdict == "ok") return {};
        // A failure that is not corruption, such as a lock or refused permission, is reported and
        // the connection closed, and the file is left where it is.
        if (code != SQLITE_OK && !IsCorruption(code) &&
            !IsCorruption(sqlite3_extended_errcode(database_))) {
            StoreError error = Error(code);
            Close();
            return error;
        }
        // Anything else, a verdict other than "ok" or a corruption code, is treated as corruption:
        // reported with the verdict or the code's text, and the file is moved aside at once.
        StoreError error = CorruptError(code == SQLITE_OK ? verdict : sqlite3_errstr(code));
        MoveAside();
        return error;
    }

    StoreError Configure() {
        // FULL: a save that returned is on the disk, not only in the
        // system's cache, whatever happens to the machine after.
        for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                                   "PRAGMA foreign_keys = ON"}) {
            const int code = sqlite3_exec(database_, pragma, nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) {
                StoreError error = Error(code);
                // MoveAside closes the connection too; other failures only close it.
                if (error.problem == StoreProblem::Corrupt) {
                    MoveAside();
                } else {
                    Close();
                }
                return error;
            }
        }
        return {};
    }

    // The file's schema version; -1 when it cannot be read.
    int SchemaVersion() {
        sqlite3_stmt* read = nullptr;
        int version = -1;
        // A new file reads as version 0.
        if (sqlite3_prepare_v2(database_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW) {
            version = sqlite3_column_int(read, 0);
        }
        sqlite3_finalize(read);
        return version;
    }

    StoreError Migrate() {
        int version = SchemaVersion();
        if (version == kSchemaVersion) return {};
        // Another program may be migrating the same file: the version is read
        // again under the write lock, and the steps are taken from there.
        if (version >= 0 && version < kSchemaVersion) {
            if (sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) !=
                SQLITE_OK) {
                StoreError error = Error(sqlite3_extended_errcode(database_));
                Close();
                return error;
            }
            // Read again under the lock: another program may have migrated the file meanwhile.
            version = SchemaVersion();
        }
        if (version < 0) {
            StoreError error = Error(sqlite3_extended_errcode(database_));
            Close();
            return error;
        }
        if (version > kSchemaVersion) {
            // The ROLLBACK releases the lock taken above, and blocked_ keeps every later call off
            // this file.
            sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
            blocked_ = {StoreProblem::Incompatible,
                        "报价记录 " + file_.string() + " 由较新版本的程序写入，本程序不能使用它。",
                        "schema version " + std::to_string(version)};
            Close();
            return blocked_;
        }
        std::string steps;
        // Each missing step in order: a file at version 1 gets kMigrations[1] and [2], then the
        // version and COMMIT, all in one sqlite3_exec under the lock; if another program migrated
        // first, only the version and COMMIT run.
        for (; version < kSchemaVersion; ++version) steps += kMigrations[version];
        steps += "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
        const int code = sqlite3_exec(database_, steps.c_str(), nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            StoreError error = Error(code);
            // The transaction stays open after a failed step, so ROLLBACK undoes the steps already
            // run and the file keeps its old version.
            sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
            Close();
            return error;
        }
        return {};
    }

    // Moves the damaged file (and its write-ahead log, which belongs to it)
    // aside; the next save begins a new file.
    void MoveAside() {
        // Closed first, so no connection of this store holds the file when it is renamed.
        Close();
        // Cleared so the next Rollback does not move a new file aside.
        corruptionSeen_ = false;
        if (aside_.empty()) aside_ = file_.string() + AsideSuffix();
        std::error_code ignored;
        // Rename and remove failures are ignored; the error already given tells the counter about
        // the damage.
        std::filesystem::rename(file_, aside_, ignored);
        std::filesystem::rename(file_.string() + "-wal", aside_.string() + "-wal", ignored);
        // The -shm file only serves the log's readers, so it is removed rather than kept.
        std::filesystem::remove(file_.string() + "-shm", ignored);
        // Cleared so a later corruption gets a name of its own time.
        aside_.clear();
    }

    void Close() {
        // Statements are finalized before the connection is closed.
        for (auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
        prepared_.clear();
        if (database_ != nullptr) sqlite3_close_v2(database_);
        database_ = nullptr;
    }

    // The store's file; -wal and -shm sit beside it under the same name.
    std::filesystem::path file_;
    // The aside path chosen by CorruptError, empty when none is pending.
    std::filesystem::path aside_;
    // Null whenever no connection is open; Ready opens one on demand.
    sqlite3* database_ = nullptr;
    // Finalized and emptied by Close, so statements never outlive their connection.
    std::unordered_map<const char*, sqlite3_stmt*> prepared_;
    // The code of the last failed prepare, until Error reports it.
    int prepareFailure_ = SQLITE_OK;
    // Set by Error on corruption; Rollback then moves the file aside.
    bool corruptionSeen_ = false;
    StoreError blocked_;  // a file this program must not touch
};

}  // namespace

// The notice is empty when the file is missing or opens cleanly; otherwise it carries the problem,
// such as a corrupt file moved aside. The store is returned either way and opens again on its next
// call.
OpenedQuoteStore OpenSqliteQuoteStore(const QuoteStoreSettings& settings) {
    auto store = std::make_unique<SqliteQuoteStore>(settings);
    StoreError notice = store->OpenExisting();
    return {std::move(store), std::move(notice)};
}

}  // namespace quotexa
