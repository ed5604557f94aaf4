// Every statement sent to the catalogue, compared byte for byte with the text
// the catalogue is queried with. The names spliced in here hold no special
// characters, so they go in as they are (escaping leaves them unchanged, see
// catalogue_statements_test.cpp).
#include "db/statements.h"

#include <gtest/gtest.h>

#include <string>

#include "model/category_table.h"

namespace quotexa {
namespace {

using CC = ComponentCategory;

// One row of a statement table: a label, the text a builder produced, and the exact text the
// catalogue expects.
struct StatementCase {
    // Streamed after a failed comparison, so the report names the row that differs rather than
    // only showing two long statements.
    const char* what;
    // Every row holds a std::string, so the platform-list constant is wrapped in std::string to
    // fit the same field as the builders' results.
    std::string built;
    // Left as const char*: EXPECT_EQ against the std::string in built compares the characters, not
    // the pointers, so a single byte of difference fails the row.
    const char* expected;
};

// Each category maps to its own sort code, e.g. GraphicsCard gives sort='xk' and Motherboard
// sort='zb'. Brand lists are ordered by paixu and product lists by jg. Names go into single quotes
// exactly as given: an empty brand gives brand=''.
TEST(Statements, EveryStatementIsExactlyTheCataloguesText) {
    // Every builder runs once while this array is built, so all statements exist before the first
    // comparison. Arguments named "ignored" show which inputs a dispatched statement leaves out:
    // the brand for the CPU, and the platform for the monitor.
    const StatementCase cases[] = {
        {"platform list", std::string(kPlatformListStatement),
         "select * from zov_Platform_b order by sort"},

        {"brands xk", BrandListStatement(CC::GraphicsCard),
         "select brand from zov_brand_b where sort='xk' order by paixu"},
        {"brands yp", BrandListStatement(CC::HardDisk),
         "select brand from zov_brand_b where sort='yp' order by paixu"},
        {"brands nc", BrandListStatement(CC::Memory),
         "select brand from zov_brand_b where sort='nc' order by paixu"},
        {"brands gq", BrandListStatement(CC::OpticalDrive),
         "select brand from zov_brand_b where sort='gq' order by paixu"},
        {"brands jx", BrandListStatement(CC::Case),
         "select brand from zov_brand_b where sort='jx' order by paixu"},
        {"brands dy", BrandListStatement(CC::PowerSupply),
         "select brand from zov_brand_b where sort='dy' order by paixu"},
        {"brands xsq", BrandListStatement(CC::Monitor),
         "select brand from zov_brand_b where sort='xsq' order by paixu"},
        {"brands js", BrandListStatement(CC::KeyboardMouse),
         "select brand from zov_brand_b where sort='js' order by paixu"},
        {"brands yx", BrandListStatement(CC::Speakers),
         "select brand from zov_brand_b where sort='yx' order by paixu"},
        {"brands srq", BrandListStatement(CC::Cooler),
         "select brand from zov_brand_b where sort='srq' order by paixu"},
        {"motherboard brands", BrandListStatement(CC::Motherboard),
         "select brand from zov_brand_b where sort='zb' order by paixu"},

        {"cpus", CpuListStatement("AMD AM5"),
         "select * from zov_access_b where sort='cpu' and Platform_ID=(select Platform_ID from "
         "zov_platform_b where Platform='AMD AM5') order by jg"},
        {"cpus, Chinese platform", CpuListStatement("英特尔平台"),
         "select * from zov_access_b where sort='cpu' and Platform_ID=(select Platform_ID from "
         "zov_platform_b where Platform='英特尔平台') order by jg"},
        {"motherboards", MotherboardListStatement("华硕", "Intel LGA1700"),
         "select * from zov_access_b where sort='zb' and brand='华硕' and Platform_ID=(select "
         "Platform_ID from zov_platform_b where Platform='Intel LGA1700') order by jg"},

        {"products gq", BrandProductListStatement(CC::OpticalDrive, "先锋"),
         "select * from zov_access_b where sort='gq' and brand='先锋' order by jg"},
        {"products xk", BrandProductListStatement(CC::GraphicsCard, "七彩虹"),
         "select * from zov_access_b where sort='xk' and brand='七彩虹' order by jg"},
        {"products dy", BrandProductListStatement(CC::PowerSupply, "航嘉"),
         "select * from zov_access_b where sort='dy' and brand='航嘉' order by jg"},
        {"products js", BrandProductListStatement(CC::KeyboardMouse, "罗技"),
         "select * from zov_access_b where sort='js' and brand='罗技' order by jg"},
        {"products nc", BrandProductListStatement(CC::Memory, "Kingston"),
         "select * from zov_access_b where sort='nc' and brand='Kingston' order by jg"},
        {"products yp", BrandProductListStatement(CC::HardDisk, "希捷"),
         "select * from zov_access_b where sort='yp' and brand='希捷' order by jg"},
        {"products yx", BrandProductListStatement(CC::Speakers, "漫步者"),
         "select * from zov_access_b where sort='yx' and brand='漫步者' order by jg"},
        {"products jx", BrandProductListStatement(CC::Case, "先马"),
         "select * from zov_access_b where sort='jx' and brand='先马' order by jg"},
        {"products srq", BrandProductListStatement(CC::Cooler, "利民"),
         "select * from zov_access_b where sort='srq' and brand='利民' order by jg"},
        {"products xsq", BrandProductListStatement(CC::Monitor, "AOC"),
         "select * from zov_access_b where sort='xsq' and brand='AOC' order by jg"},
        {"products, empty brand", BrandProductListStatement(CC::GraphicsCard, ""),
         "select * from zov_access_b where sort='xk' and brand='' order by jg"},

        // The dispatcher picks the statement by the category's product filter.
        {"dispatch cpu", ProductListStatement(CC::Cpu, "ignored", "AMD AM4"),
         "select * from zov_access_b where sort='cpu' and Platform_ID=(select Platform_ID from "
         "zov_platform_b where Platform='AMD AM4') order by jg"},
        {"dispatch motherboard", ProductListStatement(CC::Motherboard, "微星", "AMD AM5"),
         "select * from zov_access_b where sort='zb' and brand='微星' and Platform_ID=(select "
         "Platform_ID from zov_platform_b where Platform='AMD AM5') order by jg"},
        {"dispatch monitor", ProductListStatement(CC::Monitor, "戴尔", "ignored"),
         "select * from zov_access_b where sort='xsq' and brand='戴尔' order by jg"},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so a wrong row is reported and the remaining rows are still
    // checked.
    for (const StatementCase& c : cases) {
        EXPECT_EQ(c.built, c.expected) << c.what;
    }
}

// Model search: every word a LIKE piece on the lower-cased model, the
// platform's sub-query for the motherboard and the CPU, by price.
TEST(Statements, ModelSearchStatements) {
    // Each word adds its own "and lower(model) like '%word%' escape '!'" in the order given. The
    // platform sub-query is appended only for the motherboard and the CPU. The graphics-card and
    // memory rows pass "ignored" and "" and get no Platform_ID clause.
    const StatementCase cases[] = {
        {"one word", ModelSearchStatement(CC::GraphicsCard, {"4060"}, "ignored"),
         "select * from zov_access_b where sort='xk' and lower(model) like '%4060%' escape '!' "
         "order by jg"},
        {"two words", ModelSearchStatement(CC::Memory, {"ddr5", "32g"}, ""),
         "select * from zov_access_b where sort='nc' and lower(model) like '%ddr5%' escape '!' and "
         "lower(model) like '%32g%' escape '!' order by jg"},
        {"motherboard", ModelSearchStatement(CC::Motherboard, {"b760"}, "Intel LGA1700"),
         "select * from zov_access_b where sort='zb' and lower(model) like '%b760%' escape '!' and "
         "Platform_ID=(select Platform_ID from zov_platform_b where Platform='Intel LGA1700') "
         "order by jg"},
        {"cpu", ModelSearchStatement(CC::Cpu, {"i5"}, "AMD AM5"),
         "select * from zov_access_b where sort='cpu' and lower(model) like '%i5%' escape '!' and "
         "Platform_ID=(select Platform_ID from zov_platform_b where Platform='AMD AM5') "
         "order by jg"},
    };
    // Same check as the first table: each failing row is reported under its label, and the loop
    // goes on.
    for (const StatementCase& c : cases) {
        EXPECT_EQ(c.built, c.expected) << c.what;
    }
    // LIKE's own characters and its escape stand for themselves; the quote
    // and the backslash are left to EscapeName.
    const std::pair<const char*, const char*> likeCases[] = {{"50%", "50!%"},
                                                             {"a_b", "a!_b"},
                                                             {"x!y", "x!!y"},
                                                             {"c:\\d", "c:\\d"},
                                                             {"' or 1=1", "' or 1=1"}};
    // '!' is the declared escape, so LIKE's wildcards get one in front: "50%" becomes "50!%",
    // which matches a literal percent instead of any run of characters. A '!' in the word is
    // doubled, "x!y" to "x!!y", so it is not read as an escape. Backslash and quote pass through
    // untouched.
    for (const auto& [word, escaped] : likeCases) EXPECT_EQ(EscapeForLike(word), escaped) << word;
    // A default-constructed DbConnection stands for having no connection; EscapeName is still
    // expected to escape without one.
    const DbConnection none;
    // Traced: EscapeForLike turns "50%'" into "50!%'", then EscapeName puts a backslash before the
    // quote, giving "50!%\\'". The '!' from the first step survives the second unchanged, so the
    // two escapings can be stacked in this order.
    EXPECT_EQ(EscapeName(none, EscapeForLike("50%'")), "50!%\\'");
}

// Without a connection nothing is sent, but the name is still escaped.
TEST(Statements, EscapingWithoutAConnectionStillEscapes) {
    const DbConnection none;
    // Chinese characters and spaces are not special to the literal, so they come back byte for
    // byte.
    EXPECT_EQ(EscapeName(none, "华硕 ROG"), "华硕 ROG");
    // Each single quote gets a backslash before it, so the whole input stays inside the one quoted
    // literal instead of closing it and adding "or '1'='1".
    EXPECT_EQ(EscapeName(none, "x' or '1'='1"), "x\\' or \\'1\\'=\\'1");
}

}  // namespace
}  // namespace quotexa
