// Re-pricing's statement against the real catalogue: the models of every
// category found in one statement, motherboards and CPUs only on the quote's
// platform, names with quotes and backslashes found as themselves.
#include <gtest/gtest.h>

#include "db/catalogue_test_server.h"
#include "quotes/repricing.h"

namespace quotexa {
namespace {

using test_support::CatalogueServerTest;

// Each call to Reprice opens a new connection to the test catalogue server that this fixture
// provides.
class RepriceAgainstTheCatalogue : public CatalogueServerTest {
protected:
    // Runs the whole round trip. It builds the statement from the quote and runs it on the
    // catalogue. It reads every result row as one CatalogueProduct, then hands the quote and those
    // products to CompareWithCatalogue. EXPECT is used rather than ASSERT because the method
    // returns a value. The statement is streamed into the failure message so a bad statement can
    // be read.
    Repricing Reprice(const SavedQuote& quote) {
        DbConnection connection = test_support::OpenTestCatalogue(server());
        EXPECT_TRUE(connection);
        const std::string statement = RepriceStatement(quote, connection);
        EXPECT_TRUE(ExecuteStatement(connection, statement)) << statement;
        DbResult result = StoreResult(connection);
        MoveFirst(result);
        std::vector<CatalogueProduct> found;
        for (const std::vector<std::string>& line : ReadRemainingRows(result, kRepriceColumns)) {
            // The five columns are copied in the order the statement returns them;
            // ReadRemainingRows is told the count through kRepriceColumns.
            found.push_back({line[0], line[1], line[2], line[3], line[4]});
        }
        return CompareWithCatalogue(quote, found);
    }
};

TEST_F(RepriceAgainstTheCatalogue, FindsEachRowsModelOnTheQuotesPlatform) {
    SavedQuote quote;
    quote.platform = "Intel LGA1700";
    // The O'Neil and K\Disk rows check that a quote mark and a backslash in a name still match the
    // catalogue. The RTX row matches no model. The second board matches a model only on another
    // platform.
    quote.rows = {
        {"zb", "华硕", "PRIME B760M-A D4", "929.00", "三年", "1", "999"},
        {"cpu", "英特尔", "酷睿 i5-13400 盒装", "1299.00", "三年", "1", "1399"},
        {"nc", "O'Neil", "O'Neil DDR4 3200 8G", "139", "一年包换", "2", "169"},
        {"yp", "K\\Disk", "K\\Disk 512G", "199.00", "两年", "1", "239"},
        {"xk", "七彩虹", "RTX 9090 不存在", "9999", "三年", "1", "10999"},
        // Sold on the AM5 platform only: not on this quote's.
        {"zb", "华硕", "TUF GAMING B650M-PLUS", "1099.00", "三年", "1", "1199"},
    };
    const Repricing repricing = Reprice(quote);
    ASSERT_EQ(repricing.rows.size(), quote.rows.size());

    // Each entry holds the withdrawn flag, new price, new warranty and profit change. Withdrawn
    // rows carry an empty price and warranty and a change of "0".
    const std::vector<std::tuple<bool, std::string, std::string, std::string>> expected = {
        {false, "899.00", "三年", "30"},
        {false, "1299.00", "三年", "0"},
        {false, "129.00", "一年包换", "20"},
        {false, "199.00", "一年", "0"},
        {true, "", "", "0"},
        {true, "", "", "0"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [withdrawn, price, warranty, profit] = expected[i];
        EXPECT_EQ(repricing.rows[i].withdrawn, withdrawn) << i;
        EXPECT_EQ(repricing.rows[i].newChannelPrice, price) << i;
        EXPECT_EQ(repricing.rows[i].newWarranty, warranty) << i;
        EXPECT_EQ(repricing.rows[i].profitChange, profit) << i;
    }
    // The total is the sum of the row changes: 30 + 0 + 20 + 0 + 0 + 0 = 50. The 20 is 139 minus
    // 129, times the quantity 2.
    EXPECT_EQ(repricing.profitChange, "50");
}

// A platform found under two entries must match the products listed under either one, so neither
// row is withdrawn and nothing changes.
TEST_F(RepriceAgainstTheCatalogue, APlatformNamedTwiceGivesTheProductsOfBoth) {
    SavedQuote quote;
    quote.platform = "双平台";
    quote.rows = {{"cpu", "AMD", "双平台处理器", "399.00", "一年", "1", "459"},
                  {"zb", "华擎", "B450M-HDV 双平台主板", "499.00", "一年", "1", "559"}};
    const Repricing repricing = Reprice(quote);
    ASSERT_EQ(repricing.rows.size(), 2u);
    EXPECT_FALSE(repricing.rows[0].withdrawn);
    EXPECT_FALSE(repricing.rows[1].withdrawn);
    EXPECT_FALSE(repricing.anyChange);
}

}  // namespace
}  // namespace quotexa
