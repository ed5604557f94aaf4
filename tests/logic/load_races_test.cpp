// Two loads for one list at once, on the headless window system against the
// run's catalogue server. Each load goes through a proxy of its own that
// holds the catalogue's answer until the test lets it go, so both orders of
// finishing are played out exactly: a list ends with the answer to its latest
// request, never shows an overtaken one meanwhile, and its brand list is
// usable again once that answer is in.
#include <functional>

#include "logic/browsing_fixture.h"
#include "logic/list_filling.h"
#include "model/category_table.h"
#include "support/fault_proxy.h"
#include "ui/main_window_layout.h"

namespace quotexa::test_support {
namespace {

using CC = ComponentCategory;
using main_window::kPlatformList;
using Models = std::vector<std::string>;

class LoadRaceTest : public BrowsingTest {
protected:
    void SetUp() override {
        BrowsingTest::SetUp();
        if (HasFatalFailure()) return;
        StartUp();
    }

public:
    // The user's requests, which the table of races makes.
    void PickPlatform(std::string_view platform) {
        driver().SelectItem(MainControl(kPlatformList), ItemIndex(kPlatformList, platform));
    }
    void PickBrand(CC category, std::string_view brand) {
        const std::string_view list = Info(category).brandList;
        driver().SelectItem(MainControl(list), ItemIndex(list, brand));
    }
    void SearchModels(CC category, std::string_view typed) {
        driver().Click(MainControl(main_window::ModelSearchButton(category)));
        const ControlRef box = MainControl(main_window::ModelSearchBox(category));
        driver().TypeText(box, typed);
        driver().PressEnter(box);
    }

protected:
    Models ModelsIn(CC category) {
        Models models;
        for (const auto& cells : Items(Info(category).productList, 2)) models.push_back(cells[1]);
        return models;
    }
    bool BrandListDisabled(CC category) {
        return driver().IsDisabled(MainControl(Info(category).brandList));
    }
};

using Request = std::function<void(LoadRaceTest&)>;

struct Race {
    const char* what;
    std::string_view platformBefore;  // picked, and loaded, before the race
    Request first;
    Request second;
    CC list;        // the list both requests fill
    Models answer;  // the answer to the second, latest, request
    // A platform pick answers the motherboard list at once (it empties it),
    // so its brand list is usable while the pick's brands are still loading.
    bool brandListUsableMeanwhile = false;
};

Request Platform(std::string_view name) {
    return [name](LoadRaceTest& test) { test.PickPlatform(name); };
}
Request Brand(CC category, std::string_view brand) {
    return [category, brand](LoadRaceTest& test) { test.PickBrand(category, brand); };
}
Request Search(CC category, std::string_view typed) {
    return [category, typed](LoadRaceTest& test) { test.SearchModels(category, typed); };
}

TEST_F(LoadRaceTest, AListShowsOnlyTheAnswerToItsLatestRequestWhicheverEndsFirst) {
    const Race races[] = {
        {"brand pick, then a search on its page", "", Brand(CC::GraphicsCard, "七彩虹"),
         Search(CC::GraphicsCard, "4060"), CC::GraphicsCard,
         Models{"iGame GeForce RTX 4060 Ultra W OC 8G", "DUAL RTX 4060 O8G"}},
        {"search, then another search", "", Search(CC::GraphicsCard, "4060"),
         Search(CC::GraphicsCard, "dual"), CC::GraphicsCard, Models{"DUAL RTX 4060 O8G"}},
        {"CPU search, then a platform pick", "Intel LGA1700", Search(CC::Cpu, "i5"),
         Platform("AMD AM5"), CC::Cpu, Models{"锐龙5 7500F 散片", "锐龙7 7800X3D 盒装"}},
        {"platform pick, then a CPU search", "Intel LGA1700", Platform("AMD AM5"),
         Search(CC::Cpu, "7800"), CC::Cpu, Models{"锐龙7 7800X3D 盒装"}},
        {"motherboard search, then a platform pick", "Intel LGA1700",
         Search(CC::Motherboard, "b760"), Platform("AMD AM5"), CC::Motherboard, Models{}, true},
        {"platform pick, then a motherboard search", "Intel LGA1700", Platform("AMD AM5"),
         Search(CC::Motherboard, "b6"), CC::Motherboard,
         Models{"TUF GAMING B650M-PLUS", "MAG B650 TOMAHAWK WIFI"}},
        {"motherboard brand pick, then a platform pick", "Intel LGA1700",
         Brand(CC::Motherboard, "华硕"), Platform("AMD AM5"), CC::Motherboard, Models{}, true},
        {"platform pick, then a motherboard brand pick", "Intel LGA1700", Platform("AMD AM5"),
         Brand(CC::Motherboard, "微星"), CC::Motherboard, Models{"MAG B650 TOMAHAWK WIFI"}},
    };
    for (const Race& race : races) {
        for (const bool firstEndsFirst : {true, false}) {
            const std::string what =
                std::string(race.what) + (firstEndsFirst ? ", first ends first" : ", latest first");
            SCOPED_TRACE(what);
            PointAtPort(server().port);
            if (!race.platformBefore.empty() &&
                CurrentItemText(windows(), MainControl(kPlatformList)) != race.platformBefore) {
                Pick(kPlatformList, race.platformBefore);
            }
            ASSERT_TRUE(driver().WaitForWorkers(30s));

            FaultProxy first(server().host, server().port, FaultProxy::Mode::HoldResults);
            FaultProxy second(server().host, server().port, FaultProxy::Mode::HoldResults);
            PointAtPort(first.Port());
            race.first(*this);
            ASSERT_TRUE(first.WaitUntilHolding(30s));
            PointAtPort(second.Port());
            race.second(*this);
            ASSERT_TRUE(second.WaitUntilHolding(30s));
            const Models shown = ModelsIn(race.list);

            if (firstEndsFirst) {
                first.Release();
                ASSERT_TRUE(driver().WaitForWorkersAtMost(1, 30s));
                EXPECT_EQ(ModelsIn(race.list), shown) << "an overtaken answer landed";
                if (!Info(race.list).brandList.empty()) {
                    EXPECT_EQ(BrandListDisabled(race.list), !race.brandListUsableMeanwhile)
                        << "the brand list is usable only once its latest request is answered";
                }
                second.Release();
            } else {
                second.Release();
                ASSERT_TRUE(driver().WaitForWorkersAtMost(1, 30s));
                EXPECT_EQ(ModelsIn(race.list), race.answer);
                first.Release();
            }
            ASSERT_TRUE(driver().WaitForWorkers(30s));
            EXPECT_EQ(ModelsIn(race.list), race.answer);
            if (!Info(race.list).brandList.empty()) {
                EXPECT_FALSE(BrandListDisabled(race.list));
            }
            EXPECT_FALSE(driver().IsDisabled(MainControl(kPlatformList)));
        }
    }
}

// Digits typed into a retail-price box while a search runs stay in the box:
// the results land without taking the keyboard to the list.
TEST_F(LoadRaceTest, ASearchEndingWhileTheUserTypesElsewhereLeavesTheFocusThere) {
    const CategoryInfo& graphics = Info(CC::GraphicsCard);
    FaultProxy held(server().host, server().port, FaultProxy::Mode::HoldResults);
    PointAtPort(held.Port());
    SearchModels(CC::GraphicsCard, "4060");
    ASSERT_TRUE(held.WaitUntilHolding(30s));
    driver().TypeText(MainControl(graphics.retailPriceBox), "2500");
    held.Release();
    ASSERT_TRUE(driver().WaitForWorkers(30s));
    EXPECT_EQ(ModelsIn(CC::GraphicsCard).size(), 2u);
    EXPECT_EQ(driver().FocusedControl(), MainControl(graphics.retailPriceBox));
    EXPECT_EQ(Text(graphics.retailPriceBox), "2500");

    // Left alone, the list takes the keyboard when the results land.
    PointAtPort(server().port);
    SearchModels(CC::GraphicsCard, "dual");
    ASSERT_TRUE(driver().WaitForWorkers(30s));
    EXPECT_EQ(driver().FocusedControl(), MainControl(graphics.productList));
}

}  // namespace
}  // namespace quotexa::test_support
