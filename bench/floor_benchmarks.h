// The floor every product-list figure is measured against: the product
// statement of each sized brand through the client library alone. Both the
// headless and the Qt benchmark programs register it, so each can be set
// beside its own list figures.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench_setup.h"
#include "db/statements.h"
#include "logic/brand_selection.h"

namespace quotexa::bench {

// Samples per figure: fewer for the largest brand, whose samples take longest.
constexpr int ListSamples(const SizedBrand& brand) {
    if (brand.products >= 100000) return 5;
    return brand.products >= 5000 ? 11 : 21;
}

// One floor sample: the brand's product statement through the client library
// alone, in seconds; nothing when it read a wrong number of rows.
inline std::optional<double> FloorSample(const BenchServers& servers, ComponentCategory category,
                                         const SizedBrand& brand) {
    const std::string statement = BrandProductListStatement(category, brand.name);
    const std::vector<std::string_view> columns = CatalogueColumns(ProductListColumns(category));
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t rows = FloorQuery(servers, statement, columns);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rows != static_cast<std::uint64_t>(brand.products)) return std::nullopt;
    return seconds;
}

// Runs a floor sample just before a brand pick's sample and keeps it in the
// counter floor_ms: the catalogue server's pace drifts over a run by more
// than the margins judged, and a floor taken beside each pick drifts with it.
// False (and the benchmark skipped) when the floor read wrong.
inline bool PairFloorSample(benchmark::State& state, const BenchServers& servers,
                            ComponentCategory category, const SizedBrand& brand) {
    const std::optional<double> floor = FloorSample(servers, category, brand);
    if (!floor) {
        state.SkipWithError("the floor query read a wrong number of rows");
        return false;
    }
    state.counters["floor_ms"] = 1000.0 * *floor;
    return true;
}

// Registers floor/<n> for every sized brand of the category; the servers are
// those of the run, valid for as long as the benchmarks run.
inline void RegisterFloorBenchmarks(const BenchServers& servers, ComponentCategory category) {
    for (const SizedBrand& brand : kSizedBrands) {
        benchmark::RegisterBenchmark(
            ("floor/" + std::to_string(brand.products)).c_str(),
            [&servers, category, brand](benchmark::State& state) {
                for (auto _ : state) {
                    const std::optional<double> seconds = FloorSample(servers, category, brand);
                    state.SetIterationTime(seconds.value_or(0.0));
                    if (!seconds)
                        state.SkipWithError("the floor query read a wrong number of rows");
                }
            })
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(ListSamples(brand))
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace quotexa::bench
