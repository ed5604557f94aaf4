// Many counters on one catalogue: starts N headless counters at once in this
// process, each the whole program (its windows, its eleven start-up loaders,
// its own connections), then lets every counter make its brand picks, all
// counters at the same time. Prints what a chain's operator wants to know:
//   load_counters counters=N startup_all_ms=... startup_median_ms=...
//     picks=... picks_empty=... picks_empty_expected=... unfinished=...
// "picks_empty" counts picks whose product list came back empty although a
// lone counter gets rows for the same brand (a connection the server turned
// away: a pick is not retried); "unfinished" counts counters whose start-up
// loaders had not filled every list by the deadline (loaders do retry, so
// only a server that never lets them in leaves one unfinished).
//
//   load_counters <host> <port> <counters> <picks per counter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "headless/headless_driver.h"
#include "headless/headless_window_system.h"
#include "logic/program.h"
#include "logic/program_assembly.h"
#include "model/category_table.h"
#include "ui/main_window_layout.h"

namespace quotexa {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(300);

struct Counter {
    explicit Counter(const Vendor& vendor)
        : windows(ProgramWindows(vendor)), driver(windows), program(windows, vendor) {
        windows.SetEventHandler(ProgramEventHandler(program, HoldStartUpBack()));
        windows.OpenWindow(WindowId::MainWindow, false);
    }
    HeadlessWindowSystem windows;
    HeadlessDriver driver;
    Program program;
    Clock::duration startup{};
    bool started = false;
};

// The brand lists the start-up loaders fill, in grid order.
std::vector<ComponentCategory> PickedCategories() {
    std::vector<ComponentCategory> categories;
    for (ComponentCategory category : kAllCategories) {
        if (Info(category).brandSource == BrandSource::StartupLoader)
            categories.push_back(category);
    }
    return categories;
}

// The k-th pick of every counter: a category in turn, and a brand of it.
struct PickPlan {
    ComponentCategory category;
    int item;
};

PickPlan PlanOf(int k, int brandCount, const std::vector<ComponentCategory>& categories) {
    return {categories[static_cast<std::size_t>(k) % categories.size()],
            brandCount > 0 ? (k / static_cast<int>(categories.size()) + 1) % brandCount : 0};
}

// Makes the picks on one counter; returns which came back with rows.
std::vector<bool> MakePicks(Counter& counter, int picks,
                            const std::vector<ComponentCategory>& categories) {
    std::vector<bool> filled;
    for (int k = 0; k < picks; ++k) {
        const ComponentCategory category =
            categories[static_cast<std::size_t>(k) % categories.size()];
        const ControlRef brands = MainControl(Info(category).brandList);
        const PickPlan plan = PlanOf(k, counter.windows.GetItemCount(brands), categories);
        // Picking the item that already has the focus raises nothing: take
        // another first.
        if (counter.windows.GetCurrentItem(brands) == plan.item) {
            counter.driver.SelectItem(brands, plan.item == 0 ? 1 : 0);
            counter.driver.WaitForWorkers(kDeadline);
        }
        counter.driver.SelectItem(brands, plan.item);
        counter.driver.WaitForWorkers(kDeadline);
        filled.push_back(
            counter.windows.GetItemCount(MainControl(Info(plan.category).productList)) > 0);
    }
    return filled;
}

int Run(const std::string& host, int port, int counters, int picks) {
    Vendor vendor = CompiledInVendor();
    vendor.catalogueHost = host;
    vendor.webHost = "127.0.0.1:9";
    const std::vector<ComponentCategory> categories = PickedCategories();

    // What a lone counter gets: the reference for every pick.
    std::vector<bool> expected;
    {
        Counter lone(vendor);
        lone.windows.SetText(MainControl(main_window::kServerAddressBox), host);
        lone.windows.SetText(MainControl(main_window::kServerPortBox), std::to_string(port));
        StartProgram(lone.program);
        if (!lone.driver.WaitForWorkers(kDeadline)) {
            std::fprintf(stderr, "load_counters: a lone counter could not start\n");
            return 1;
        }
        expected = MakePicks(lone, picks, categories);
    }

    std::vector<std::unique_ptr<Counter>> all;
    all.reserve(static_cast<std::size_t>(counters));
    for (int i = 0; i < counters; ++i) {
        all.push_back(std::make_unique<Counter>(vendor));
        all.back()->windows.SetText(MainControl(main_window::kServerAddressBox), host);
        all.back()->windows.SetText(MainControl(main_window::kServerPortBox), std::to_string(port));
    }

    const Clock::time_point start = Clock::now();
    for (auto& counter : all) StartProgram(counter->program);
    std::vector<std::thread> watchers;
    for (auto& counter : all) {
        watchers.emplace_back([&counter, start] {
            counter->started = counter->driver.WaitForWorkers(kDeadline);
            counter->startup = Clock::now() - start;
        });
    }
    for (std::thread& watcher : watchers) watcher.join();
    watchers.clear();

    std::vector<std::vector<bool>> results(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i]->started) continue;
        watchers.emplace_back([&, i] { results[i] = MakePicks(*all[i], picks, categories); });
    }
    for (std::thread& watcher : watchers) watcher.join();

    std::vector<long long> startupMs;
    int unfinished = 0;
    int emptyPicks = 0;
    int expectedEmpty = 0;
    int madePicks = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i]->started) {
            ++unfinished;
            continue;
        }
        startupMs.push_back(
            std::chrono::duration_cast<std::chrono::milliseconds>(all[i]->startup).count());
        for (std::size_t k = 0; k < results[i].size(); ++k) {
            ++madePicks;
            if (!expected[k]) ++expectedEmpty;
            if (expected[k] && !results[i][k]) ++emptyPicks;
        }
    }
    std::sort(startupMs.begin(), startupMs.end());
    const long long all_ms = startupMs.empty() ? -1 : startupMs.back();
    const long long median_ms = startupMs.empty() ? -1 : startupMs[startupMs.size() / 2];
    std::printf(
        "load_counters counters=%d startup_all_ms=%lld startup_median_ms=%lld picks=%d "
        "picks_empty=%d picks_empty_expected=%d unfinished=%d\n",
        counters, all_ms, median_ms, madePicks, emptyPicks, expectedEmpty, unfinished);
    std::fflush(stdout);
    // Counters whose loaders never finished still have threads running: end
    // the process without tearing down what they use.
    std::_Exit(0);
}

}  // namespace
}  // namespace quotexa

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: load_counters <host> <port> <counters> <picks per counter>\n");
        return 2;
    }
    return quotexa::Run(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
}
