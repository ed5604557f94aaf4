// The saved-quote store on both of its back ends, each figure beside a floor:
// the same statements through the database's client library alone (the
// sqlite3 C API, MariaDB Connector/C), so that what a figure shows above its
// floor is the store's own work.
//   quotes/save/<store>           Save of a twelve-row quote under a new number
//   quotes/open/<store>           Open of a saved twelve-row quote by number
//                                 (its latest revision)
//   quotes/search/50000/<store>   Search as the history runs it on a keystroke
//                                 (at most kHistoryLines lines), over a store
//                                 of 50 000 saved quotes; each typed prefix of
//                                 a number part, a customer, a phone and a
//                                 model word is one keystroke (counter
//                                 keystroke: its index). Its floor is the one
//                                 statement that finds the same lines on the
//                                 server: a LIKE over every quote, newest
//                                 first, as the history searched before it
//                                 kept its index in memory
//   quotes/reprice                re-pricing a twelve-row quote: a connection
//                                 to the catalogue, RepriceStatement, its rows
//                                 read, compared and applied
// Every repetition is one timed sample (one iteration); its floor sample is
// taken beside it (counter floor_ms), first or second in turn: on a busy
// machine the second of two runs slower than the first, whichever it is.
// bench/run_benchmarks reads medians from the repetitions.
//
// <store> is sqlite (a file in a temporary folder) or mariadb: the quote
// store of the run's server, CATALOGUE_HOST and CATALOGUE_PORT with
// QUOTE_STORE_DATABASE, QUOTE_STORE_ACCOUNT and QUOTE_STORE_PASSWORD as
// scripts/catalogue_server --quote-store prints them, which must hold no
// quotes yet. Re-pricing reads the catalogue of that server
// (CATALOGUE_ACCOUNT, CATALOGUE_PASSWORD). What the environment lacks is
// left out, with a line on standard error.
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench_setup.h"
#include "db/database_commands.h"
#include "db/statements.h"
#include "quote/capitals.h"
#include "quote/conversions.h"
#include "quotes/mariadb_quote_statements.h"
#include "quotes/open_quote_store.h"
#include "quotes/quote_search.h"
#include "quotes/repricing.h"
#include "quotes/sqlite_quote_statements.h"

namespace quotexa::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The history's search shows this many lines at most, newest first.
constexpr std::size_t kHistoryLines = 200;
constexpr int kHistoryQuotes = 50000;
// Forty quotes a day from 09:00, one every twelve minutes: the history spans
// some three and a half years, as a busy counter's would.
constexpr int kQuotesPerDay = 40;
constexpr int kMinutesApart = 12;
constexpr const char* kCounter = "BENCH";
constexpr const char* kPlatform = "Intel LGA1700";
// The quote of the history whose number, customer and phone are typed.
constexpr int kTypedQuote = 31337;

constexpr int kSaveSamples = 31;
constexpr int kOpenSamples = 31;

// The search's floor: the LIKE patterns of one scan over every quote that
// finds what Search finds (the typed text anywhere in the search text, or
// the phone's digits ending in it), with %, _ and \ escaped by a backslash.
struct LikeScan {
    bool everything = false;
    std::string text;   // "%typed%"
    std::string phone;  // "%digits", or empty
};

LikeScan LikeScanFor(const std::string& typed) {
    const QuoteSearchPattern pattern = SearchPatternFor(typed);
    const auto escaped = [](std::string_view text) {
        std::string like;
        for (const char c : text) {
            if (c == '%' || c == '_' || c == '\\') like.push_back('\\');
            like.push_back(c);
        }
        return like;
    };
    LikeScan scan;
    scan.everything = pattern.everything;
    if (!pattern.everything) scan.text = "%" + escaped(pattern.needle) + "%";
    if (!pattern.phoneDigits.empty()) scan.phone = "%" + pattern.phoneDigits;
    return scan;
}

#define QUOTEXA_SCAN_SELECT \
    "SELECT number, revision, saved_at, customer_name, retail_total, status FROM quote"
#define QUOTEXA_SCAN_ORDER " ORDER BY saved_at DESC, id DESC"
// ?1 text pattern, ?2 limit.
constexpr const char* kSqliteScanText =
    QUOTEXA_SCAN_SELECT " WHERE search_text LIKE ?1 ESCAPE '\\'" QUOTEXA_SCAN_ORDER " LIMIT ?2";
// ?1 text pattern, ?2 phone pattern, ?3 limit.
constexpr const char* kSqliteScanTextOrPhone = QUOTEXA_SCAN_SELECT
    " WHERE search_text LIKE ?1 ESCAPE '\\' OR phone_digits LIKE ?2"
    " ESCAPE '\\'" QUOTEXA_SCAN_ORDER " LIMIT ?3";
#undef QUOTEXA_SCAN_SELECT
#undef QUOTEXA_SCAN_ORDER
constexpr int kRepriceSamples = 21;
constexpr int kSearchRounds = 3;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::string LocalDate(std::int64_t seconds, const char* format) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string Lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// ---------------------------------------------------------------- the history

// The store's clock: the real one, or while a history quote is saved through
// the store, that quote's time.
std::atomic<std::int64_t> frozenClock{0};

std::chrono::system_clock::time_point StoreClock() {
    const std::int64_t frozen = frozenClock.load();
    if (frozen == 0) return std::chrono::system_clock::now();
    return std::chrono::system_clock::time_point(std::chrono::seconds(frozen));
}

// 09:00 of the history's first day, local time: well before today, so that
// the saves measured (today's) never meet a history number.
std::tm HistoryStart() {
    const std::time_t now = std::time(nullptr);
    std::tm start{};
    localtime_r(&now, &start);
    start.tm_mday -= kHistoryQuotes / kQuotesPerDay + 60;
    start.tm_hour = 9;
    start.tm_min = start.tm_sec = 0;
    start.tm_isdst = -1;
    std::mktime(&start);
    return start;
}

std::int64_t HistoryTime(int index) {
    static const std::tm start = HistoryStart();
    std::tm when = start;
    when.tm_mday += index / kQuotesPerDay;
    when.tm_min = (index % kQuotesPerDay) * kMinutesApart;
    when.tm_isdst = -1;
    return std::mktime(&when);
}

struct Product {
    const char* brand;
    const char* model;
    int price;
    const char* warranty;
};

// A few products of each category, in the grid's order (CategoryTable).
const std::array<std::vector<Product>, kCategoryCount> kProducts = {{
    {{"华硕", "TUF GAMING B760M-PLUS WIFI", 959, "三年"},
     {"微星", "PRO H610M-E DDR4", 549, "三年"},
     {"技嘉", "B650M AORUS ELITE AX", 1199, "三年"},
     {"华擎", "Z790 Pro RS", 1399, "三年"}},
    {{"英特尔", "酷睿 i5-14600KF 盒装", 1699, "三年"},
     {"英特尔", "酷睿 i5-12400F 盒装", 699, "三年"},
     {"AMD", "锐龙7 7800X3D 盒装", 2599, "三年"}},
    {{"三星", "990 EVO Plus 1TB NVMe固态", 599, "五年"},
     {"西部数据", "SN770 500GB", 299, "五年"},
     {"致态", "TiPlus7100 2TB", 899, "五年"}},
    {{"金士顿", "FURY Beast DDR5 6000 32G(16G×2)", 769, "终身"},
     {"芝奇", "Trident Z5 DDR5 6400 32G", 899, "终身"},
     {"威刚", "XPG D35 DDR4 3200 16G", 239, "终身"}},
    {{"七彩虹", "iGame GeForce RTX 4070 SUPER Ultra W OC 12G", 4799, "三年"},
     {"影驰", "RTX 4060 金属大师 8G", 2299, "三年"},
     {"蓝宝石", "RX 7800 XT 超白金 16G", 3899, "三年"}},
    {{"先锋", "DVR-XU01C 外置刻录机", 229, "一年"}, {"华硕", "SDRW-08D2S-U", 199, "一年"}},
    {{"酷冷至尊", "MasterBox TD500 Mesh V2", 429, "一年"},
     {"先马", "平头哥M2", 169, "一年"},
     {"联力", "包豪斯 O11 Vision", 799, "一年"}},
    {{"航嘉", "MVP K650 金牌全模组 650W", 469, "五年"},
     {"长城", "G7 金牌全模组 750W", 599, "五年"},
     {"海韵", "FOCUS GX-850", 899, "十年"}},
    {{"戴尔", "S2721DGF 27英寸 2K 165Hz", 1899, "三年"},
     {"AOC", "24G2 24英寸 144Hz", 899, "三年"},
     {"LG", "27GP850 27英寸 2K 180Hz", 2199, "三年"}},
    {{"罗技", "MK275 无线键鼠套装", 99, "一年"},
     {"雷柏", "X1800S 无线键鼠套装", 79, "一年"},
     {"达尔优", "EK87 机械键盘套装", 199, "一年"}},
    {{"利民", "PA120 SE 双塔风冷", 199, "三年"},
     {"九州风神", "AK620 数显版", 329, "三年"},
     {"瓦尔基里", "C360 一体水冷", 599, "三年"}},
    {{"漫步者", "R101V 2.1声道 多媒体音箱", 149, "一年"},
     {"惠威", "D1080MKII 蓝牙音箱", 399, "一年"}},
}};

constexpr std::array<const char*, 16> kSurnames = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄",
                                                   "周", "吴", "徐", "孙", "胡", "朱", "高", "林"};
constexpr std::array<const char*, 24> kGivenNames = {
    "建国", "秀英", "志强", "丽娟", "伟",   "芳",   "敏",   "静",   "磊",   "洋",   "晓东", "海燕",
    "春梅", "国华", "文杰", "子涵", "宇航", "佳怡", "俊杰", "雨桐", "浩然", "欣怡", "明轩", "梓萱"};

// History quote `index` as the counter typed it: twelve rows, a customer
// (one of 384 names), a phone (every tenth quote none) and totals as the
// window showed them.
SavedQuote HistoryQuote(int index) {
    std::minstd_rand draw(static_cast<std::uint32_t>(index) * 2654435761u + 1u);
    const auto pick = [&draw](std::size_t count) {
        return static_cast<std::size_t>(draw() % count);
    };
    SavedQuote quote;
    quote.customerName =
        std::string(kSurnames[pick(kSurnames.size())]) + kGivenNames[pick(kGivenNames.size())];
    if (index % 10 != 0) {
        std::string digits = "1" + std::to_string(3 + pick(7));
        for (int i = 0; i < 9; ++i) digits += static_cast<char>('0' + pick(10));
        quote.phone = index % 3 == 0
                          ? digits.substr(0, 3) + " " + digits.substr(3, 4) + " " + digits.substr(7)
                          : digits;
    }
    if (index % 7 == 0) quote.note = "装机，含上门安装";
    quote.platform = kPlatform;
    double channel = 0;
    double retail = 0;
    for (std::size_t row = 0; row < kCategoryCount; ++row) {
        const Product& product = kProducts[row][pick(kProducts[row].size())];
        const int quantity = row == 8 && pick(5) == 0 ? 2 : 1;
        const int retailPrice = product.price + product.price / 10 + 10;
        quote.rows.push_back({std::string(CategoryTable[row].sortCode), product.brand,
                              product.model, std::to_string(product.price), product.warranty,
                              std::to_string(quantity), std::to_string(retailPrice)});
        channel += quantity * product.price;
        retail += quantity * retailPrice;
    }
    quote.channelTotal = NumberToText(channel);
    quote.retailTotal = NumberToText(retail);
    quote.channelCapitals = AmountInCapitals(channel);
    quote.retailCapitals = AmountInCapitals(retail);
    return quote;
}

// The quote stamped as the store's Save stamps a new quote saved at `when`
// (validity: the same day) under sequence `sequence` of its day.
SavedQuote Stamped(SavedQuote quote, std::int64_t when, int sequence) {
    quote.number = FormatQuoteNumber({kCounter, LocalDate(when, "%Y%m%d"), sequence});
    quote.revision = 0;
    quote.savedAt = when;
    quote.counterId = kCounter;
    quote.status = QuoteStatus::Draft;
    quote.validUntil = LocalDate(when, "%Y-%m-%d");
    return quote;
}

SavedQuote StampedHistoryQuote(int index) {
    return Stamped(HistoryQuote(index), HistoryTime(index), index % kQuotesPerDay + 1);
}

// ---------------------------------------------------------------- the stores

// A quote store under measurement, with its floor: the statements its Save,
// Open and Search run, sent through the database's client library alone on
// a connection of the floor's own to the same store.
class StoreBench {
public:
    virtual ~StoreBench() = default;
    virtual std::string Name() const = 0;
    QuoteStore& Store() { return *store_; }

    // The statements of one Save of `quote` (stamped, without a number)
    // under a new number, in one transaction. False when one failed.
    virtual bool FloorSave(const SavedQuote& quote) = 0;
    // The statements of Open(number, kLatestRevision): the rows read, 0 on
    // a failure.
    virtual std::size_t FloorOpen(const std::string& number) = 0;
    // The lines of Search(typed, kHistoryLines) found by one LIKE scan on
    // the server: the lines read.
    virtual std::optional<std::size_t> FloorSearch(const std::string& typed) = 0;
    // Readies the floors for the quote the save samples save (stamped,
    // without a number), the numbers opened and the texts typed: what a
    // floor sends is made before any sample is timed.
    virtual void PrepareFloors(const SavedQuote& saved, const std::vector<std::string>& numbers,
                               const std::vector<std::string>& typed) = 0;
    // History quotes [from, to) straight into the store's tables in one
    // transaction, as Save would have stored each at its time.
    virtual bool InsertHistory(int from, int to) = 0;
    virtual std::optional<long long> QuoteCount() = 0;

protected:
    std::unique_ptr<QuoteStore> store_;
};

// The store's settings with the clock that lets a history quote be saved at
// its own time.
QuoteStoreSettings BenchSettings() {
    QuoteStoreSettings settings;
    settings.counterId = kCounter;
    settings.validDays = 0;
    settings.clock = StoreClock;
    return settings;
}

class SqliteStoreBench final : public StoreBench {
public:
    SqliteStoreBench() {
        char pattern[] = "/tmp/quotexa-quotes-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        folder_ = pattern;
        QuoteStoreSettings settings = BenchSettings();
        settings.kind = QuoteStoreKind::Sqlite;
        settings.sqliteFile = folder_ / "quotes-BENCH.sqlite";
        file_ = settings.sqliteFile;
        OpenedQuoteStore opened = OpenQuoteStore(settings);
        store_ = std::move(opened.store);
    }

    ~SqliteStoreBench() override {
        for (auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
        if (database_ != nullptr) sqlite3_close_v2(database_);
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string Name() const override { return "sqlite"; }

    bool FloorSave(const SavedQuote& quote) override {
        if (!Connected() || !Run("BEGIN IMMEDIATE")) return false;
        sqlite3_stmt* next = Prepared(sqlite_quotes::kFreeSequence);
        const std::string& day = saveDay_;
        BindText(next, 1, quote.counterId);
        BindText(next, 2, day);
        const bool found = sqlite3_step(next) == SQLITE_ROW;
        const int sequence = sqlite3_column_int(next, 0);
        sqlite3_reset(next);
        char number[64];
        std::snprintf(number, sizeof number, "QX-%s-%s-%04d", quote.counterId.c_str(), day.c_str(),
                      sequence);
        const QuoteSearchKeys keys{Lowered(number) + saveKeysTail_, savePhoneDigits_};
        if (!found || !Insert(quote, number, day, sequence, keys, true)) {
            Run("ROLLBACK");
            return false;
        }
        return Run("COMMIT");
    }

    std::size_t FloorOpen(const std::string& number) override {
        if (!Connected() || !Run("BEGIN")) return 0;
        sqlite3_stmt* quote = Prepared(sqlite_quotes::kSelectLatestQuote);
        BindText(quote, 1, number);
        std::size_t rows = 0;
        if (sqlite3_step(quote) == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(quote, 0);
            std::vector<std::string> texts;
            for (int column = 1; column < sqlite3_column_count(quote); ++column) {
                texts.push_back(Text(quote, column));
            }
            sqlite3_reset(quote);
            sqlite3_stmt* lines = Prepared(sqlite_quotes::kSelectRows);
            sqlite3_bind_int64(lines, 1, id);
            while (sqlite3_step(lines) == SQLITE_ROW) {
                for (int column = 0; column < 7; ++column) texts.push_back(Text(lines, column));
                ++rows;
            }
            sqlite3_reset(lines);
        }
        sqlite3_reset(quote);
        return Run("COMMIT") ? rows : 0;
    }

    std::optional<std::size_t> FloorSearch(const std::string& typed) override {
        const LikeScan scan = LikeScanFor(typed);
        if (!Connected() || !Run("BEGIN")) return std::nullopt;
        const auto limit = static_cast<sqlite3_int64>(kHistoryLines);
        sqlite3_stmt* find = nullptr;
        if (scan.everything) {
            find = Prepared(sqlite_quotes::kFindAll);
            sqlite3_bind_int64(find, 1, limit);
        } else if (scan.phone.empty()) {
            find = Prepared(kSqliteScanText);
            BindText(find, 1, scan.text);
            sqlite3_bind_int64(find, 2, limit);
        } else {
            find = Prepared(kSqliteScanTextOrPhone);
            BindText(find, 1, scan.text);
            BindText(find, 2, scan.phone);
            sqlite3_bind_int64(find, 3, limit);
        }
        std::size_t lines = 0;
        int step;
        std::array<std::string, 6> texts;
        while ((step = sqlite3_step(find)) == SQLITE_ROW) {
            for (int column = 0; column < 6; ++column) texts[column] = Text(find, column);
            ++lines;
        }
        sqlite3_reset(find);
        if (!Run("COMMIT") || step != SQLITE_DONE) return std::nullopt;
        return lines;
    }

    bool InsertHistory(int from, int to) override {
        if (!Connected() || !Run("BEGIN IMMEDIATE")) return false;
        for (int index = from; index < to; ++index) {
            const SavedQuote quote = StampedHistoryQuote(index);
            if (!Insert(quote, quote.number, LocalDate(quote.savedAt, "%Y%m%d"),
                        index % kQuotesPerDay + 1, SearchKeysOf(quote), false)) {
                Run("ROLLBACK");
                return false;
            }
        }
        // The write-ahead log back to its usual size, as after a day's saves.
        return Run("COMMIT") && Run("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    std::optional<long long> QuoteCount() override {
        if (!Connected()) return std::nullopt;
        sqlite3_stmt* count = Prepared("SELECT COUNT(*) FROM quote");
        std::optional<long long> quotes;
        if (sqlite3_step(count) == SQLITE_ROW) quotes = sqlite3_column_int64(count, 0);
        sqlite3_reset(count);
        return quotes;
    }

    // SQLite binds the values themselves; FloorSave puts the number in
    // front of the keys of the quote without one.
    void PrepareFloors(const SavedQuote& saved, const std::vector<std::string>&,
                       const std::vector<std::string>&) override {
        saveDay_ = LocalDate(saved.savedAt, "%Y%m%d");
        SavedQuote numberless = saved;
        numberless.number.clear();
        const QuoteSearchKeys keys = SearchKeysOf(numberless);
        saveKeysTail_ = keys.text;
        savePhoneDigits_ = keys.phoneDigits;
    }

private:
    // The floor's connection, made once the store has made its file; with
    // the settings the store gives its own (the file is in WAL mode already).
    bool Connected() {
        if (database_ != nullptr) return true;
        if (sqlite3_open_v2(file_.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            sqlite3_close_v2(database_);
            database_ = nullptr;
            return false;
        }
        sqlite3_busy_timeout(database_, 5000);
        return sqlite3_exec(database_, "PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    sqlite3_stmt* Prepared(const char* sql) {
        const auto found = prepared_.find(sql);
        if (found != prepared_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v3(database_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        prepared_.emplace(sql, statement);
        return statement;
    }

    bool Run(const char* sql) {
        sqlite3_stmt* statement = Prepared(sql);
        const int step = sqlite3_step(statement);
        sqlite3_reset(statement);
        return step == SQLITE_DONE || step == SQLITE_ROW;
    }

    static void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }

    static std::string Text(sqlite3_stmt* statement, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (text == nullptr) return {};
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }

    // The number claimed, the quote and its rows, as the store's Save
    // inserts a new quote; with the search generation Save takes, or at
    // generation 0 as the history that the index reads whole.
    bool Insert(const SavedQuote& quote, std::string_view number, std::string_view day,
                int sequence, const QuoteSearchKeys& keys, bool takeGeneration) {
        sqlite3_stmt* claim = Prepared(sqlite_quotes::kClaimNumber);
        BindText(claim, 1, number);
        BindText(claim, 2, quote.counterId);
        BindText(claim, 3, day);
        sqlite3_bind_int(claim, 4, sequence);
        const int claimed = sqlite3_step(claim);
        sqlite3_reset(claim);
        if (claimed != SQLITE_DONE) return false;

        sqlite3_int64 generation = 0;
        if (takeGeneration) {
            sqlite3_stmt* next = Prepared(sqlite_quotes::kNextSearchGeneration);
            const int step = sqlite3_step(next);
            generation = sqlite3_column_int64(next, 0);
            sqlite3_reset(next);
            if (step != SQLITE_ROW) return false;
        }
        sqlite3_stmt* insert = Prepared(sqlite_quotes::kInsertQuote);
        const std::string_view status = StatusName(quote.status);
        BindText(insert, 1, number);
        sqlite3_bind_int(insert, 2, quote.revision);
        sqlite3_bind_int64(insert, 3, quote.savedAt);
        BindText(insert, 4, quote.counterId);
        BindText(insert, 5, status);
        BindText(insert, 6, quote.validUntil);
        BindText(insert, 7, quote.customerName);
        BindText(insert, 8, quote.phone);
        BindText(insert, 9, quote.note);
        BindText(insert, 10, quote.platform);
        BindText(insert, 11, quote.channelTotal);
        BindText(insert, 12, quote.retailTotal);
        BindText(insert, 13, quote.channelCapitals);
        BindText(insert, 14, quote.retailCapitals);
        sqlite3_bind_int(insert, 15, quote.terms.taxBasisPoints);
        BindText(insert, 16, RoundingName(quote.terms.rounding));
        BindText(insert, 17, keys.text);
        BindText(insert, 18, keys.phoneDigits);
        sqlite3_bind_int64(insert, 19, generation);
        const int inserted = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (inserted != SQLITE_DONE) return false;

        const sqlite3_int64 id = sqlite3_last_insert_rowid(database_);
        sqlite3_stmt* row = Prepared(sqlite_quotes::kInsertRow);
        for (std::size_t position = 0; position < quote.rows.size(); ++position) {
            const SavedQuoteRow& line = quote.rows[position];
            sqlite3_bind_int64(row, 1, id);
            sqlite3_bind_int64(row, 2, static_cast<sqlite3_int64>(position));
            BindText(row, 3, line.category);
            BindText(row, 4, line.brand);
            BindText(row, 5, line.model);
            BindText(row, 6, line.channelPrice);
            BindText(row, 7, line.warranty);
            BindText(row, 8, line.quantity);
            BindText(row, 9, line.retailPrice);
            const int step = sqlite3_step(row);
            sqlite3_reset(row);
            if (step != SQLITE_DONE) return false;
        }
        return true;
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
    sqlite3* database_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> prepared_;
    std::string saveDay_;
    std::string saveKeysTail_;
    std::string savePhoneDigits_;
};

class MariaDbStoreBench final : public StoreBench {
public:
    explicit MariaDbStoreBench(const QuoteServerAddress& server) {
        QuoteStoreSettings settings = BenchSettings();
        settings.kind = QuoteStoreKind::MariaDb;
        settings.server = server;
        store_ = OpenQuoteStore(settings).store;
        // The statements' texts are made with the store's own builders, on
        // a connection of their own, before anything is timed.
        texts_ = OpenConnection(server.serverAddress, server.account, server.password,
                                server.database, server.port);
        connection_ = mysql_init(nullptr);
        mysql_options(connection_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        if (!texts_ ||
            mysql_real_connect(connection_, server.serverAddress.c_str(), server.account.c_str(),
                               server.password.c_str(), server.database.c_str(),
                               static_cast<unsigned int>(server.port), nullptr, 0) == nullptr ||
            !Run(mariadb_quotes::kSessionSetUp)) {
            std::fprintf(stderr, "cannot reach the quote store %s:%d/%s: %s\n",
                         server.serverAddress.c_str(), server.port, server.database.c_str(),
                         mysql_error(connection_));
            std::exit(1);
        }
    }

    ~MariaDbStoreBench() override {
        mysql_close(connection_);
        CloseConnection(texts_);
    }

    std::string Name() const override { return "mariadb"; }

    bool FloorSave(const SavedQuote& quote) override {
        if (!Run("START TRANSACTION") || !Run(saveSequence_)) return false;
        const auto sequence = static_cast<int>(mysql_insert_id(connection_));
        char number[64];
        std::snprintf(number, sizeof number, "QX-%s-%s-%04d", quote.counterId.c_str(),
                      saveDay_.c_str(), sequence);
        std::string claim = saveClaim_;
        ReplaceAll(claim, placeholderNumber_, number);
        ReplaceAll(claim, ", 0)", ", " + std::to_string(sequence) + ")");
        if (!Run(claim) || !Run(std::string(mariadb_quotes::kNextSearchGenerationStatement))) {
            Run("ROLLBACK");
            return false;
        }
        std::string insert = saveInsert_;
        ReplaceAll(insert, placeholderNumber_, number);
        ReplaceAll(insert, Lowered(placeholderNumber_), Lowered(number));
        ReplaceAll(insert, std::to_string(kPlaceholderGeneration),
                   std::to_string(mysql_insert_id(connection_)));
        bool saved = Run(insert);
        if (saved) {
            std::string rows = saveRows_;
            ReplaceAll(rows, std::to_string(kPlaceholderId),
                       std::to_string(mysql_insert_id(connection_)));
            saved = Run(rows);
        }
        if (!saved) {
            Run("ROLLBACK");
            return false;
        }
        return Run("COMMIT");
    }

    std::size_t FloorOpen(const std::string& number) override {
        const auto text = openTexts_.find(number);
        if (text == openTexts_.end() || !Run("START TRANSACTION READ ONLY")) return 0;
        const std::optional<std::size_t> lines = ReadAll(text->second);
        return Run("COMMIT") ? lines.value_or(0) : 0;
    }

    std::optional<std::size_t> FloorSearch(const std::string& typed) override {
        const auto text = searchTexts_.find(typed);
        if (text == searchTexts_.end() || !Run("START TRANSACTION READ ONLY")) return std::nullopt;
        const std::optional<std::size_t> lines = ReadAll(text->second);
        if (!Run("COMMIT")) return std::nullopt;
        return lines;
    }

    // The store's own builders make the texts. The save's have a number
    // (sequence 0, which no quote gets) and an id that each sample replaces
    // with its own.
    void PrepareFloors(const SavedQuote& saved, const std::vector<std::string>& numbers,
                       const std::vector<std::string>& typed) override {
        saveDay_ = LocalDate(saved.savedAt, "%Y%m%d");
        const QuoteNumberParts parts{saved.counterId, saveDay_, 0};
        placeholderNumber_ = FormatQuoteNumber(parts);
        SavedQuote numbered = saved;
        numbered.number = placeholderNumber_;
        saveSequence_ = mariadb_quotes::NextSequenceStatement(texts_, saved.counterId, saveDay_);
        saveClaim_ = mariadb_quotes::ClaimNumberStatement(texts_, placeholderNumber_, parts);
        saveInsert_ = mariadb_quotes::InsertQuoteStatement(texts_, numbered, SearchKeysOf(numbered),
                                                           kPlaceholderGeneration);
        saveRows_ = mariadb_quotes::InsertRowsStatement(texts_, kPlaceholderId, numbered);
        for (const std::string& number : numbers) {
            openTexts_[number] =
                mariadb_quotes::ReadQuoteStatement(texts_, number, kLatestRevision);
        }
        for (const std::string& text : typed) {
            searchTexts_[text] = ScanStatement(LikeScanFor(text));
        }
    }

    // In batches of multi-row inserts made of the store's own statements'
    // values, with the ids given here (the auto-increment would give the
    // same on a store that only this run writes) and each day's last
    // sequence as Save's NextSequence leaves it.
    bool InsertHistory(int from, int to) override {
        constexpr int kBatch = 250;
        const std::optional<long long> highest = Integer("SELECT COALESCE(MAX(id), 0) FROM quote");
        if (!highest || !Run("START TRANSACTION")) return false;
        long long id = *highest;
        for (int first = from; first < to; first += kBatch) {
            std::string numbers, quotes, rows, days;
            for (int index = first; index < std::min(to, first + kBatch); ++index) {
                const SavedQuote quote = StampedHistoryQuote(index);
                const int sequence = index % kQuotesPerDay + 1;
                const QuoteNumberParts parts{kCounter, LocalDate(quote.savedAt, "%Y%m%d"),
                                             sequence};
                ++id;
                const std::string claim =
                    mariadb_quotes::ClaimNumberStatement(texts_, quote.number, parts);
                const std::string insert =
                    mariadb_quotes::InsertQuoteStatement(texts_, quote, SearchKeysOf(quote), 0);
                const std::string lines = mariadb_quotes::InsertRowsStatement(texts_, id, quote);
                if (numbers.empty()) {
                    numbers = Head(claim) + " ";
                    quotes = Head(insert);
                    quotes.insert(quotes.find('(') + 1, "id, ");
                    quotes += " ";
                    rows = Head(lines) + " ";
                } else {
                    numbers += ", ";
                    quotes += ", ";
                    rows += ", ";
                }
                numbers += Values(claim);
                quotes += "(" + std::to_string(id) + ", " + Values(insert).substr(1);
                rows += Values(lines);
                if (sequence == kQuotesPerDay || index + 1 == to) {
                    days += std::string(days.empty() ? "" : ", ") + "('" + kCounter + "', '" +
                            parts.day + "', " + std::to_string(sequence) + ")";
                }
            }
            if (!Run(numbers) || !Run(quotes) || !Run(rows) ||
                (!days.empty() &&
                 !Run("INSERT INTO quote_sequence (counter_id, day, last_sequence) VALUES " + days +
                      " ON DUPLICATE KEY UPDATE last_sequence = GREATEST(last_sequence, "
                      "VALUES(last_sequence))"))) {
                std::fprintf(stderr, "filling the quote store: %s\n", mysql_error(connection_));
                Run("ROLLBACK");
                return false;
            }
        }
        return Run("COMMIT");
    }

    std::optional<long long> QuoteCount() override { return Integer("SELECT COUNT(*) FROM quote"); }

private:
    static constexpr long long kPlaceholderId = 987654321987;
    static constexpr long long kPlaceholderGeneration = 424242424242;

    // The scan's statement, its texts escaped on the connection.
    std::string ScanStatement(const LikeScan& scan) const {
        std::string statement =
            "SELECT number, revision, saved_at, customer_name, retail_total, status FROM quote";
        if (!scan.everything) {
            statement += " WHERE search_text LIKE '" + EscapeName(texts_, scan.text) + "'";
            if (!scan.phone.empty()) {
                statement += " OR phone_digits LIKE '" + EscapeName(texts_, scan.phone) + "'";
            }
        }
        return statement + " ORDER BY saved_at DESC, id DESC LIMIT " +
               std::to_string(kHistoryLines);
    }

    // An INSERT's text up to its values, and its values.
    static std::string Head(const std::string& insert) {
        return insert.substr(0, insert.find(" VALUES ") + 7);
    }
    static std::string Values(const std::string& insert) {
        return insert.substr(insert.find(" VALUES ") + 8);
    }

    bool Run(std::string_view statement) {
        return mysql_real_query(connection_, statement.data(),
                                static_cast<unsigned long>(statement.size())) == 0;
    }

    // Sends the statement, stores its result and reads every cell of every
    // line into a text, as the store reads them; the lines read.
    std::optional<std::size_t> ReadAll(const std::string& statement) {
        if (!Run(statement)) return std::nullopt;
        MYSQL_RES* result = mysql_store_result(connection_);
        if (result == nullptr) return std::nullopt;
        const unsigned int columns = mysql_num_fields(result);
        std::vector<std::string> texts(columns);
        std::size_t lines = 0;
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            const unsigned long* lengths = mysql_fetch_lengths(result);
            for (unsigned int i = 0; i < columns; ++i) {
                texts[i].assign(row[i] == nullptr ? "" : row[i], lengths[i]);
            }
            ++lines;
        }
        mysql_free_result(result);
        return lines;
    }

    std::optional<long long> Integer(const char* statement) {
        if (!Run(statement)) return std::nullopt;
        MYSQL_RES* result = mysql_store_result(connection_);
        if (result == nullptr) return std::nullopt;
        std::optional<long long> value;
        if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] != nullptr) {
            value = std::atoll(row[0]);
        }
        mysql_free_result(result);
        return value;
    }

    DbConnection texts_;
    MYSQL* connection_ = nullptr;
    std::unordered_map<std::string, std::string> openTexts_;
    std::unordered_map<std::string, std::string> searchTexts_;
    std::string saveDay_;
    std::string placeholderNumber_;
    std::string saveSequence_;
    std::string saveClaim_;
    std::string saveInsert_;
    std::string saveRows_;
};

// Fills the store with the history: the first quote through the store's own
// Save at its time, which must come back exactly as StampedHistoryQuote
// makes it; the rest straight into the tables in one transaction (a Save per
// quote, each its own synced transaction, would take minutes), then a few
// opened and searched through the store to see them as Save would have left
// them. Exits when the store is not empty or anything differs.
void FillHistory(StoreBench& bench) {
    const Clock::time_point start = Clock::now();
    const std::optional<long long> before = bench.QuoteCount();
    if (before.value_or(0) != 0) {
        std::fprintf(stderr, "the %s quote store already holds %lld quotes: give it an empty one\n",
                     bench.Name().c_str(), *before);
        std::exit(1);
    }
    frozenClock = HistoryTime(0);
    const QuoteResult<SavedQuote> first = bench.Store().Save(HistoryQuote(0));
    frozenClock = 0;
    if (!first.ok() || first.value != StampedHistoryQuote(0)) {
        std::fprintf(stderr,
                     "%s: the store did not save the history's first quote as expected: %s\n",
                     bench.Name().c_str(), first.error.message.c_str());
        std::exit(1);
    }
    if (!bench.InsertHistory(1, kHistoryQuotes) ||
        bench.QuoteCount().value_or(0) != kHistoryQuotes) {
        std::fprintf(stderr, "%s: filling the history failed\n", bench.Name().c_str());
        std::exit(1);
    }
    const Clock::time_point filled = Clock::now();
    double firstSearch = 0;
    for (const int index : {1, kQuotesPerDay, kTypedQuote, kHistoryQuotes - 1}) {
        const SavedQuote expected = StampedHistoryQuote(index);
        const QuoteResult<SavedQuote> opened = bench.Store().Open(expected.number, kLatestRevision);
        const Clock::time_point searched = Clock::now();
        const QuoteResult<std::vector<QuoteSummary>> found =
            bench.Store().Search(expected.number, kHistoryLines);
        // The first typed search reads every quote's keys into the index.
        if (firstSearch == 0) firstSearch = Seconds(Clock::now() - searched);
        if (!opened.ok() || opened.value != expected || !found.ok() || found.value.size() != 1 ||
            found.value.front().number != expected.number) {
            std::fprintf(stderr, "%s: history quote %d does not read back as saved\n",
                         bench.Name().c_str(), index);
            std::exit(1);
        }
    }
    std::fprintf(stderr, "%s: %d quotes stored in %.1f s; the first search read them in %.0f ms\n",
                 bench.Name().c_str(), kHistoryQuotes, Seconds(filled - start), 1000 * firstSearch);
}

// ---------------------------------------------------------------- figures

// The quote every save sample saves anew, stamped as Save stamps it now.
SavedQuote SavedQuoteNow() {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    SavedQuote quote = Stamped(HistoryQuote(12345), now, 0);
    quote.number.clear();
    return quote;
}

// The numbers opened: history quotes spread over the whole history.
std::vector<std::string> OpenedNumbers() {
    std::vector<std::string> numbers;
    for (int k = 0; k < 2 * kOpenSamples; ++k) {
        numbers.push_back(StampedHistoryQuote((k * 7919 + 17) % kHistoryQuotes).number);
    }
    return numbers;
}

// Each text the history searches for as the counter types: every prefix of
// a number's date and sequence, a customer's name (a character a keystroke,
// as the input method commits it), a phone and a model word.
std::vector<std::string> Keystrokes() {
    const SavedQuote typed = StampedHistoryQuote(kTypedQuote);
    std::string phone;
    for (const char c : typed.phone) {
        if (c >= '0' && c <= '9') phone += c;
    }
    std::vector<std::string> keystrokes;
    for (const std::string& word : {typed.number.substr(typed.number.size() - 13),
                                    typed.customerName, phone, std::string("B760M")}) {
        for (std::size_t end = 1; end <= word.size(); ++end) {
            const bool endsCharacter =
                end == word.size() || (static_cast<unsigned char>(word[end]) & 0xc0) != 0x80;
            if (endsCharacter) keystrokes.push_back(word.substr(0, end));
        }
    }
    return keystrokes;
}

// Runs the floor and the measured call in the order of the sample (floor
// first on even samples); the measured call's time, the floor's in floor_ms.
template <typename Floor, typename Measured>
double Paired(benchmark::State& state, int sample, Floor floor, Measured measured) {
    double floorSeconds = 0;
    double seconds = 0;
    const auto timed = [](auto& call, double& into) {
        const Clock::time_point start = Clock::now();
        call();
        into = Seconds(Clock::now() - start);
    };
    if (sample % 2 == 0) {
        timed(floor, floorSeconds);
        timed(measured, seconds);
    } else {
        timed(measured, seconds);
        timed(floor, floorSeconds);
    }
    state.counters["floor_ms"] = 1000.0 * floorSeconds;
    return seconds;
}

void RegisterStoreBenchmarks(StoreBench& bench, const SavedQuote& saved,
                             const std::vector<std::string>& numbers,
                             const std::vector<std::string>& keystrokes) {
    const std::string name = bench.Name();
    StoreBench* store = &bench;

    benchmark::RegisterBenchmark(
        ("quotes/search/" + std::to_string(kHistoryQuotes) + "/" + name).c_str(),
        [store, keystrokes](benchmark::State& state) {
            static std::unordered_map<StoreBench*, int> next;
            for (auto _ : state) {
                const int sample = next[store]++;
                const std::size_t keystroke = static_cast<std::size_t>(sample) % keystrokes.size();
                const std::string& typed = keystrokes[keystroke];
                std::optional<std::size_t> floorLines;
                QuoteResult<std::vector<QuoteSummary>> found;
                const int round = sample / static_cast<int>(keystrokes.size());
                state.SetIterationTime(Paired(
                    state, static_cast<int>(keystroke) + round,
                    [&] { floorLines = store->FloorSearch(typed); },
                    [&] { found = store->Store().Search(typed, kHistoryLines); }));
                state.counters["keystroke"] = static_cast<double>(keystroke);
                state.counters["found"] = static_cast<double>(found.value.size());
                if (!found.ok() || !floorLines || *floorLines != found.value.size()) {
                    state.SkipWithError("the search and its floor found different lines");
                }
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kSearchRounds * static_cast<int>(keystrokes.size()))
        ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(
        ("quotes/save/" + name).c_str(),
        [store, saved](benchmark::State& state) {
            static std::unordered_map<StoreBench*, int> next;
            for (auto _ : state) {
                bool floorSaved = false;
                QuoteResult<SavedQuote> result;
                state.SetIterationTime(Paired(
                    state, next[store]++, [&] { floorSaved = store->FloorSave(saved); },
                    [&] { result = store->Store().Save(saved); }));
                if (!floorSaved || !result.ok() || result.value.number.empty()) {
                    state.SkipWithError("a save or its floor failed");
                }
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kSaveSamples)
        ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(
        ("quotes/open/" + name).c_str(),
        [store, numbers](benchmark::State& state) {
            static std::unordered_map<StoreBench*, int> next;
            for (auto _ : state) {
                // Two quotes of the history, neither opened before: the
                // floor and the store never find the other's quote cached.
                const int sample = next[store]++;
                const std::string& first = numbers[(2 * sample) % numbers.size()];
                const std::string& second = numbers[(2 * sample + 1) % numbers.size()];
                std::size_t floorRows = 0;
                QuoteResult<SavedQuote> opened;
                state.SetIterationTime(Paired(
                    state, sample,
                    [&] { floorRows = store->FloorOpen(sample % 2 == 0 ? first : second); },
                    [&] {
                        opened =
                            store->Store().Open(sample % 2 == 0 ? second : first, kLatestRevision);
                    }));
                if (!opened.ok() || opened.value.rows.size() != kCategoryCount ||
                    floorRows != kCategoryCount) {
                    state.SkipWithError("an open or its floor read a wrong quote");
                }
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kOpenSamples)
        ->Unit(benchmark::kMillisecond);
}

// ---------------------------------------------------------------- re-pricing

// A twelve-row quote of the catalogue's own products (each category's first,
// motherboards and CPUs of kPlatform), its channel prices 20 above today's:
// every row is found and every row changed.
std::optional<SavedQuote> CatalogueQuote(const BenchServers& servers) {
    DbConnection connection = OpenConnection(servers.catalogueHost, servers.account,
                                             servers.password, "zov_k", servers.cataloguePort);
    SavedQuote quote;
    quote.customerName = "王建国";
    quote.platform = kPlatform;
    for (const CategoryInfo& info : CategoryTable) {
        std::string statement = "select brand, model, jg, repair from zov_access_b where sort='" +
                                std::string(info.sortCode) + "'";
        if (info.productFilter != ProductFilter::Brand) {
            statement +=
                " and Platform_ID in (select Platform_ID from zov_platform_b where "
                "Platform='" +
                std::string(kPlatform) + "')";
        }
        statement += " order by id limit 1";
        static constexpr std::array<std::string_view, 4> kColumns = {"brand", "model", "jg",
                                                                     "repair"};
        if (!ExecuteStatement(connection, statement)) return std::nullopt;
        DbResult result = StoreResult(connection);
        MoveFirst(result);
        const std::vector<std::vector<std::string>> lines = ReadRemainingRows(result, kColumns);
        if (lines.size() != 1) return std::nullopt;
        const double price = TextToNumber(lines[0][2]);
        quote.rows.push_back({std::string(info.sortCode), lines[0][0], lines[0][1],
                              NumberToText(price + 20), lines[0][3], "1",
                              NumberToText(price + 120)});
    }
    return quote;
}

void RegisterRepriceBenchmark(const BenchServers& servers, const SavedQuote& quote) {
    DbConnection connection = OpenConnection(servers.catalogueHost, servers.account,
                                             servers.password, "zov_k", servers.cataloguePort);
    const std::string statement = RepriceStatement(quote, connection);
    benchmark::RegisterBenchmark(
        "quotes/reprice",
        [servers, quote, statement](benchmark::State& state) {
            static int next = 0;
            const std::vector<std::string_view> columns(kRepriceColumns.begin(),
                                                        kRepriceColumns.end());
            for (auto _ : state) {
                std::uint64_t floorRows = 0;
                Repricing repricing;
                std::size_t found = 0;
                state.SetIterationTime(Paired(
                    state, next++, [&] { floorRows = FloorQuery(servers, statement, columns); },
                    [&] {
                        DbConnection catalogue =
                            OpenConnection(servers.catalogueHost, servers.account, servers.password,
                                           "zov_k", servers.cataloguePort);
                        ExecuteStatement(catalogue, RepriceStatement(quote, catalogue));
                        DbResult result = StoreResult(catalogue);
                        MoveFirst(result);
                        std::vector<CatalogueProduct> products;
                        for (std::vector<std::string>& line :
                             ReadRemainingRows(result, kRepriceColumns)) {
                            products.push_back({std::move(line[0]), std::move(line[1]),
                                                std::move(line[2]), std::move(line[3]),
                                                std::move(line[4])});
                        }
                        found = products.size();
                        repricing = CompareWithCatalogue(quote, products);
                        benchmark::DoNotOptimize(ApplyRepricing(quote, repricing));
                    }));
                bool allFound = repricing.rows.size() == quote.rows.size();
                for (const RepricedRow& row : repricing.rows) allFound = allFound && !row.withdrawn;
                if (!allFound || !repricing.anyChange || floorRows != found) {
                    state.SkipWithError("re-pricing or its floor read the catalogue wrong");
                }
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRepriceSamples)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace quotexa::bench

int main(int argc, char* argv[]) {
    using namespace quotexa;
    using namespace quotexa::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const std::optional<std::string> host = Variable("CATALOGUE_HOST");
    const std::optional<std::string> port = Variable("CATALOGUE_PORT");
    std::vector<std::unique_ptr<StoreBench>> stores;
    stores.push_back(std::make_unique<SqliteStoreBench>());
    const std::optional<std::string> database = Variable("QUOTE_STORE_DATABASE");
    const std::optional<std::string> account = Variable("QUOTE_STORE_ACCOUNT");
    const std::optional<std::string> password = Variable("QUOTE_STORE_PASSWORD");
    if (host && port && database && account && password) {
        stores.push_back(std::make_unique<MariaDbStoreBench>(
            QuoteServerAddress{*host, std::atoi(port->c_str()), *account, *password, *database}));
    } else {
        std::fprintf(stderr,
                     "no quote store server (CATALOGUE_HOST, CATALOGUE_PORT, "
                     "QUOTE_STORE_DATABASE, QUOTE_STORE_ACCOUNT, QUOTE_STORE_PASSWORD): "
                     "the mariadb figures are left out\n");
    }

    const SavedQuote saved = SavedQuoteNow();
    const std::vector<std::string> numbers = OpenedNumbers();
    const std::vector<std::string> keystrokes = Keystrokes();
    for (const std::unique_ptr<StoreBench>& store : stores) {
        FillHistory(*store);
        store->PrepareFloors(saved, numbers, keystrokes);
        // One untimed search of every keystroke: the figures are those of a
        // history already in use, not of its first read from the disk.
        for (const std::string& typed : keystrokes) store->Store().Search(typed, kHistoryLines);
        RegisterStoreBenchmarks(*store, saved, numbers, keystrokes);
    }

    const std::optional<std::string> catalogueAccount = Variable("CATALOGUE_ACCOUNT");
    const std::optional<std::string> cataloguePassword = Variable("CATALOGUE_PASSWORD");
    if (host && port && catalogueAccount && cataloguePassword) {
        const BenchServers servers{*host, std::atoi(port->c_str()), *catalogueAccount,
                                   *cataloguePassword, ""};
        const std::optional<SavedQuote> quote = CatalogueQuote(servers);
        if (!quote) {
            std::fprintf(stderr, "the catalogue lacks a product of some category\n");
            return 1;
        }
        RegisterRepriceBenchmark(servers, *quote);
    } else {
        std::fprintf(stderr, "no catalogue server: quotes/reprice is left out\n");
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
