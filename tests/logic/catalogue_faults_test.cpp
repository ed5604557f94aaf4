// Start-up and picks against a catalogue behind a loopback proxy that
// misbehaves: silent for a while, stalling in the middle of a result, or slow.
// Nothing may stay stuck: lists fill once the catalogue answers again, a
// disabled list comes back, and a platform pick is never held up by, nor
// mixed with, a motherboard load.
#include <iostream>
#include <random>
#include <thread>

#include "logic/browsing_fixture.h"
#include "model/category_table.h"
#include "support/fault_proxy.h"

namespace quotexa::test_support {
namespace {

using Clock = std::chrono::steady_clock;
using main_window::kPlatformList;

const CategoryInfo& kBoard = Info(ComponentCategory::Motherboard);
const CategoryInfo& kGraphics = Info(ComponentCategory::GraphicsCard);

class CatalogueFaultsTest : public BrowsingTest {
protected:
    void Select(std::string_view list, std::string_view text) {
        const int item = ItemIndex(list, text);
        ASSERT_GE(item, 0) << text << " is not in " << list;
        driver().SelectItem(MainControl(list), item);
    }

    // Waits until the list is enabled again; false when it stays disabled
    // for the whole time given.
    bool WaitEnabled(std::string_view list, std::chrono::milliseconds longest) {
        const Clock::time_point end = Clock::now() + longest;
        while (driver().IsDisabled(MainControl(list))) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    int Count(std::string_view list) { return windows().GetItemCount(MainControl(list)); }
};

TEST_F(CatalogueFaultsTest, ACatalogueSilentForAWhileFillsEveryListOnceItAnswers) {
    FaultProxy proxy(server().host, server().port, FaultProxy::Mode::Silent);
    PointAtPort(proxy.Port());
    BeginStartUp();
    std::this_thread::sleep_for(15s);
    EXPECT_EQ(Count(kPlatformList), 0);
    EXPECT_GT(proxy.Accepted(), 0);

    proxy.SetMode(FaultProxy::Mode::Forward);
    const Clock::time_point healthy = Clock::now();
    ASSERT_TRUE(driver().WaitForWorkers(30s)) << "a loader was still running 30 s later";
    std::cout
        << "every list filled "
        << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - healthy).count()
        << " ms after the catalogue answered again\n";
    EXPECT_GT(Count(kPlatformList), 0);
    for (ComponentCategory category : kAllCategories) {
        const CategoryInfo& info = Info(category);
        if (category == ComponentCategory::Motherboard || category == ComponentCategory::Cpu) {
            continue;  // filled by a platform pick
        }
        EXPECT_GT(Count(info.brandList), 0) << info.brandList;
        EXPECT_TRUE(PageEnabled(info.pageIndex)) << info.brandList;
    }
}

TEST_F(CatalogueFaultsTest, AProductLoadThatStallsGivesItsBrandListBackEmpty) {
    StartUp();
    Pick(kGraphics.brandList, "华硕");
    ASSERT_EQ(Count(kGraphics.productList), 1);

    FaultProxy proxy(server().host, server().port, FaultProxy::Mode::StallResults);
    PointAtPort(proxy.Port());
    Select(kGraphics.brandList, "七彩虹");
    EXPECT_TRUE(WaitEnabled(kGraphics.brandList, 30s)) << "the brand list stayed disabled";
    EXPECT_EQ(Count(kGraphics.productList), 0);

    // The next brand loads as ever.
    proxy.SetMode(FaultProxy::Mode::Forward);
    Pick(kGraphics.brandList, "影驰");
    EXPECT_EQ(Column0(kGraphics.productList), std::vector<std::string>{"4799.00"});
}

TEST_F(CatalogueFaultsTest, AStalledMotherboardLoadNeverHoldsUpAPlatformPick) {
    StartUp();
    Pick(kPlatformList, "Intel LGA1700");
    FaultProxy proxy(server().host, server().port, FaultProxy::Mode::StallResults);
    PointAtPort(proxy.Port());
    Select(kBoard.brandList, "华硕");
    while (proxy.Accepted() == 0) std::this_thread::sleep_for(10ms);

    PointAtPort(server().port);
    const Clock::time_point picked = Clock::now();
    Select(kPlatformList, "AMD AM5");
    // The platform's own worker needs well under a second here; the stalled
    // load would hold it for the whole transfer time-out.
    EXPECT_TRUE(WaitEnabled(kPlatformList, 5s)) << "the platform pick waited for the stall";
    std::cout
        << "platform pick done "
        << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - picked).count()
        << " ms after it was made, beside a stalled motherboard load\n";
    EXPECT_GT(Count(kBoard.brandList), 0);
    // The pick made the stalled load moot: its brand list is usable now, not
    // once the stall ends.
    EXPECT_FALSE(driver().IsDisabled(MainControl(kBoard.brandList)));

    ASSERT_TRUE(driver().WaitForWorkers(30s));
    EXPECT_FALSE(driver().IsDisabled(MainControl(kBoard.brandList)));
    EXPECT_EQ(Count(kBoard.productList), 0) << "the stalled load was for the earlier platform";
}

// A platform pick and a motherboard brand pick in quick succession, in either
// order, over a slow link: the board list ends with the answer to the later
// of the two, whichever worker finishes last. A platform pick made last
// leaves no boards (its refill leaves no brand selected); a brand picked last
// (from the brand list being refilled, or the refilled one) lists its boards
// of the platform now picked.
TEST_F(CatalogueFaultsTest, APlatformPickRacingAMotherboardBrandPickEndsWithTheLaterOne) {
    StartUp();
    FaultProxy proxy(server().host, server().port);
    proxy.SetDelay(20ms);
    PointAtPort(proxy.Port());
    Pick(kPlatformList, "Intel LGA1700");

    std::mt19937 random(20261212);
    const char* platforms[] = {"AMD AM5", "Intel LGA1700"};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string brand = windows().GetItemText(MainControl(kBoard.brandList), 0, 0);
        const ControlRef boardBrands = MainControl(kBoard.brandList);
        const ControlRef platformList = MainControl(kPlatformList);
        const int platform = ItemIndex(kPlatformList, platforms[round % 2]);
        const auto pause = std::chrono::milliseconds(random() % 60);
        if (round % 3 == 2) {
            // The brand is picked from the list the platform pick is refilling.
            driver().SelectItem(platformList, platform);
            std::this_thread::sleep_for(pause);
            driver().SelectItem(boardBrands, 0);
        } else {
            driver().SelectItem(boardBrands, 0);
            std::this_thread::sleep_for(pause);
            driver().SelectItem(platformList, platform);
        }
        ASSERT_TRUE(driver().WaitForWorkers(60s));
        EXPECT_FALSE(driver().IsDisabled(boardBrands));
        if (round % 3 != 2) {
            EXPECT_EQ(windows().GetCurrentItem(boardBrands), -1);
            EXPECT_EQ(Count(kBoard.productList), 0) << "boards of " << brand << " stayed";
        } else {
            // 华硕 has two LGA1700 boards and one AM5 board.
            ASSERT_EQ(brand, "华硕");
            EXPECT_EQ(Count(kBoard.productList), round % 2 == 0 ? 1 : 2)
                << "the brand picked last lists its boards of " << platforms[round % 2];
        }
    }

    // A brand picked after the platform pick has settled lists its boards.
    Pick(kPlatformList, "Intel LGA1700");
    Pick(kBoard.brandList, "华硕");
    EXPECT_EQ(Count(kBoard.productList), 2);
}

}  // namespace
}  // namespace quotexa::test_support
