// Finding products by their model across brands, on the headless window
// system against a real catalogue server.
#include "logic/model_search.h"

#include "logic/browsing_fixture.h"
#include "model/category_table.h"
#include "support/private_catalogue_server.h"
#include "ui/main_window_layout.h"

namespace quotexa::test_support {
namespace {

using CC = ComponentCategory;
using main_window::kPlatformList;

// References to the category table's entries for the graphics-card and motherboard pages, bound at
// namespace scope so the tests below name those pages' controls through them.
const CategoryInfo& kGraphics = Info(CC::GraphicsCard);
const CategoryInfo& kBoard = Info(CC::Motherboard);

// Adds to BrowsingTest a search step that drives the page's own search box and a reader that keeps
// only the model cell of each product row.
class ModelSearchTest : public BrowsingTest {
protected:
    void SetUp() override {
        BrowsingTest::SetUp();
        // If the base setup already failed fatally, StartUp is not tried; gtest then skips the
        // test body too.
        if (HasFatalFailure()) return;
        StartUp();
    }

    // The user opens the page's search box, types and presses Enter; the
    // test waits for the worker, if one started.
    void Search(CC category, std::string_view typed) {
        // The click has to come first: the assertion below expects the page's search box to be
        // visible only after it.
        driver().Click(MainControl(main_window::ModelSearchButton(category)));
        const ControlRef box = MainControl(main_window::ModelSearchBox(category));
        // An ASSERT inside this void helper returns from Search alone, so the calling test goes on
        // to its own checks and reports the mismatch there too.
        ASSERT_TRUE(driver().IsVisible(box));
        driver().TypeText(box, typed);
        driver().PressEnter(box);
        // Waiting here makes each caller read the list only after its own results have landed, so
        // consecutive searches in one test never see each other's rows.
        ASSERT_TRUE(driver().WaitForWorkers(30s));
    }

    std::vector<std::string> Models(CC category) {
        std::vector<std::string> models;
        // Items reads two cells per row, price then model; the models keep the list's row order,
        // which is the price order the cases expect.
        for (const auto& cells : Items(Info(category).productList, 2)) models.push_back(cells[1]);
        return models;
    }
};

struct SearchCase {
    const char* what;
    CC category;
    const char* typed;
    std::vector<std::string> models;  // by price
};

TEST_F(ModelSearchTest, FindsEveryBrandsModelsHoldingEveryWordByPrice) {
    // Each case runs in the same fixture, its search replacing the last one's rows; "４０６０" must
    // find the same two cards as "4060", and the quote-and-comment text must find nothing, which
    // shows it is matched as plain words.
    const SearchCase cases[] = {
        {"one word, two brands",
         CC::GraphicsCard,
         "4060",
         {"iGame GeForce RTX 4060 Ultra W OC 8G", "DUAL RTX 4060 O8G"}},
        {"two words in any order", CC::GraphicsCard, "4060 dual", {"DUAL RTX 4060 O8G"}},
        {"full-width digits",
         CC::GraphicsCard,
         "４０６０",
         {"iGame GeForce RTX 4060 Ultra W OC 8G", "DUAL RTX 4060 O8G"}},
        {"letter case", CC::Memory, "ddr5 FURY", {"FURY Beast DDR5 6000 16G"}},
        {"a quote", CC::Memory, "o'neil ddr5", {"O'Neil DDR5 5600 16G"}},
        {"a backslash", CC::HardDisk, "k\\disk", {"K\\Disk 512G"}},
        {"no match", CC::GraphicsCard, "5090", {}},
        {"SQL as text", CC::GraphicsCard, "' or 1=1 -- ", {}},
    };
    for (const SearchCase& c : cases) {
        Search(c.category, c.typed);
        EXPECT_EQ(Models(c.category), c.models) << c.what;
        // After every search, matches or none, the brand list must be enabled again and the
        // keyboard must be on the product list.
        EXPECT_FALSE(driver().IsDisabled(MainControl(Info(c.category).brandList))) << c.what;
        EXPECT_EQ(driver().FocusedControl(), MainControl(Info(c.category).productList)) << c.what;
    }
}

TEST_F(ModelSearchTest, MotherboardsAndCpusOfTheChosenPlatformOnly) {
    // No platform chosen: nothing.
    windows().SetPageDisabled(MainControl(main_window::kTabControl), kBoard.pageIndex, false);
    // The motherboard page is enabled by hand just above so its box can be opened; with no
    // platform picked, "b760" still lists no boards.
    Search(CC::Motherboard, "b760");
    EXPECT_EQ(Models(CC::Motherboard), std::vector<std::string>{});

    // Once Intel LGA1700 is picked, the same text finds that platform's three B760 boards,
    // cheapest first; the CPU search below is limited to the platform in the same way.
    Pick(kPlatformList, "Intel LGA1700");
    Search(CC::Motherboard, "b760");
    EXPECT_EQ(
        Models(CC::Motherboard),
        (std::vector<std::string>{"PRO B760M-P DDR4", "PRIME B760M-A D4", "B760M AORUS ELITE"}));
    Search(CC::Cpu, "i5");
    EXPECT_EQ(Models(CC::Cpu),
              (std::vector<std::string>{"酷睿 i5-12400F 盒装", "酷睿 i5-13400 盒装"}));
    // After switching to AMD AM5, "b6" finds only AM5 boards, so the earlier Intel pick no longer
    // limits the search.
    Pick(kPlatformList, "AMD AM5");
    Search(CC::Motherboard, "b6");
    EXPECT_EQ(Models(CC::Motherboard),
              (std::vector<std::string>{"TUF GAMING B650M-PLUS", "MAG B650 TOMAHAWK WIFI"}));
}

TEST_F(ModelSearchTest, AResultIsAnOrdinaryPickAndTheBrandListCarriesOn) {
    Pick(kGraphics.brandList, "七彩虹");
    Search(CC::GraphicsCard, "4060");
    // The brand list shows no selected brand while it shows search results.
    EXPECT_EQ(windows().GetCurrentItem(MainControl(kGraphics.brandList)), -1);
    // Row 1 of the search results is the second-cheapest match; picking it fills the model and
    // channel-price labels exactly as a pick from a brand's list would.
    driver().SelectItem(MainControl(kGraphics.productList), 1);
    EXPECT_EQ(Text(kGraphics.modelLabel), "DUAL RTX 4060 O8G");
    EXPECT_EQ(Text(kGraphics.channelPriceLabel), "2699.00");
    // The brand picked before lists its own products again.
    Pick(kGraphics.brandList, "七彩虹");
    // With no brand shown as current, picking 七彩虹 again replaces the search results with that
    // brand's own two prices.
    EXPECT_EQ(Column0(kGraphics.productList), (std::vector<std::string>{"1199.00", "2399.00"}));
}

TEST_F(ModelSearchTest, EmptyTextDoesNothingAndEscClosesTheBox) {
    Pick(kGraphics.brandList, "华硕");
    const ControlRef box = MainControl(main_window::ModelSearchBox(CC::GraphicsCard));
    // Blank text leaves 华硕's single row in place and the box open; SearchWords turns it into no
    // words at all (see the last test).
    Search(CC::GraphicsCard, "   ");
    EXPECT_TRUE(driver().IsVisible(box)) << "an empty search leaves the box open";
    EXPECT_EQ(Column0(kGraphics.productList), std::vector<std::string>{"2699.00"});
    // Escape hides the box and hands the keyboard back to the product list.
    driver().PressEscape(box);
    EXPECT_FALSE(driver().IsVisible(box));
    EXPECT_EQ(driver().FocusedControl(), MainControl(kGraphics.productList));
}

// LIKE's own characters, the escape the search names and a backslash stand
// for themselves: on a latin1 column, and whether or not the server reads a
// backslash in a string as an escape (NO_BACKSLASH_ESCAPES), which also
// decides LIKE's default escape.
TEST_F(ModelSearchTest, LikesOwnCharactersStandForThemselvesInEveryServerMode) {
    // Each loaded model has a neighbour that differs only in the special character ("VOL 50% A"
    // and "VOL 500 A", "A_B" and "AXB", "X!Y" and "XY", the backslash row and "C:D"), so a search
    // that read the character as a wildcard or as an escape would list two rows instead of one.
    const std::pair<const char*, std::vector<std::string>> searches[] = {
        {"50%", {"VOL 50% A"}}, {"a_b", {"A_B"}}, {"x!y", {"X!Y"}},
        {"c:\\d", {"C:\\D"}},   {"o'n", {"O'N"}},
    };
    // Each pass starts a private catalogue with a different server option string and reruns all
    // five searches against it.
    for (const char* mode : {"", "--server-option=--sql-mode=NO_BACKSLASH_ESCAPES"}) {
        PrivateCatalogueServer catalogue({"catalogue.sql"}, 0, mode);
        // A port of 0 means the private server did not come up; the pass stops there and names the
        // mode.
        ASSERT_NE(catalogue.Port(), 0) << mode;
        // No backslash in the text: it loads the same in either mode.
        ASSERT_TRUE(catalogue.Load(
            "DELETE FROM zov_access_b;"
            "ALTER TABLE zov_access_b MODIFY model VARCHAR(128) CHARACTER SET latin1 NOT NULL;"
            "INSERT INTO zov_access_b (sort, brand, jg, model, repair, tp) VALUES "
            "('yx', 'T', 10, 'VOL 50% A', '', ''), ('yx', 'T', 11, 'VOL 500 A', '', ''),"
            "('yx', 'T', 12, 'A_B', '', ''), ('yx', 'T', 13, 'AXB', '', ''),"
            "('yx', 'T', 14, 'X!Y', '', ''), ('yx', 'T', 15, 'XY', '', ''),"
            "('yx', 'T', 16, CONCAT('C:', CHAR(92 USING latin1), 'D'), '', ''),"
            "('yx', 'T', 17, 'C:D', '', ''), ('yx', 'T', 18, 'O''N', '', '');"))
            << mode;
        // The program is pointed at this pass's own server, which lives only until the end of the
        // iteration.
        PointAtPort(catalogue.Port());
        for (const auto& [typed, models] : searches) {
            Search(CC::Speakers, typed);
            EXPECT_EQ(Models(CC::Speakers), models) << typed << " " << mode;
        }
    }
}

// A loopback port with nothing listening stands for a catalogue that is down: the search lists
// nothing, and the brand list still ends enabled.
TEST_F(ModelSearchTest, ACatalogueThatIsDownLeavesTheListEmptyAndThePageUsable) {
    Pick(kGraphics.brandList, "华硕");
    PointAtPort(FreeLoopbackPort());
    Search(CC::GraphicsCard, "4060");
    EXPECT_EQ(Models(CC::GraphicsCard), std::vector<std::string>{});
    EXPECT_FALSE(driver().IsDisabled(MainControl(kGraphics.brandList)));
    // Pointing back at the run's server shows that the failed search left the page able to load
    // again.
    PointAtPort(server().port);
    Pick(kGraphics.brandList, "影驰");
    EXPECT_EQ(Column0(kGraphics.productList), std::vector<std::string>{"4799.00"});
}

// Splitting happens on spaces and tabs; full-width digits and letters fold to ASCII, Latin letters
// are lowercased, Chinese text is left as it is, and blanks alone give no words.
TEST(SearchWords, FoldedSplitAndLowerCase) {
    EXPECT_EQ(SearchWords("  DDR5  32G "), (std::vector<std::string>{"ddr5", "32g"}));
    EXPECT_EQ(SearchWords("４０６０\tＲＴＸ"), (std::vector<std::string>{"4060", "rtx"}));
    EXPECT_EQ(SearchWords("酷睿 I5"), (std::vector<std::string>{"酷睿", "i5"}));
    EXPECT_EQ(SearchWords(" \t "), std::vector<std::string>{});
}

}  // namespace
}  // namespace quotexa::test_support
