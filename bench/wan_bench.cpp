// The catalogue across a slow road: every byte between the program and the
// catalogue server passes a delay proxy on loopback (25 ms each way, a 50 ms
// round trip, as a counter in one city and the vendor's server in another),
// and the catalogue speaks TLS with its certificate verified (required).
//   wan/brand_pick/50   a brand pick of 50 products on the headless window
//                       system until its worker has ended; counters:
//                       floor_ms  the same statement on an already open TLS
//                                 connection through libmariadb alone, over
//                                 the same proxy
//                       fresh_ms  the same statement on a new TLS connection
//                                 (set-up included): what every pick cost
//                                 before the program kept its connections
//   wan/startup         a fresh program's start-up until the eleven lists
//                       are filled; counter floor_ms: one TLS connection's
//                       set-up plus one statement through libmariadb alone
//   wan/product_pick    a product pick whose picture (64 KB) comes over the
//                       same road from an https site: how long the window
//                       thread is held, the fetch being on it; counters:
//                       fetch_ms      the picture fetched alone the same way
//                                     (its TLS session resumed, as the
//                                     pick's is)
//                       round_trip_ms the road's round trip
// Needs the servers of bench/run_benchmarks, started with TLS
// (CATALOGUE_TLS_CA); without it, says so and measures nothing.
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_setup.h"
#include "db/statements.h"
#include "logic/brand_selection.h"
#include "logic/startup_loaders.h"
#include "platform/http_read_file.h"
#include "support/fault_proxy.h"
#include "support/http_test_server.h"
#include "support/main_window_harness.h"
#include "support/test_certificates.h"
#include "ui/main_window_layout.h"

namespace quotexa::bench {
namespace {

using Clock = std::chrono::steady_clock;
// Delay each proxy adds in each direction; product_pick reports the round trip as twice this, 2 ×
// 25 = 50 ms.
constexpr auto kOneWay = std::chrono::milliseconds(25);
// Upper bound on every wait for the program's workers, so a road that stalls ends the benchmark
// with an error instead of hanging the run.
constexpr auto kWorkerTimeout = std::chrono::seconds(120);
constexpr ComponentCategory kCategory = ComponentCategory::GraphicsCard;
// The first sized brand: its product count names the brand pick benchmark (50 gives
// "wan/brand_pick/50") and is the row count that each of the three ways of reading it must return.
constexpr SizedBrand kBrand = kSizedBrands[0];

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// Size of each picture the https site serves; product_pick requires the fetched bytes to be
// exactly this long.
constexpr std::size_t kPictureBytes = 64 * 1024;

// What every benchmark shares: the catalogue servers, the CA file that verifies the catalogue, the
// delay proxy in front of it and, when certificates could be made, an https site behind its own
// delay proxy; web and webProxy stay null otherwise.
struct Road {
    BenchServers servers;
    std::string authority;
    std::unique_ptr<test_support::FaultProxy> proxy;
    // The https site of the pictures, behind a delay proxy of its own.
    std::filesystem::path webCertificates;
    std::unique_ptr<test_support::HttpTestServer> web;
    std::unique_ptr<test_support::FaultProxy> webProxy;

    // The web fields are set only when the site's proxy exists; pointing webHost at the proxy's
    // port sends every picture fetch through the delay, and the CA file is the one made with the
    // site's certificate.
    ProgramSettings Settings() const {
        ProgramSettings settings;
        settings.vendor = BenchVendor(servers);
        settings.catalogueTls = CatalogueTls::Required;
        settings.catalogueCaFile = authority;
        if (webProxy) {
            settings.vendor.webScheme = "https";
            settings.vendor.webHost = "127.0.0.1:" + std::to_string(webProxy->Port());
            settings.webCaFile = webCertificates / "ca.pem";
        }
        return settings;
    }
};

// Set by main before any benchmark is registered and cleared after the run; the benchmark bodies
// dereference it, so they may only run in between.
Road* road = nullptr;

// A TLS connection through the proxy with libmariadb alone, verified as the
// program verifies; null when it fails.
MYSQL* FloorConnect() {
    // Every failure after this allocation closes the handle before returning null, so callers only
    // close what they got back.
    MYSQL* connection = mysql_init(nullptr);
    if (connection == nullptr) return nullptr;
    const my_bool yes = 1;
    mysql_options(connection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // Enforcing TLS and verifying the server certificate make a failed handshake or a wrong
    // certificate end the connection instead of falling back, so the floor pays for the same
    // verified handshake the program does.
    mysql_optionsv(connection, MYSQL_OPT_SSL_ENFORCE, &yes);
    mysql_optionsv(connection, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &yes);
    mysql_optionsv(connection, MYSQL_OPT_SSL_CA, road->authority.c_str());
    // The port is the proxy's, not the catalogue's, so both the handshake and the statement pay
    // the 25 ms each way.
    if (mysql_real_connect(connection, road->servers.catalogueHost.c_str(),
                           road->servers.account.c_str(), road->servers.password.c_str(), "zov_k",
                           static_cast<unsigned int>(road->proxy->Port()), nullptr, 0) == nullptr) {
        std::fprintf(stderr, "floor connection: %s\n", mysql_error(connection));
        mysql_close(connection);
        return nullptr;
    }
    return connection;
}

// The statement's rows, every cell read as the program reads them; 0 on a failure.
std::uint64_t FloorRows(MYSQL* connection, const std::string& statement) {
    // A statement that yields no rows also returns 0; the callers treat 0, or any count other than
    // the one wanted, as a failed repetition.
    if (mysql_real_query(connection, statement.data(),
                         static_cast<unsigned long>(statement.size())) != 0) {
        return 0;
    }
    MYSQL_RES* result = mysql_store_result(connection);
    if (result == nullptr) return 0;
    std::uint64_t rows = 0;
    // One buffer reused for every cell; copying each cell with its length keeps embedded zero
    // bytes, and a null cell is copied as an empty string.
    std::string cell;
    const unsigned int fields = mysql_num_fields(result);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        for (unsigned int at = 0; at < fields; ++at) {
            cell.assign(row[at] == nullptr ? "" : row[at], lengths[at]);
        }
        ++rows;
    }
    mysql_free_result(result);
    return rows;
}

// Linear scan comparing column 0 of each item; returns -1 when no item has that text.
int FindItem(WindowSystem& windows, const ControlRef& list, std::string_view text) {
    for (int item = 0; item < windows.GetItemCount(list); ++item) {
        if (windows.GetItemText(list, item, 0) == text) return item;
    }
    return -1;
}

void RegisterBrandPick() {
    benchmark::RegisterBenchmark(
        ("wan/brand_pick/" + std::to_string(kBrand.products)).c_str(),
        [](benchmark::State& state) {
            // Each repetition builds its own harness and runs its start-up untimed, so every timed
            // pick starts from freshly filled lists.
            MainWindowHarness harness(road->Settings());
            harness.SetCatalogue(road->servers.catalogueHost, road->proxy->Port());
            harness.RunStartUp();
            if (!harness.driver().WaitForWorkers(kWorkerTimeout)) {
                state.SkipWithError("the start-up lists did not fill over the road");
                return;
            }
            WindowSystem& windows = harness.windows();
            const ControlRef brands = MainControl(Info(kCategory).brandList);
            const ControlRef products = MainControl(Info(kCategory).productList);
            const int item = FindItem(windows, brands, kBrand.name);
            if (item < 0) {
                state.SkipWithError("the brand is not in the brand list");
                return;
            }
            const std::string statement = BrandProductListStatement(kCategory, kBrand.name);
            // Opened after the start-up and kept for the repetition, so floor_ms times only the
            // statement on an already open connection.
            MYSQL* open = FloorConnect();
            if (open == nullptr) {
                state.SkipWithError("no TLS connection through the proxy");
                return;
            }
            for (auto _ : state) {
                // Another brand first, untimed: picking the current one raises nothing.
                harness.driver().SelectItem(brands, item == 0 ? 1 : 0);
                harness.driver().WaitForWorkers(kWorkerTimeout);

                // Three measurements in turn: the statement on the open connection, then a new
                // connection plus the statement, then the program's own pick; only the last
                // becomes the iteration time.
                Clock::time_point start = Clock::now();
                const std::uint64_t floorRows = FloorRows(open, statement);
                const double floor = Seconds(Clock::now() - start);

                start = Clock::now();
                MYSQL* fresh = FloorConnect();
                const std::uint64_t freshRows = fresh ? FloorRows(fresh, statement) : 0;
                const double freshSeconds = Seconds(Clock::now() - start);
                if (fresh) mysql_close(fresh);

                start = Clock::now();
                harness.driver().SelectItem(brands, item);
                harness.driver().WaitForWorkers(kWorkerTimeout);
                // With UseManualTime, this figure, not the wall time of the loop body, is what the
                // report shows.
                state.SetIterationTime(Seconds(Clock::now() - start));
                state.counters["floor_ms"] = 1000 * floor;
                state.counters["fresh_ms"] = 1000 * freshSeconds;
                const auto wanted = static_cast<std::uint64_t>(kBrand.products);
                // All three counts must equal the brand's product count; a mismatch marks the
                // repetition as errored while its counters stay recorded.
                if (floorRows != wanted || freshRows != wanted ||
                    windows.GetItemCount(products) != kBrand.products) {
                    state.SkipWithError("a wrong number of products");
                }
            }
            mysql_close(open);
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(15)
        ->Unit(benchmark::kMillisecond);
}

void RegisterProductPick() {
    benchmark::RegisterBenchmark(
        "wan/product_pick",
        [](benchmark::State& state) {
            // Main leaves webProxy null when no certificates could be made, so no https site
            // exists to serve pictures.
            if (!road->webProxy) {
                state.SkipWithError("no https site (openssl made no certificate)");
                return;
            }
            MainWindowHarness harness(road->Settings());
            harness.SetCatalogue(road->servers.catalogueHost, road->proxy->Port());
            harness.RunStartUp();
            WindowSystem& windows = harness.windows();
            const ControlRef brands = MainControl(Info(kCategory).brandList);
            const ControlRef products = MainControl(Info(kCategory).productList);
            const ControlRef picture = MainControl(Info(kCategory).pictureLabel);
            if (!harness.driver().WaitForWorkers(kWorkerTimeout)) {
                state.SkipWithError("the start-up lists did not fill over the road");
                return;
            }
            // Selected untimed, only so that the product list fills before the two pictures are
            // set up.
            harness.driver().SelectItem(brands, FindItem(windows, brands, kBrand.name));
            harness.driver().WaitForWorkers(kWorkerTimeout);
            if (windows.GetItemCount(products) < 2) {
                state.SkipWithError("the brand has fewer than two products");
                return;
            }
            // Read again for the CA file and the site address that the program itself would use.
            const ProgramSettings settings = road->Settings();
            HttpFetchLimits limits;
            limits.caFile = settings.webCaFile.string();
            std::array<std::string, 2> addresses;
            // For the first two products, column 3 gives the name; the site serves 64 KB under
            // "tp/<name>", filled with 'a' for the first and 'b' for the second, so a shown
            // picture can be told apart from the other.
            for (int item = 0; item < 2; ++item) {
                const std::string name = windows.GetItemText(products, item, 3);
                road->web->AddFile("tp/" + name,
                                   std::string(kPictureBytes, static_cast<char>('a' + item)));
                addresses[static_cast<std::size_t>(item)] =
                    PictureAddress(settings.vendor.WebSiteAddress(), name);
            }
            int next = 0;
            // Alternating between products 0 and 1 makes each pick a different product from the
            // one already selected.
            for (auto _ : state) {
                const std::string& address = addresses[static_cast<std::size_t>(next)];
                Clock::time_point start = Clock::now();
                // Fetched alone first, outside the window thread, with the same CA settings the
                // program uses.
                const std::string fetched = HttpReadFile(address, limits);
                const double fetch = Seconds(Clock::now() - start);
                Clock::duration held{};
                // The held time is taken inside the window thread's call, from just before the
                // selection until SelectItem returns, so it is exactly how long the pick keeps
                // that thread.
                windows.RunOnWindowThread([&] {
                    const Clock::time_point picked = Clock::now();
                    harness.driver().SelectItem(products, next);
                    held = Clock::now() - picked;
                });
                state.SetIterationTime(Seconds(held));
                state.counters["fetch_ms"] = 1000 * fetch;
                // A constant of the set-up, not a measurement: 2 × 25 = 50 ms.
                state.counters["round_trip_ms"] = 2.0 * static_cast<double>(kOneWay.count());
                // The fetch must bring the whole 64 KB, and the picture control must hold the same
                // bytes as the separate fetch.
                if (fetched.size() != kPictureBytes ||
                    harness.driver().PictureBytes(picture) != fetched) {
                    state.SkipWithError("the pick did not show the site's picture");
                }
                // Toggles 0 → 1 → 0 for the next repetition's pick.
                next = 1 - next;
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(15)
        ->Unit(benchmark::kMillisecond);
}

void RegisterStartup() {
    benchmark::RegisterBenchmark(
        "wan/startup",
        [](benchmark::State& state) {
            // A single list's statement, so the floor is one verified handshake plus one query.
            const std::string statement = "SELECT Platform FROM zov_Platform_b";
            for (auto _ : state) {
                // The floor is timed before the harness exists; building the harness is untimed,
                // and the timing covers RunStartUp until every worker has ended.
                Clock::time_point start = Clock::now();
                MYSQL* floor = FloorConnect();
                const std::uint64_t rows = floor ? FloorRows(floor, statement) : 0;
                const double floorSeconds = Seconds(Clock::now() - start);
                if (floor) mysql_close(floor);

                MainWindowHarness harness(road->Settings());
                harness.SetCatalogue(road->servers.catalogueHost, road->proxy->Port());
                start = Clock::now();
                harness.RunStartUp();
                const bool filled = harness.driver().WaitForWorkers(kWorkerTimeout);
                state.SetIterationTime(Seconds(Clock::now() - start));
                state.counters["floor_ms"] = 1000 * floorSeconds;
                // A worker timeout or an empty floor result marks the repetition as errored.
                if (!filled || rows == 0) state.SkipWithError("the lists did not fill");
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(9)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace quotexa::bench

int main(int argc, char* argv[]) {
    using namespace quotexa::bench;
    benchmark::Initialize(&argc, argv);
    // Arguments left over after the benchmark library has taken its own end the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const char* authority = std::getenv("CATALOGUE_TLS_CA");
    // Unset or empty both mean the catalogue has no TLS; the run ends with status 0 and nothing
    // registered, so it reports no figures instead of failing.
    if (authority == nullptr || *authority == '\0') {
        std::fprintf(stderr, "CATALOGUE_TLS_CA is not set: the catalogue server speaks no TLS\n");
        return 0;
    }
    Road slow;
    slow.servers = ReadBenchServers();
    slow.authority = authority;
    // The catalogue proxy forwards to the real catalogue host and port; the harnesses and
    // FloorConnect use its port.
    slow.proxy = std::make_unique<quotexa::test_support::FaultProxy>(slow.servers.catalogueHost,
                                                                     slow.servers.cataloguePort);
    slow.proxy->SetDelay(kOneWay);
    // The process id in the directory name keeps concurrent runs from sharing or deleting each
    // other's certificates.
    slow.webCertificates = std::filesystem::temp_directory_path() /
                           ("quotexa-wan-bench-" + std::to_string(::getpid()));
    // When making the certificates fails, web and webProxy stay null and product_pick skips with
    // an error.
    if (quotexa::test_support::MakeTestCertificates(slow.webCertificates)) {
        slow.web = std::make_unique<quotexa::test_support::HttpTestServer>(
            slow.webCertificates / "cert.pem", slow.webCertificates / "key.pem");
        slow.webProxy =
            std::make_unique<quotexa::test_support::FaultProxy>("127.0.0.1", slow.web->Port());
        slow.webProxy->SetDelay(kOneWay);
    }
    // slow lives on main's stack until main returns, so the pointer stays valid for the whole run.
    road = &slow;
    RegisterBrandPick();
    RegisterProductPick();
    RegisterStartup();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    road = nullptr;
    // The error_code overload keeps a failed removal from throwing at the end of a finished run.
    std::error_code ignored;
    std::filesystem::remove_all(slow.webCertificates, ignored);
    return 0;
}
