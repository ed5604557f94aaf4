// The catalogue figures on the Qt window system (offscreen), the program set
// up as the desktop program sets itself up: the real layouts, the web views
// on the picture server's pages, start-up through the Created event.
//   qt/memory                 resident memory of this process after start-up
//                             and after 200 product picks (each with its
//                             trim), and of the web engine's helper processes
//   floor/<n>                 the raw-query floor, as in catalogue_bench
//   brand_pick/qt/<n>         brand pick until the product list is filled and
//                             the brand list enabled again; the counter
//                             painted_ms adds the layout and painting that
//                             follow on the GUI thread, floor_ms holds a floor
//                             sample taken just before the pick
//   qt/product_pick           product pick until PickProduct has returned;
//                             the counter fetch_ms holds a fetch of the same
//                             picture made just before
//   qt/recalculate, qt/trim   the parts alone
//   qt/picture_6000x4000      SetPicture of a 6000 x 4000 JPEG photo on a
//                             picture label
//   floor/picture_6000x4000   the floor: QImage decoding the same bytes at
//                             full size
//   qt/picture_memory         resident memory before and after six picture
//                             labels show that photo at once
// The benchmarks run on the GUI thread; while a worker runs they turn the
// event loop, as the program's own loop would. Needs the servers that
// bench/run_benchmarks starts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_setup.h"
#include "db/statements.h"
#include "floor_benchmarks.h"
#include "logic/brand_selection.h"
#include "logic/program.h"
#include "logic/program_assembly.h"
#include "logic/recalculation.h"
#include "logic/startup_loaders.h"
#include "model/category_table.h"
#include "platform/http_read_file.h"
#include "platform/working_set.h"
#include "process_memory.h"
#include "qt/list_view.h"
#include "qt/picture_label.h"
#include "qt/qt_window_system.h"
#include "qt/tab_control.h"
#include "qt/web_engine_setup.h"
#include "support/large_photo.h"
#include "timed_routine.h"
#include "ui/main_window_layout.h"

namespace quotexa::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
constexpr ComponentCategory kCategory = ComponentCategory::GraphicsCard;
constexpr int kPicksForMemory = 200;
constexpr auto kWaitBound = 120s;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

[[noreturn]] void Fail(const char* message) {
    std::fprintf(stderr, "qt_bench: %s\n", message);
    std::fflush(stderr);
    std::_Exit(1);
}

// The program on the Qt window system, driven from its GUI thread.
class QtBench {
public:
    QtBench(const BenchServers& servers, const Vendor& vendor)
        : servers_(servers), windows_(ProgramWindows(vendor)), program_(windows_, vendor) {
        windows_.SetEventHandler(
            ProgramEventHandler(program_, [this](const ControlRef& control, EventKind event) {
                if (IsStartUpEvent(control, event)) {
                    windows_.SetText(MainControl(main_window::kServerPortBox),
                                     std::to_string(servers_.cataloguePort));
                }
                return true;
            }));
        // Wakes the event loop now and then, so that waits on conditions no
        // event announces (a worker's thread ending) see them.
        wake_.setInterval(20);
        wake_.start();
    }

    const BenchServers& servers() const { return servers_; }
    QtWindowSystem& windows() { return windows_; }

    // Opens the main window (start-up) and waits until the start-up loaders
    // have filled their lists and ended.
    void StartUp() {
        windows_.OpenWindow(WindowId::MainWindow, false);
        WaitUntil([this] {
            for (const StartupLoader& loader : StartupLoaderOrder()) {
                const std::string_view list =
                    loader.category ? Info(*loader.category).brandList : main_window::kPlatformList;
                if (List(list)->ItemCount() == 0) return false;
            }
            return windows_.RunningWorkers() == 0;
        });
    }

    // Turns the event loop until the condition holds.
    void WaitUntil(const std::function<bool()>& condition) {
        const Clock::time_point deadline = Clock::now() + kWaitBound;
        while (!condition()) {
            if (Clock::now() > deadline) Fail("waited in vain for the program");
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
    }

    // Turns the event loop for a while (pages load, pictures paint).
    void Settle(std::chrono::milliseconds duration) {
        const Clock::time_point until = Clock::now() + duration;
        while (Clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
    }

    ListView* List(std::string_view name) {
        auto* list = dynamic_cast<ListView*>(windows_.Widget(MainControl(name)));
        if (list == nullptr) Fail("a list of the main window is missing");
        return list;
    }

    void ShowPage(int page) {
        auto* tabs =
            dynamic_cast<TabControl*>(windows_.Widget(MainControl(main_window::kTabControl)));
        if (tabs == nullptr) Fail("the tab control is missing");
        tabs->setCurrentIndex(page);
    }

    // Picks the brand as the user would and waits for its worker; the time
    // from the pick until the brand list is enabled again (the worker's
    // last step, after the product list was filled). A brand that is already
    // current is first left for another, untimed.
    Clock::duration PickBrand(ComponentCategory category, int item) {
        const CategoryInfo& info = Info(category);
        ShowPage(info.pageIndex);
        ListView* brands = List(info.brandList);
        if (brands->CurrentItem() == item) {
            brands->PickItem(item == 0 ? 1 : 0);
            WaitUntil([brands] { return brands->isEnabled(); });
        }
        const Clock::time_point start = Clock::now();
        brands->PickItem(item);
        WaitUntil([brands] { return brands->isEnabled(); });
        return Clock::now() - start;
    }

    // The posted work that follows a change on the GUI thread: layout and
    // painting of the changed widgets.
    Clock::duration DrainPostedEvents() {
        const Clock::time_point start = Clock::now();
        QCoreApplication::processEvents();
        return Clock::now() - start;
    }

    // Picks another product of the category's list than the current one; the
    // time until PickProduct has returned. Nothing when the list has fewer
    // than two products or the pick did not reach the quote row.
    std::optional<Clock::duration> PickNextProduct(ComponentCategory category) {
        const CategoryInfo& info = Info(category);
        ListView* products = List(info.productList);
        const int count = products->ItemCount();
        if (count < 2) return std::nullopt;
        const int item = (products->CurrentItem() + 1) % count;
        const Clock::time_point start = Clock::now();
        products->PickItem(item);
        const Clock::duration took = Clock::now() - start;
        const bool reachedRow =
            windows_.GetText(MainControl(info.modelLabel)) == products->GetItemText(item, 1) &&
            windows_.GetText(MainControl(info.channelPriceLabel)) == products->GetItemText(item, 0);
        if (!reachedRow) return std::nullopt;
        return took;
    }

    int FindBrand(std::string_view name) {
        ListView* brands = List(Info(kCategory).brandList);
        for (int item = 0; item < brands->ItemCount(); ++item) {
            if (brands->GetItemText(item, 0) == name) return item;
        }
        return -1;
    }

private:
    BenchServers servers_;
    QtWindowSystem windows_;
    Program program_;
    QTimer wake_;
};

QtBench* activeBench = nullptr;

struct MemoryFigures {
    std::uint64_t ownAfterStartUp = 0;
    std::uint64_t ownAnonymousAfterStartUp = 0;
    std::uint64_t ownProportionalAfterStartUp = 0;
    HelperMemory helpersAfterStartUp;
    std::uint64_t ownAfterPicks = 0;
    std::uint64_t ownAnonymousAfterPicks = 0;
    std::uint64_t ownProportionalAfterPicks = 0;
    HelperMemory helpersAfterPicks;
};

// After start-up, the product lists of every category the start-up loaders
// serve are loaded (their first brand), then 200 products are picked round
// the categories, each pick a change of the category's product.
MemoryFigures MeasureMemory() {
    MemoryFigures figures;
    activeBench->Settle(3000ms);  // the web views load their start pages
    figures.ownAfterStartUp = ResidentBytes(getpid());
    figures.ownAnonymousAfterStartUp = AnonymousResidentBytes(getpid());
    figures.ownProportionalAfterStartUp = ProportionalBytes(getpid());
    figures.helpersAfterStartUp = DescendantMemory(getpid());

    std::vector<ComponentCategory> categories;
    for (const CategoryInfo& info : CategoryTable) {
        if (info.brandSource != BrandSource::StartupLoader) continue;
        activeBench->PickBrand(info.category, 0);
        if (activeBench->List(info.productList)->ItemCount() >= 2)
            categories.push_back(info.category);
    }
    if (categories.empty()) Fail("no category has two products to pick from");
    for (int pick = 0; pick < kPicksForMemory; ++pick) {
        const ComponentCategory category =
            categories[static_cast<std::size_t>(pick) % categories.size()];
        activeBench->ShowPage(Info(category).pageIndex);
        if (!activeBench->PickNextProduct(category)) Fail("a product pick did not fill its row");
        activeBench->DrainPostedEvents();  // the user sees each pick before the next
    }
    activeBench->Settle(1000ms);
    figures.ownAfterPicks = ResidentBytes(getpid());
    figures.ownAnonymousAfterPicks = AnonymousResidentBytes(getpid());
    figures.ownProportionalAfterPicks = ProportionalBytes(getpid());
    figures.helpersAfterPicks = DescendantMemory(getpid());
    return figures;
}

void RegisterMemoryFigures(const MemoryFigures& figures) {
    benchmark::RegisterBenchmark(
        "qt/memory",
        [figures](benchmark::State& state) {
            for (auto _ : state) state.SetIterationTime(1e-9);  // no time: counters only
            const auto bytes = [](std::uint64_t value) { return static_cast<double>(value); };
            state.counters["rss_after_startup"] = bytes(figures.ownAfterStartUp);
            state.counters["rss_after_picks"] = bytes(figures.ownAfterPicks);
            state.counters["rss_anon_after_startup"] = bytes(figures.ownAnonymousAfterStartUp);
            state.counters["rss_anon_after_picks"] = bytes(figures.ownAnonymousAfterPicks);
            state.counters["pss_after_startup"] = bytes(figures.ownProportionalAfterStartUp);
            state.counters["pss_after_picks"] = bytes(figures.ownProportionalAfterPicks);
            state.counters["helpers_rss_after_startup"] =
                bytes(figures.helpersAfterStartUp.residentBytes);
            state.counters["helpers_pss_after_startup"] =
                bytes(figures.helpersAfterStartUp.proportionalBytes);
            state.counters["helpers_after_startup"] = figures.helpersAfterStartUp.processes;
            state.counters["helpers_rss_after_picks"] =
                bytes(figures.helpersAfterPicks.residentBytes);
            state.counters["helpers_pss_after_picks"] =
                bytes(figures.helpersAfterPicks.proportionalBytes);
            state.counters["helpers_after_picks"] = figures.helpersAfterPicks.processes;
            state.counters["picks"] = kPicksForMemory;
        })
        ->UseManualTime()
        ->Iterations(1);
}

// The photo of the picture figures, or the end of the run without one.
std::string LargeJpegBytes() {
    std::string photo = test_support::LargeJpegBytes();
    if (photo.empty()) Fail("the photo could not be encoded");
    return photo;
}

// The picture labels of the first six categories.
std::vector<ControlRef> SixPictureLabels() {
    std::vector<ControlRef> labels;
    for (std::size_t category = 0; category < 6; ++category) {
        labels.push_back(MainControl(CategoryTable[category].pictureLabel));
    }
    return labels;
}

PictureLabel* Label(const ControlRef& label) {
    auto* picture = dynamic_cast<PictureLabel*>(activeBench->windows().Widget(label));
    if (picture == nullptr) Fail("a picture label of the main window is missing");
    return picture;
}

struct PictureMemory {
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    std::uint64_t afterTrim = 0;
    std::uint64_t photoBytes = 0;
};

// The six labels are emptied and the allocator trimmed; then each shows the
// photo, and the first one's page is painted, as the user would see it.
PictureMemory MeasurePictureMemory(const std::string& photo) {
    PictureMemory memory;
    memory.photoBytes = photo.size();
    const std::vector<ControlRef> labels = SixPictureLabels();
    for (const ControlRef& label : labels) activeBench->windows().SetPicture(label, "");
    activeBench->ShowPage(CategoryTable[0].pageIndex);
    activeBench->Settle(200ms);
    TrimWorkingSet();
    memory.before = ResidentBytes(getpid());
    for (const ControlRef& label : labels) {
        activeBench->windows().SetPicture(label, photo);
        if (Label(label)->Picture().isNull()) Fail("a label did not show the photo");
    }
    activeBench->Settle(200ms);
    memory.after = ResidentBytes(getpid());
    TrimWorkingSet();  // as the program does after each pick
    memory.afterTrim = ResidentBytes(getpid());
    return memory;
}

void RegisterPictureBenchmarks(const std::string& photo, const PictureMemory& memory) {
    constexpr int kPictureSamples = 11;
    const auto bytes = std::make_shared<const std::string>(photo);
    const ControlRef label = SixPictureLabels().front();
    RegisterTimedRoutine(
        "qt/picture_6000x4000",
        [bytes, label] {
            activeBench->windows().SetPicture(label, *bytes);
            if (Label(label)->Picture().isNull()) Fail("the label did not show the photo");
        },
        kPictureSamples);
    RegisterTimedRoutine(
        "floor/picture_6000x4000",
        [bytes] {
            QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()),
                                              static_cast<int>(bytes->size()));
            if (decoded.isNull()) Fail("QImage could not decode the photo");
            benchmark::DoNotOptimize(decoded);
        },
        kPictureSamples);
    benchmark::RegisterBenchmark(
        "qt/picture_memory",
        [memory](benchmark::State& state) {
            for (auto _ : state) state.SetIterationTime(1e-9);  // no time: counters only
            state.counters["rss_before"] = static_cast<double>(memory.before);
            state.counters["rss_after"] = static_cast<double>(memory.after);
            state.counters["rss_after_trim"] = static_cast<double>(memory.afterTrim);
            state.counters["photo_bytes"] = static_cast<double>(memory.photoBytes);
            state.counters["labels"] = 6;
        })
        ->UseManualTime()
        ->Iterations(1);
}

// The rows of the largest brand as a worker hands them over, read once from
// the list after a pick of that brand.
using BatchRows = std::vector<std::vector<std::string>>;

std::shared_ptr<const BatchRows> LargestBrandRows() {
    const SizedBrand& largest = kSizedBrands.back();
    const ControlRef list = MainControl(Info(kCategory).productList);
    QtWindowSystem& windows = activeBench->windows();
    const int item = activeBench->FindBrand(largest.name);
    if (item < 0) Fail("the largest sized brand is missing from the graphics-card brands");
    activeBench->PickBrand(kCategory, item);
    const int count = windows.GetItemCount(list);
    const int columns = static_cast<int>(ProductListColumns(kCategory).size());
    auto rows = std::make_shared<BatchRows>();
    rows->reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        std::vector<std::string>& cells = rows->emplace_back();
        for (int column = 0; column < columns; ++column) {
            cells.push_back(windows.GetItemText(list, row, column));
        }
    }
    return rows;
}

// How long one fill of the largest brand holds the GUI thread: the worker's
// batch replacing the list in one window operation.
void RegisterGuiHoldBenchmark(std::shared_ptr<const BatchRows> rows) {
    const SizedBrand& largest = kSizedBrands.back();
    const ControlRef list = MainControl(Info(kCategory).productList);
    benchmark::RegisterBenchmark(
        ("gui_hold/qt/" + std::to_string(largest.products)).c_str(),
        [rows, list, largest](benchmark::State& state) {
            for (auto _ : state) {
                std::vector<std::vector<std::string>> batch = *rows;  // made by the worker
                const Clock::time_point start = Clock::now();
                activeBench->windows().SetListRows(list, std::move(batch), true);
                state.SetIterationTime(Seconds(Clock::now() - start));
                if (activeBench->windows().GetItemCount(list) != largest.products) {
                    state.SkipWithError("the list holds a wrong number of items");
                }
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(ListSamples(largest))
        ->Unit(benchmark::kMillisecond);
}

void RegisterBrandBenchmarks() {
    RegisterFloorBenchmarks(activeBench->servers(), kCategory);
    for (const SizedBrand& brand : kSizedBrands) {
        benchmark::RegisterBenchmark(
            ("brand_pick/qt/" + std::to_string(brand.products)).c_str(),
            [brand](benchmark::State& state) {
                const int item = activeBench->FindBrand(brand.name);
                if (item < 0) {
                    state.SkipWithError("the brand is not in the brand list");
                    return;
                }
                for (auto _ : state) {
                    if (!PairFloorSample(state, activeBench->servers(), kCategory, brand)) return;
                    const Clock::duration filled = activeBench->PickBrand(kCategory, item);
                    const Clock::duration painted = activeBench->DrainPostedEvents();
                    state.SetIterationTime(Seconds(filled));
                    state.counters["painted_ms"] = 1000.0 * Seconds(filled + painted);
                    if (activeBench->List(Info(kCategory).productList)->ItemCount() !=
                        brand.products) {
                        state.SkipWithError("the product list holds a wrong number of items");
                    }
                }
            })
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(ListSamples(brand))
            ->Unit(benchmark::kMillisecond);
    }
}

void RegisterPickBenchmarks() {
    constexpr int kPickSamples = 41;
    // Each pick is paired with a fetch of the same picture just before it
    // (counter fetch_ms), so that the pick without its fetch can be told.
    benchmark::RegisterBenchmark(
        "qt/product_pick",
        [](benchmark::State& state) {
            QtBench& bench = *activeBench;
            ListView* products = bench.List(Info(kCategory).productList);
            auto* label = dynamic_cast<PictureLabel*>(
                bench.windows().Widget(MainControl(Info(kCategory).pictureLabel)));
            for (auto _ : state) {
                const int next = (products->CurrentItem() + 1) % products->ItemCount();
                const std::string address = PictureAddress("http://" + bench.servers().webHost,
                                                           products->GetItemText(next, 3));
                const Clock::time_point fetchStart = Clock::now();
                const std::string picture = HttpReadFile(address);
                const Clock::duration fetch = Clock::now() - fetchStart;
                const auto took = bench.PickNextProduct(kCategory);
                if (!took) {
                    state.SkipWithError("the pick did not fill the row");
                    return;
                }
                state.SetIterationTime(Seconds(*took));
                state.counters["fetch_ms"] = 1000.0 * Seconds(fetch);
                if (picture.empty() || label == nullptr || label->Picture().isNull()) {
                    state.SkipWithError("the pick did not show the served picture");
                }
            }
            bench.DrainPostedEvents();  // untimed: the pick shows
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kPickSamples)
        ->Unit(benchmark::kMicrosecond);

    RegisterTimedRoutine(
        "qt/recalculate", [] { RecalculateQuote(activeBench->windows()); }, kPickSamples);
    RegisterTimedRoutine("qt/trim", TrimWorkingSet, kPickSamples);
}

void RunOnGuiThread() {
    activeBench->StartUp();
    RegisterMemoryFigures(MeasureMemory());
    const std::string photo = LargeJpegBytes();
    RegisterPictureBenchmarks(photo, MeasurePictureMemory(photo));
    // One untimed load of every sized brand: warm server caches and
    // allocations for every sample alike.
    for (const SizedBrand& brand : kSizedBrands) {
        const int item = activeBench->FindBrand(brand.name);
        if (item < 0) Fail("a sized brand is missing from the graphics-card brands");
        activeBench->PickBrand(kCategory, item);
        activeBench->DrainPostedEvents();
    }
    const std::shared_ptr<const BatchRows> largestRows = LargestBrandRows();
    activeBench->PickBrand(kCategory, 0);  // a demo brand: its pictures are on the server
    RegisterPickBenchmarks();
    RegisterBrandBenchmarks();
    RegisterGuiHoldBenchmark(largestRows);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

}  // namespace
}  // namespace quotexa::bench

int main(int argc, char* argv[]) {
    using namespace quotexa;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bench::BenchServers servers = bench::ReadBenchServers();

    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    bench::QtBench qtBench(servers, bench::BenchVendor(servers));
    bench::activeBench = &qtBench;
    QTimer::singleShot(0, &application, [] {
        bench::RunOnGuiThread();
        // As the program does: end at once, tearing nothing down (the web
        // engine's helpers end with their parent).
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(0);
    });
    return QApplication::exec();
}
