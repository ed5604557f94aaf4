// Brand, platform and product picks on the headless window system, against
// the run's catalogue server and a loopback picture server.
#include "logic/browsing_fixture.h"
#include "logic/product_selection.h"
#include "logic/recalculation.h"
#include "support/fault_proxy.h"

namespace quotexa::test_support {
namespace {

using main_window::kPlatformList;
using Rows = std::vector<std::vector<std::string>>;

// References to the category table's entries for the four pages these tests pick on.
const CategoryInfo& kBoard = Info(ComponentCategory::Motherboard);
const CategoryInfo& kCpu = Info(ComponentCategory::Cpu);
const CategoryInfo& kMemory = Info(ComponentCategory::Memory);
const CategoryInfo& kGraphics = Info(ComponentCategory::GraphicsCard);

// Every test starts from the same program start-up against the run's catalogue and picture
// servers.
class PickTest : public BrowsingTest {
protected:
    void SetUp() override {
        BrowsingTest::SetUp();
        if (HasFatalFailure()) return;
        StartUp();
    }
};

TEST_F(PickTest, BrandPickRefillsTheProductListWithThatBrandsProductsByPrice) {
    // An old picture is put in first, so the empty bytes checked below show that the brand pick
    // clears it.
    windows().SetPicture(MainControl(kMemory.pictureLabel), "old picture");
    Pick(kMemory.brandList, "金士顿");
    // Five cells per row: price, model, warranty and picture file; the fifth is empty for this
    // memory row.
    EXPECT_EQ(Items(kMemory.productList, 5),
              (Rows{{"399.00", "FURY Beast DDR5 6000 16G", "终身保固", "nc_0001.jpg", ""}}));
    EXPECT_EQ(driver().PictureBytes(MainControl(kMemory.pictureLabel)), "");
    EXPECT_FALSE(driver().IsDisabled(MainControl(kMemory.brandList)));

    // A name holding a quote finds its own products, in price order.
    Pick(kMemory.brandList, "O'Neil");
    // The quote in O'Neil has to reach the catalogue as part of the name: both of its modules come
    // back, 129.00 before 299.00.
    EXPECT_EQ(Items(kMemory.productList, 4),
              (Rows{{"129.00", "O'Neil DDR4 3200 8G", "一年包换", "nc_0003.jpg"},
                    {"299.00", "O'Neil DDR5 5600 16G", "三年", "nc_0004.jpg"}}));
    // A NULL warranty reads as the empty text.
    Pick(Info(ComponentCategory::Case).brandList, "先马");
    // The case brand's row has an empty third cell where the catalogue's warranty is NULL.
    EXPECT_EQ(Items(Info(ComponentCategory::Case).productList, 4),
              (Rows{{"199.00", "平头哥M2", "", "jx_0002.jpg"}}));
}

TEST_F(PickTest, ABrandNameWrittenAsSqlFindsNothing) {
    // A list item crafted as SQL (the catalogue could hold such a name).
    const ControlRef brands = MainControl(kGraphics.brandList);
    // InsertItem returns the new row's index, whose column 0 gets the crafted name.
    const int item = windows().InsertItem(brands);
    windows().SetItemText(brands, item, 0, "x' or '1'='1");
    // 影驰 is picked first so that the count of 0 below comes from the crafted name and not from a
    // list that was already empty.
    Pick(kGraphics.brandList, "影驰");
    ASSERT_EQ(windows().GetItemCount(MainControl(kGraphics.productList)), 1);
    Pick(kGraphics.brandList, "x' or '1'='1");
    EXPECT_EQ(windows().GetItemCount(MainControl(kGraphics.productList)), 0);
}

TEST_F(PickTest, MotherboardBrandListsThePlatformsBoardsWithTheirFlagColumns) {
    // The motherboard brands wait for a platform pick.
    EXPECT_EQ(windows().GetItemCount(MainControl(kBoard.brandList)), 0);
    Pick(kPlatformList, "Intel LGA1700");
    Pick(kBoard.brandList, "华硕");
    // The last two cells are the board's flag columns, "a" or empty, which MotherboardNotice reads
    // when a board is picked.
    EXPECT_EQ(Items(kBoard.productList, 6),
              (Rows{{"899.00", "PRIME B760M-A D4", "三年", "zb_0001.jpg", "a", "a"},
                    {"1999.00", "TUF GAMING Z790-PLUS WIFI", "三年", "zb_0002.jpg", "", "a"}}));
}

TEST_F(PickTest, BrandListIsDisabledUntilItsWorkerEnds) {
    Pick(kPlatformList, "AMD AM5");
    // The catalogue's answer is held until the test lets it go.
    FaultProxy held(server().host, server().port, FaultProxy::Mode::HoldResults);
    // The brand pick's query goes through the proxy, and once the proxy reports it is holding the
    // answer, the brand list must still be disabled.
    PointAtPort(held.Port());
    driver().SelectItem(MainControl(kBoard.brandList), ItemIndex(kBoard.brandList, "微星"));
    ASSERT_TRUE(held.WaitUntilHolding(30s));
    EXPECT_TRUE(driver().IsDisabled(MainControl(kBoard.brandList)));
    held.Release();
    // After the answer is let go and the worker ends, the list is usable again and shows the one
    // AM5 board of 微星, whose NULL flags read as empty cells.
    ASSERT_TRUE(driver().WaitForWorkers(30s));
    EXPECT_FALSE(driver().IsDisabled(MainControl(kBoard.brandList)));
    EXPECT_EQ(Items(kBoard.productList, 6),
              (Rows{{"1499.00", "MAG B650 TOMAHAWK WIFI", "三年", "zb_0008.jpg", "", ""}}));
}

TEST_F(PickTest, MotherboardBrandWithNoPlatformChosenListsNothing) {
    // The brand list as a platform pick would leave it, but no platform selected.
    const ControlRef brands = MainControl(kBoard.brandList);
    // 华硕 is put into the brand list by hand without a platform pick; the pick lists nothing and
    // must still leave the brand list enabled.
    windows().SetItemText(brands, windows().InsertItem(brands), 0, "华硕");
    Pick(kBoard.brandList, "华硕");
    EXPECT_EQ(windows().GetItemCount(MainControl(kBoard.productList)), 0);
    EXPECT_FALSE(driver().IsDisabled(brands));
}

TEST_F(PickTest, PlatformPickLoadsBrandsAndCpusAndUnlocksTheirPages) {
    // Old pictures in both labels show that a platform pick clears the motherboard and CPU
    // pictures.
    windows().SetPicture(MainControl(kBoard.pictureLabel), "old");
    windows().SetPicture(MainControl(kCpu.pictureLabel), "old");
    Pick(kPlatformList, "Intel LGA1700");
    EXPECT_EQ(Text(main_window::kPlatformDescriptionBox),
              "英特尔第12至14代酷睿处理器，支持DDR4/DDR5内存");
    // Equal paixu (技嘉, 微星) come as the server orders them.
    const std::vector<std::string> brands = Column0(kBoard.brandList);
    // Only the first and last of the four brands are checked, because the two with equal paixu may
    // come in either order.
    ASSERT_EQ(brands.size(), 4u);
    EXPECT_EQ(brands.front(), "华硕");
    EXPECT_EQ(brands.back(), "华擎");
    // The platform pick also loads its CPUs in price order; the fifth cell is the CPU's single
    // flag.
    EXPECT_EQ(Items(kCpu.productList, 5),
              (Rows{{"899.00", "酷睿 i5-12400F 盒装", "三年", "cpu_0001.jpg", ""},
                    {"1299.00", "酷睿 i5-13400 盒装", "三年", "cpu_0002.jpg", "a"},
                    {"2899.00", "酷睿 i7-14700K 盒装", "三年", "cpu_0003.jpg", "a"}}));
    // Tab pages 1 and 2 are expected enabled after the pick.
    EXPECT_TRUE(PageEnabled(1));
    EXPECT_TRUE(PageEnabled(2));
    EXPECT_FALSE(driver().IsDisabled(MainControl(kPlatformList)));
    EXPECT_EQ(driver().PictureBytes(MainControl(kBoard.pictureLabel)), "");
    EXPECT_EQ(driver().PictureBytes(MainControl(kCpu.pictureLabel)), "");
    // With nothing picked yet, the recalculated channel total is 0.
    EXPECT_EQ(Text(main_window::kChannelTotalBox), "0");

    // A NULL description shows as nothing; a duplicated platform name makes
    // the server reject the CPU statement: the list ends empty, pages stay.
    Pick(kPlatformList, "AMD AM4");
    EXPECT_EQ(Text(main_window::kPlatformDescriptionBox), "");
    EXPECT_EQ(Column0(kCpu.productList), std::vector<std::string>{"799.00"});
    // The duplicated name makes the CPU statement fail: the CPU list ends empty while page 2 stays
    // enabled.
    Pick(kPlatformList, "双平台");
    EXPECT_EQ(windows().GetItemCount(MainControl(kCpu.productList)), 0);
    EXPECT_TRUE(PageEnabled(2));
}

// Channel total before the switch: 899 + 1299 × 2 + 100 = 3597; retail: 950 + 1400 × 2 = 3750.
TEST_F(PickTest, SecondPlatformPickTakesBoardAndCpuOutOfTheQuoteButKeepsRetailAndWarranty) {
    Pick(kPlatformList, "Intel LGA1700");
    Pick(kBoard.brandList, "华硕");
    Pick(kBoard.productList, "899.00");
    Pick(kCpu.productList, "1299.00");
    SetText(kBoard.retailPriceBox, "950");
    SetText(kCpu.retailPriceBox, "1400");
    SetText(kCpu.quantityBox, "2");
    // The memory channel price is typed straight into its label, so it is the only channel price
    // left once the board and CPU go.
    SetText(kMemory.channelPriceLabel, "100");
    // The totals are recalculated once by hand after these direct text edits.
    RecalculateQuote(windows());
    ASSERT_EQ(Text(main_window::kChannelTotalBox), "3597");

    Pick(kPlatformList, "AMD AM5");
    // Model, channel price and notice of the board and the CPU are emptied, while their warranties
    // and the CPU quantity stay.
    for (std::string_view emptied :
         {kBoard.modelLabel, kBoard.channelPriceLabel, kCpu.modelLabel, kCpu.channelPriceLabel,
          kBoard.noticeLabel, kCpu.noticeLabel}) {
        EXPECT_EQ(Text(emptied), "") << emptied;
    }
    EXPECT_EQ(Text(kBoard.warrantyLabel), "三年");
    EXPECT_EQ(Text(kCpu.warrantyLabel), "三年");
    EXPECT_EQ(Text(kCpu.quantityBox), "2");
    // Channel 100 is only the memory; retail keeps 3750 from the kept retail boxes; profit 3750 −
    // 100 = 3650.
    EXPECT_EQ(Text(main_window::kChannelTotalBox), "100");
    EXPECT_EQ(Text(main_window::kRetailTotalBox), "3750");
    EXPECT_EQ(Text(main_window::kProfitBox), "3650");
    EXPECT_EQ(windows().GetItemCount(MainControl(kBoard.productList)), 0);
    // The CPU list now holds AM5's two CPUs, while the board list waits for a brand pick.
    EXPECT_EQ(Column0(kCpu.productList), (std::vector<std::string>{"849.00", "2399.00"}));
}

TEST_F(PickTest, ProductPickFillsTheRowShowsThePictureAndRecalculates) {
    // The file is served at the path taken from the row's picture cell; requests are cleared after
    // the brand pick so only the product pick's fetch is counted.
    web().AddFile("tp/nc_0001.jpg", "\x89PNG picture bytes");
    Pick(kMemory.brandList, "金士顿");
    SetText(kMemory.quantityBox, "2");
    SetText(kMemory.retailPriceBox, "450");
    web().ClearRequests();
    Pick(kMemory.productList, "399.00");
    EXPECT_EQ(Text(kMemory.channelPriceLabel), "399.00");
    EXPECT_EQ(Text(kMemory.modelLabel), "FURY Beast DDR5 6000 16G");
    EXPECT_EQ(Text(kMemory.warrantyLabel), "终身保固");
    EXPECT_EQ(Text(kMemory.quantityBox), "2");
    EXPECT_EQ(Text(kMemory.retailPriceBox), "450");
    EXPECT_EQ(driver().PictureBytes(MainControl(kMemory.pictureLabel)), "\x89PNG picture bytes");
    ASSERT_EQ(web().Requests().size(), 1u);
    EXPECT_EQ(web().Requests()[0].requestLine, "GET /tp/nc_0001.jpg HTTP/1.0");
    // 399 × 2 = 798 channel, 450 × 2 = 900 retail, 900 − 798 = 102 profit; the capitals label
    // writes the 798 in Chinese characters.
    EXPECT_EQ(Text(main_window::kChannelTotalBox), "798");
    EXPECT_EQ(Text(main_window::kRetailTotalBox), "900");
    EXPECT_EQ(Text(main_window::kProfitBox), "102");
    EXPECT_EQ(Text(main_window::kChannelCapitalsLabel), "柒佰玖拾捌元整");
}

// Each motherboard and CPU of the fixture with the notice its flags give.
struct NoticeCase {
    // For CPU cases the brand is empty, since a platform pick lists its CPUs without a brand pick.
    std::string platform, brand, price, notice;
};

TEST_F(PickTest, MotherboardAndCpuNoticesFollowTheirOwnFlags) {
    // The trailing notes give the two flag cells; the first flag wins when both are "a", and "A,
    // a" gives the connector notice just as "", a does.
    const std::vector<NoticeCase> boards = {
        {"Intel LGA1700", "华硕", "899.00", std::string(kBoardIntegratedGraphicsNotice)},  // a, a
        {"Intel LGA1700", "华硕", "1999.00", std::string(kBoardDisplayConnectorNotice)},   // "", a
        {"Intel LGA1700", "技嘉", "1199.00", std::string(kBoardNoGraphicsNotice)},         // "", ""
        {"Intel LGA1700", "技嘉", "549.50", std::string(kBoardIntegratedGraphicsNotice)},  // a, ""
        {"Intel LGA1700", "微星", "699.00", std::string(kBoardDisplayConnectorNotice)},    // A, a
        {"AMD AM5", "微星", "1499.00", std::string(kBoardNoGraphicsNotice)},  // NULL, NULL
    };
    for (const NoticeCase& board : boards) {
        SCOPED_TRACE(board.brand + " " + board.price);
        Pick(kPlatformList, board.platform);
        Pick(kBoard.brandList, board.brand);
        Pick(kBoard.productList, board.price);
        EXPECT_EQ(Text(kBoard.noticeLabel), board.notice);
    }
    // A CPU flag of "b" or NULL gives no notice; only "a" gives one.
    const std::vector<NoticeCase> cpus = {
        {"Intel LGA1700", "", "899.00", ""},                                          // ""
        {"Intel LGA1700", "", "1299.00", std::string(kCpuIntegratedGraphicsNotice)},  // a
        {"AMD AM5", "", "849.00", ""},                                                // b
        {"Intel LGA1200", "", "599.00", ""},                                          // NULL
    };
    for (const NoticeCase& cpu : cpus) {
        SCOPED_TRACE(cpu.platform + " " + cpu.price);
        Pick(kPlatformList, cpu.platform);
        Pick(kCpu.productList, cpu.price);
        EXPECT_EQ(Text(kCpu.noticeLabel), cpu.notice);
    }
}

// With the picture server stopped, the pick still fills the model and totals, and the old picture
// is cleared to empty.
TEST_F(PickTest, PickWithThePictureServerDownStillFillsTheRowAndTotals) {
    Pick(kGraphics.brandList, "影驰");
    windows().SetPicture(MainControl(kGraphics.pictureLabel), "old");
    web().Stop();
    Pick(kGraphics.productList, "4799.00");
    EXPECT_EQ(Text(kGraphics.modelLabel), "GeForce RTX 4070 SUPER 星曜 OC");
    EXPECT_EQ(driver().PictureBytes(MainControl(kGraphics.pictureLabel)), "");
    EXPECT_EQ(Text(main_window::kChannelTotalBox), "4799");
}

// The first flag "a" gives the integrated-graphics notice whatever the second holds; "a" in the
// second alone gives the connector notice.
TEST(Notices, OnlyTheExactLetterACountsAsAFlag) {
    EXPECT_EQ(MotherboardNotice("a", ""), kBoardIntegratedGraphicsNotice);
    EXPECT_EQ(MotherboardNotice("a", "a"), kBoardIntegratedGraphicsNotice);
    EXPECT_EQ(MotherboardNotice("", "a"), kBoardDisplayConnectorNotice);
    // Each non-flag value is put into both board flags and into the CPU flag.
    for (std::string_view notFlag : {"", "A", " a", "a ", "aa", "1"}) {
        EXPECT_EQ(MotherboardNotice(notFlag, notFlag), kBoardNoGraphicsNotice) << notFlag;
        EXPECT_EQ(CpuNotice(notFlag), "") << notFlag;
    }
    EXPECT_EQ(CpuNotice("a"), kCpuIntegratedGraphicsNotice);
}

}  // namespace
}  // namespace quotexa::test_support
