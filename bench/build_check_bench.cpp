// The build check after a pick, set beside the recalculation's own
// arithmetic on the same twelve rows: the check runs after every pick, so
// it must not be the slow part of one. Both run on a full quote of the demo
// catalogue's texts; bench/run_benchmarks prints the figure
// build_check/after_pick as the ratio of their medians.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

#include "buildcheck/build_check.h"
#include "quote/capitals.h"
#include "quote/conversions.h"
#include "quote/quote_total.h"

namespace quotexa {
namespace {

using CC = ComponentCategory;

// One row of the quote as the window holds it: the texts of its model,
// flags, quantity, channel price and retail price.
struct QuoteLine {
    CC category;
    const char* model;
    const char* firstFlag;
    const char* secondFlag;
    const char* quantity;
    const char* channelPrice;
    const char* retailPrice;
};

constexpr std::array<QuoteLine, kCategoryCount> kQuote = {{
    {CC::Motherboard, "TUF GAMING B760M-PLUS WIFI", "", "a", "1", "959", "1099"},
    {CC::Cpu, "酷睿 i5-14600KF 盒装", "", "", "1", "1699", "1899"},
    {CC::HardDisk, "990 EVO Plus 1TB NVMe固态", "", "", "1", "599", "689"},
    {CC::Memory, "FURY Beast DDR5 6000 32G(16G×2)", "", "", "1", "769", "869"},
    {CC::GraphicsCard, "iGame GeForce RTX 4070 SUPER Ultra W OC 12G", "", "", "1", "4799", "5299"},
    {CC::OpticalDrive, "DVR-XU01C 外置刻录机", "", "", "1", "229", "269"},
    {CC::Case, "MasterBox TD500 Mesh V2", "", "", "1", "429", "499"},
    {CC::PowerSupply, "MVP K650 金牌全模组 650W", "", "", "1", "469", "539"},
    {CC::Monitor, "S2721DGF 27英寸 2K 165Hz", "", "", "1", "1899", "2099"},
    {CC::KeyboardMouse, "MK275 无线键鼠套装", "", "", "1", "99", "129"},
    {CC::Cooler, "PA120 SE 双塔风冷", "", "", "1", "199", "239"},
    {CC::Speakers, "R101V 2.1声道 多媒体音箱", "", "", "2", "149", "179.5"},
}};

constexpr std::string_view kPlatform = "Intel LGA1700";

// The check as the window will run it after a pick: the rows read into
// QuoteRows, the check, the verdict.
void BM_BuildCheckAfterPick(benchmark::State& state) {
    const BuildRulesLoad load = LoadBuildRules(BuildRulesFileOfThisProgram());
    if (!load.rules) {
        state.SkipWithError(load.message.c_str());
        return;
    }
    for (auto _ : state) {
        std::array<QuoteRow, kCategoryCount> rows;
        for (std::size_t i = 0; i < kQuote.size(); ++i) {
            rows[i] = {kQuote[i].category, kQuote[i].model, kQuote[i].firstFlag,
                       kQuote[i].secondFlag};
        }
        const BuildCheckResult result = CheckBuild(*load.rules, rows, kPlatform);
        benchmark::DoNotOptimize(VerdictOf(&result));
    }
}
BENCHMARK(BM_BuildCheckAfterPick);

// The floor: the arithmetic RecalculateQuote does on the same rows, without
// the controls: both totals from the quantity and price texts, their texts,
// the shown totals read back, the profit and both amounts in capitals.
void BM_RecalculationArithmetic(benchmark::State& state) {
    const auto gridTotal = [](const char* QuoteLine::*price) {
        std::array<RowAmount, kCategoryCount> amounts{};
        for (std::size_t i = 0; i < kQuote.size(); ++i) {
            amounts[i] = {TextToNumber(kQuote[i].quantity), TextToNumber(kQuote[i].*price)};
        }
        return QuoteTotal(amounts);
    };
    for (auto _ : state) {
        const std::string channel = NumberToText(gridTotal(&QuoteLine::channelPrice));
        const std::string retail = NumberToText(gridTotal(&QuoteLine::retailPrice));
        const double shownChannel = TextToNumber(channel);
        const double shownRetail = TextToNumber(retail);
        benchmark::DoNotOptimize(NumberToText(shownRetail - shownChannel));
        benchmark::DoNotOptimize(AmountInCapitals(shownChannel, false));
        benchmark::DoNotOptimize(AmountInCapitals(shownRetail, false));
    }
}
BENCHMARK(BM_RecalculationArithmetic);

}  // namespace
}  // namespace quotexa

BENCHMARK_MAIN();
