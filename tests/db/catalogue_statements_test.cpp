// The catalogue's statements against the test catalogue, with every spliced
// name escaped on the worker's connection as the workers do it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/catalogue_test_server.h"
#include "db/database_commands.h"
#include "db/statements.h"
#include "model/category_table.h"

namespace quotexa {
namespace {

using CC = ComponentCategory;
using test_support::CatalogueServerTest;
using test_support::OpenTestCatalogue;
using test_support::ReadColumn;
using Models = std::vector<std::string>;

class CatalogueStatementsTest : public CatalogueServerTest {
protected:
    void SetUp() override {
        CatalogueServerTest::SetUp();
        // The base SetUp's ASSERT only leaves the base SetUp, so without this return a run with no
        // server would still try to connect.
        if (HasFatalFailure()) return;
        connection_ = OpenTestCatalogue(server());
        ASSERT_NE(connection_, nullptr);
    }

    // Both names are escaped on connection_ itself, because the escaping follows that connection's
    // quoting mode, as the last test shows when it switches the session to NO_BACKSLASH_ESCAPES.
    std::string ProductStatement(ComponentCategory category, std::string_view brand,
                                 std::string_view platform) {
        return ProductListStatement(category, EscapeName(connection_, brand),
                                    EscapeName(connection_, platform));
    }

    DbConnection connection_;
};

// Text without a quote or a backslash, Chinese text and the empty name included, comes back byte
// for byte; under the default mode a quote or a backslash gets a backslash in front, so "O'Neil"
// becomes O\'Neil.
TEST_F(CatalogueStatementsTest, OrdinaryNamesAreSplicedUnchanged) {
    const char* names[] = {
        "华硕", "七彩虹", "Intel LGA1700", "AMD AM5", "G.Skill 芝奇 (DDR5)", "双平台", "先马", ""};
    for (const char* name : names) {
        EXPECT_EQ(EscapeName(connection_, name), name);
    }
    EXPECT_EQ(EscapeName(connection_, "O'Neil"), "O\\'Neil");
    EXPECT_EQ(EscapeName(connection_, "K\\Disk"), "K\\\\Disk");
}

struct ProductCase {
    // The label streamed after each failed expectation, so a failure names its case.
    const char* what;
    ComponentCategory category;
    const char* brand;
    const char* platform;
    bool stored;    // whether the statement gives a result
    Models models;  // in the order listed
};

TEST_F(CatalogueStatementsTest, ProductStatementsListTheRightProductsByPrice) {
    const ProductCase cases[] = {
        {"a Chinese brand",
         CC::GraphicsCard,
         "七彩虹",
         "",
         true,
         {"战斧 GeForce RTX 3050 6G", "iGame GeForce RTX 4060 Ultra W OC 8G"}},
        {"a brand of several categories lists only this one",
         CC::OpticalDrive,
         "华硕",
         "",
         true,
         {"SDRW-08D2S-U 外置刻录机"}},
        {"a brand holding a quote",
         CC::Memory,
         "O'Neil",
         "",
         true,
         {"O'Neil DDR4 3200 8G", "O'Neil DDR5 5600 16G"}},
        {"a brand holding a backslash", CC::HardDisk, "K\\Disk", "", true, {"K\\Disk 512G"}},
        {"a name written as SQL finds nothing", CC::GraphicsCard, "x' or '1'='1", "", true, {}},
        {"nor with a comment", CC::Memory, "x' or 1=1 -- ", "", true, {}},
        {"the empty brand finds the products without brand",
         CC::GraphicsCard,
         "",
         "",
         true,
         {"无品牌亮机卡 GT 710 2G"}},
        {"an unknown brand", CC::Monitor, "三星", "", true, {}},
        {"motherboards of a brand on a platform",
         CC::Motherboard,
         "华硕",
         "Intel LGA1700",
         true,
         {"PRIME B760M-A D4", "TUF GAMING Z790-PLUS WIFI"}},
        {"the same brand on another platform",
         CC::Motherboard,
         "华硕",
         "AMD AM5",
         true,
         {"TUF GAMING B650M-PLUS"}},
        {"a platform name written as SQL",
         CC::Motherboard,
         "华硕",
         "x') or Platform_ID=(1) or ('1'='1",
         true,
         {}},
        {"two platforms of one name: the server rejects the statement",
         CC::Motherboard,
         "华擎",
         "双平台",
         false,
         {}},
        {"CPUs of a platform",
         CC::Cpu,
         "",
         "AMD AM5",
         true,
         {"锐龙5 7500F 散片", "锐龙7 7800X3D 盒装"}},
        {"CPUs of a platform without products", CC::Cpu, "", "无产品平台", true, {}},
        {"CPUs of an unknown platform", CC::Cpu, "", "Intel LGA2011", true, {}},
        {"CPUs of a platform name written as SQL", CC::Cpu, "", "x') or ('1'='1", true, {}},
        {"CPUs of two platforms of one name", CC::Cpu, "", "双平台", false, {}},
    };
    // Each case runs its statement twice: once to learn whether the server gives a result at all,
    // and once through ReadColumn to read the models.
    for (const ProductCase& c : cases) {
        const std::string statement = ProductStatement(c.category, c.brand, c.platform);
        ExecuteStatement(connection_, statement);
        DbResult result = StoreResult(connection_);
        // The rejected cases show up here only: StoreResult gives null where the server refused
        // the statement.
        EXPECT_EQ(result != nullptr, c.stored) << c.what;
        // The probe result is freed before ReadColumn runs the same statement again on the same
        // connection.
        FreeResult(result);
        // When the result is null, ReadColumn counts zero rows and returns an empty list, which is
        // why every case with stored false expects no models.
        EXPECT_EQ(ReadColumn(connection_, statement, "model"), c.models) << c.what;
    }
}

// Every brand as the brand list shows it, spliced back into its category's
// statement, finds its products: Chinese names, a quote and a backslash among them.
TEST_F(CatalogueStatementsTest, EveryListedBrandSplicedBackFindsItsProducts) {
    int brands = 0;
    for (ComponentCategory category : kAllCategories) {
        // Only categories filtered by brand have a brand list; the platform-filtered ones are
        // passed over.
        if (Info(category).productFilter != ProductFilter::Brand) continue;
        // The brands come back as plain text and go through EscapeName again inside
        // ProductStatement, so this checks the round trip from listed text back to a matching
        // name.
        const std::vector<std::string> listed =
            ReadColumn(connection_, BrandListStatement(category), "brand");
        // A brand-filtered category with no brands at all would make the inner loop check nothing,
        // so each one must list some.
        EXPECT_FALSE(listed.empty()) << Info(category).sortCode;
        for (const std::string& brand : listed) {
            ++brands;
            EXPECT_FALSE(
                ReadColumn(connection_, ProductStatement(category, brand, ""), "model").empty())
                << Info(category).sortCode << " " << brand;
        }
    }
    // The sum of listed brand rows over all brand-filtered categories; a brand dropped from a list
    // or added to one changes it even when every lookup still succeeds.
    EXPECT_EQ(brands, 23);
}

TEST_F(CatalogueStatementsTest, ListsComeInTheCataloguesOrder) {
    // The platform list repeats 双平台: these two rows of one name are what the rejected cases in the
    // product test depend on.
    EXPECT_EQ(ReadColumn(connection_, std::string(kPlatformListStatement), "Platform"),
              (Models{"Intel LGA1700", "AMD AM5", "AMD AM4", "Intel LGA1200", "双平台", "双平台",
                      "无产品平台"}));
    EXPECT_EQ(ReadColumn(connection_, BrandListStatement(CC::Memory), "brand"),
              (Models{"金士顿", "威刚", "O'Neil"}));
    // 技嘉 and 微星 share their place: they come in the order the server gives.
    Models motherboardBrands =
        ReadColumn(connection_, BrandListStatement(CC::Motherboard), "brand");
    // The size must be checked first, since front, back and the iterator arithmetic below need at
    // least two elements.
    ASSERT_EQ(motherboardBrands.size(), 4u);
    EXPECT_EQ(motherboardBrands.front(), "华硕");
    EXPECT_EQ(motherboardBrands.back(), "华擎");
    // Only the two tied brands in the middle are sorted. std::sort compares the UTF-8 bytes, so 微星
    // comes before 技嘉 in the expected pair, whatever order the server gave.
    std::sort(motherboardBrands.begin() + 1, motherboardBrands.end() - 1);
    EXPECT_EQ(Models(motherboardBrands.begin() + 1, motherboardBrands.end() - 1),
              (Models{"微星", "技嘉"}));
}

// The motherboard rows carry the flag columns that the notices are made from,
// CPU rows theirs: every value reaches the program as stored.
TEST_F(CatalogueStatementsTest, FlagColumnsArriveAsStored) {
    const std::string motherboards = ProductStatement(CC::Motherboard, "微星", "Intel LGA1700");
    // The values are compared exactly, letter case included, so any case folding on the way in
    // would fail here.
    EXPECT_EQ(ReadColumn(connection_, motherboards, "zbjx"), Models{"A"});
    EXPECT_EQ(ReadColumn(connection_, motherboards, "xkjk"), Models{"a"});
    const std::string cpus = ProductStatement(CC::Cpu, "", "Intel LGA1700");
    // The three CPU rows of LGA1700 arrive in the statement's order; the first row's empty value
    // arrives as empty text and is not skipped.
    EXPECT_EQ(ReadColumn(connection_, cpus, "cpujx"), (Models{"", "a", "a"}));
    EXPECT_EQ(ReadColumn(connection_, cpus, "tp"),
              (Models{"cpu_0001.jpg", "cpu_0002.jpg", "cpu_0003.jpg"}));
    EXPECT_EQ(ReadColumn(connection_, cpus, "repair"), (Models{"三年", "三年", "三年"}));
}

// Where the server quotes without backslashes, the client escapes a quote by
// doubling it, and the name still finds its rows.
TEST_F(CatalogueStatementsTest, EscapingFollowsTheServersQuotingMode) {
    // The mode is set for this session only, and EscapeName reads it from the connection, so the
    // escapes that follow double a quote instead of putting a backslash in front of it.
    ASSERT_TRUE(ExecuteStatement(connection_, "set session sql_mode='NO_BACKSLASH_ESCAPES'"));
    EXPECT_EQ(EscapeName(connection_, "O'Neil"), "O''Neil");
    EXPECT_EQ(ReadColumn(connection_, ProductStatement(CC::Memory, "O'Neil", ""), "model"),
              (Models{"O'Neil DDR4 3200 8G", "O'Neil DDR5 5600 16G"}));
    // In this mode a backslash is an ordinary character, and the name with a backslash still finds
    // its single row.
    EXPECT_EQ(ReadColumn(connection_, ProductStatement(CC::HardDisk, "K\\Disk", ""), "model"),
              Models{"K\\Disk 512G"});
    // Even with the quote doubled, the text written as SQL stays inside the string literal and
    // matches no brand.
    EXPECT_TRUE(
        ReadColumn(connection_, ProductStatement(CC::GraphicsCard, "x' or '1'='1", ""), "model")
            .empty());
}

}  // namespace
}  // namespace quotexa
