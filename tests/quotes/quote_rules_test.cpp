// The quote store's pure rules: numbers, counter ids, the settings read from
// the environment, and re-pricing's comparison and statement.
#include <gtest/gtest.h>

#include <map>

#include "quotes/quote_store_settings.h"
#include "quotes/repricing.h"
#include "quotes/saved_quote.h"

namespace quotexa {
namespace {

TEST(QuoteNumbers, ReadBackWhatTheyWriteAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<QuoteNumberParts> parts;
    };
    const std::vector<Case> cases = {
        {"QX-T1-20260101-0001", QuoteNumberParts{"T1", "20260101", 1}},
        {"QX-COUNTER7-20261231-9999", QuoteNumberParts{"COUNTER7", "20261231", 9999}},
        {"QX-A-20260101-12345", QuoteNumberParts{"A", "20260101", 12345}},
        {"QX-T1-20260101-001", std::nullopt},    // fewer than four digits
        {"QX-T1-20260101-00012", std::nullopt},  // a leading zero too many
        {"QX-T1-20260101-0000", std::nullopt},
        {"QX-t1-20260101-0001", std::nullopt},
        {"QX-T-1-20260101-0001", std::nullopt},
        {"QX-T1-2026011-0001", std::nullopt},
        {"QX--20260101-0001", std::nullopt},
        {"QX202601011230", std::nullopt},  // the sheet's number before saved quotes
        {"QX-T1-20260101-0001-R1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(ParseQuoteNumber(item.text), item.parts) << item.text;
        if (item.parts) {
            EXPECT_EQ(FormatQuoteNumber(*item.parts), item.text);
        }
    }
    EXPECT_EQ(DisplayNumber("QX-T1-20260101-0001", 0), "QX-T1-20260101-0001");
    EXPECT_EQ(DisplayNumber("QX-T1-20260101-0001", 2), "QX-T1-20260101-0001-R2");
}

TEST(CounterIds, AreLettersAndDigitsFromTheHostName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"counter-3.shop.example.cn", "COUNTER3"},
        {"收银台1", "1"},
        {"---", std::string(kFallbackCounterId)},
        {"", std::string(kFallbackCounterId)},
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOP"},
        {".hidden", std::string(kFallbackCounterId)},
    };
    for (const auto& [host, id] : cases) EXPECT_EQ(CounterIdFromHostName(host), id) << host;
}

TEST(QuoteStoreSettings, AreReadFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> variables;
        StoreProblem problem;
        QuoteStoreKind kind;
        std::string where;  // the SQLite file, or server:port/database of the account
        std::string counterId;
        int validDays;
    };
    const std::map<std::string, std::string> home = {{"HOME", "/home/li"}};
    auto with = [&](std::map<std::string, std::string> more) {
        more.insert(home.begin(), home.end());
        return more;
    };
    const std::vector<Case> cases = {
        {home, StoreProblem::None, QuoteStoreKind::Sqlite,
         "/home/li/.local/share/quotexa/quotes-DESK2.sqlite", "DESK2", 0},
        {with({{"XDG_DATA_HOME", "/data"}, {"QUOTEXA_COUNTER_ID", "front-1"}}), StoreProblem::None,
         QuoteStoreKind::Sqlite, "/data/quotexa/quotes-FRONT1.sqlite", "FRONT1", 0},
        {with({{"XDG_DATA_HOME", "relative"}}), StoreProblem::None, QuoteStoreKind::Sqlite,
         "/home/li/.local/share/quotexa/quotes-DESK2.sqlite", "DESK2", 0},
        {with({{"QUOTEXA_QUOTE_STORE", "sqlite:/srv/q.sqlite"}, {"QUOTEXA_QUOTE_VALID_DAYS", "7"}}),
         StoreProblem::None, QuoteStoreKind::Sqlite, "/srv/q.sqlite", "DESK2", 7},
        {with({{"QUOTEXA_QUOTE_STORE", "mariadb://shop:p%40ss%2Fw@db.shop:3307/quotes"}}),
         StoreProblem::None, QuoteStoreKind::MariaDb, "shop p@ss/w db.shop:3307/quotes", "DESK2",
         0},
        {with({{"QUOTEXA_QUOTE_STORE", "mariadb://shop:pw@a:3306,b:3307/quotes"}}),
         StoreProblem::None, QuoteStoreKind::MariaDb, "shop pw a:3306,b:3307:0/quotes", "DESK2", 0},
        {with({{"QUOTEXA_QUOTE_STORE", "mariadb://shop:pw@db.shop/quotes"}}), StoreProblem::None,
         QuoteStoreKind::MariaDb, "shop pw db.shop:0/quotes", "DESK2", 0},
        {with({{"QUOTEXA_QUOTE_STORE", "mariadb://db.shop/quotes"}}),
         StoreProblem::BadSetting,
         {},
         "",
         "",
         0},
        {with({{"QUOTEXA_QUOTE_STORE", "mariadb://shop:pw@db.shop:3306"}}),
         StoreProblem::BadSetting,
         {},
         "",
         "",
         0},
        {with({{"QUOTEXA_QUOTE_STORE", "mariadb://shop:p%4@db.shop/q"}}),
         StoreProblem::BadSetting,
         {},
         "",
         "",
         0},
        {with({{"QUOTEXA_QUOTE_STORE", "mariadb://shop:pw@db.shop:99999/q"}}),
         StoreProblem::BadSetting,
         {},
         "",
         "",
         0},
        {with({{"QUOTEXA_QUOTE_STORE", "sqlite:relative.sqlite"}}),
         StoreProblem::BadSetting,
         {},
         "",
         "",
         0},
        {with({{"QUOTEXA_QUOTE_STORE", "postgres://x"}}), StoreProblem::BadSetting, {}, "", "", 0},
        {with({{"QUOTEXA_COUNTER_ID", "前台"}}), StoreProblem::BadSetting, {}, "", "", 0},
        {with({{"QUOTEXA_QUOTE_VALID_DAYS", "-1"}}), StoreProblem::BadSetting, {}, "", "", 0},
        {with({{"QUOTEXA_QUOTE_VALID_DAYS", "7 days"}}), StoreProblem::BadSetting, {}, "", "", 0},
        {{}, StoreProblem::BadSetting, {}, "", "", 0},  // no home folder at all
    };
    for (const Case& item : cases) {
        const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
            const auto found = item.variables.find(std::string(name));
            if (found == item.variables.end()) return std::nullopt;
            return found->second;
        };
        const QuoteResult<QuoteStoreSettings> read = QuoteStoreSettingsFrom(lookup, "desk2.lan");
        const std::string shown = testing::PrintToString(item.variables);
        EXPECT_EQ(read.error.problem, item.problem) << shown;
        if (item.problem != StoreProblem::None) {
            EXPECT_FALSE(read.error.message.empty()) << shown;
            continue;
        }
        const QuoteStoreSettings& settings = read.value;
        EXPECT_EQ(settings.kind, item.kind) << shown;
        const QuoteServerAddress& s = settings.server;
        const std::string where = settings.kind == QuoteStoreKind::Sqlite
                                      ? settings.sqliteFile.string()
                                      : s.account + " " + s.password + " " + s.serverAddress + ":" +
                                            std::to_string(s.port) + "/" + s.database;
        EXPECT_EQ(where, item.where) << shown;
        EXPECT_EQ(settings.counterId, item.counterId) << shown;
        EXPECT_EQ(settings.validDays, item.validDays) << shown;
    }
}

SavedQuote QuoteToReprice() {
    SavedQuote quote;
    quote.platform = "Intel LGA1700";
    quote.rows = {
        {"zb", "华硕", "PRIME B760M-A D4", "899.00", "三年", "2", "999"},
        {"cpu", "", "i5-13400F", "1199.00", "三年", "1", "1299"},
        {"nc", "金士顿", "FURY 16G", "259", "终身", "2", "299"},
        {"xk", "七彩虹", "旧显卡", "1999", "三年", "1", "2199"},
        {"yx", "", "", "", "", "", ""},  // an empty row is not looked up
    };
    return quote;
}

TEST(Repricing, ShowsEachRowsMoveAndWhatTheProfitGains) {
    const SavedQuote quote = QuoteToReprice();
    const std::vector<CatalogueProduct> found = {
        {"zb", "华硕", "PRIME B760M-A D4", "869.00", "三年"},
        {"zb", "其他", "PRIME B760M-A D4", "799.00", "一年"},  // another brand's is not this one
        {"cpu", "英特尔", "i5-13400F", "1199.00", "两年"},
        {"nc", "金士顿", "FURY 16G", "259.00", "终身"},  // the same price, written otherwise
    };
    const Repricing repricing = CompareWithCatalogue(quote, found);
    ASSERT_EQ(repricing.rows.size(), 4u);

    struct Expected {
        std::size_t row;
        bool withdrawn, changed;
        std::string newPrice, newWarranty, profitChange, shown;
    };
    const std::vector<Expected> expected = {
        {0, false, true, "869.00", "三年", "60", "899.00 → 869.00"},
        {1, false, true, "1199.00", "两年", "0", "三年 → 两年"},
        {2, false, false, "259.00", "终身", "0", ""},
        {3, true, true, "", "", "0", std::string(kWithdrawnText)},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const RepricedRow& row = repricing.rows[i];
        const Expected& want = expected[i];
        EXPECT_EQ(row.row, want.row);
        EXPECT_EQ(row.withdrawn, want.withdrawn) << i;
        EXPECT_EQ(row.changed, want.changed) << i;
        EXPECT_EQ(row.newChannelPrice, want.newPrice) << i;
        EXPECT_EQ(row.newWarranty, want.newWarranty) << i;
        EXPECT_EQ(row.profitChange, want.profitChange) << i;
        EXPECT_EQ(row.shown, want.shown) << i;
    }
    EXPECT_EQ(repricing.profitChange, "60");
    EXPECT_TRUE(repricing.anyChange);

    const SavedQuote applied = ApplyRepricing(quote, repricing);
    EXPECT_EQ(applied.rows[0].channelPrice, "869.00");
    EXPECT_EQ(applied.rows[1].warranty, "两年");
    EXPECT_EQ(applied.rows[3], quote.rows[3]);  // withdrawn: left to the counter
    for (std::size_t i = 0; i < quote.rows.size(); ++i) {
        EXPECT_EQ(applied.rows[i].retailPrice, quote.rows[i].retailPrice);
    }
}

TEST(Repricing, AnUnmovedCatalogueChangesNothing) {
    SavedQuote quote = QuoteToReprice();
    quote.rows.resize(2);
    const std::vector<CatalogueProduct> found = {
        {"zb", "华硕", "PRIME B760M-A D4", "899", "三年"},
        {"cpu", "英特尔", "i5-13400F", "1199.00", "三年"},
    };
    const Repricing repricing = CompareWithCatalogue(quote, found);
    EXPECT_FALSE(repricing.anyChange);
    EXPECT_EQ(repricing.profitChange, "0");
    EXPECT_EQ(ApplyRepricing(quote, repricing).rows[0].channelPrice, "899");
}

TEST(Repricing, LooksUpEveryCategoryInOneStatement) {
    SavedQuote quote = QuoteToReprice();
    quote.rows.push_back({"xk", "影驰", "O'Neil 4060", "2399", "三年", "1", "2599"});
    quote.rows.push_back({"xk", "七彩虹", "旧显卡", "1999", "三年", "1", "2199"});  // once
    quote.rows.push_back({"??", "", "不明", "1", "", "1", "1"});  // no such category
    EXPECT_EQ(RepriceStatement(quote, DbConnection()),
              "select sort, brand, model, jg, repair from zov_access_b where "
              "(sort='zb' and model in ('PRIME B760M-A D4') and Platform_ID in (select "
              "Platform_ID from zov_platform_b where Platform='Intel LGA1700')) or "
              "(sort='cpu' and model in ('i5-13400F') and Platform_ID in (select Platform_ID "
              "from zov_platform_b where Platform='Intel LGA1700')) or "
              "(sort='nc' and model in ('FURY 16G')) or "
              "(sort='xk' and model in ('旧显卡','O\\'Neil 4060')) order by jg");
    EXPECT_EQ(RepriceStatement(SavedQuote{}, DbConnection()), "");
}

}  // namespace
}  // namespace quotexa
