// A catalogue host list ("host1:port1,host2:port2" in the settings page's
// server address): when the first server is stopped, refuses or never
// answers, every list fills from the next one; and with a real
// primary/replica pair, a running program and a fresh start both carry on
// from the replica once the primary is gone.
#include <iostream>
#include <memory>
#include <thread>

#include "db/loopback_socket.h"
#include "logic/browsing_fixture.h"
#include "model/category_table.h"
#include "support/fault_proxy.h"
#include "support/private_catalogue_server.h"

namespace quotexa::test_support {
namespace {

using Clock = std::chrono::steady_clock;
using main_window::kPlatformList;

const CategoryInfo& kGraphics = Info(ComponentCategory::GraphicsCard);

constexpr auto kConnectTimeout = std::chrono::seconds(kConnectTimeoutSeconds);

std::string HostList(int firstPort, int secondPort) {
    return "127.0.0.1:" + std::to_string(firstPort) + ",127.0.0.1:" + std::to_string(secondPort);
}

// Every list the start-up loaders fill holds rows.
void ExpectStartUpListsFilled(WindowSystem& windows) {
    EXPECT_GT(windows.GetItemCount(MainControl(kPlatformList)), 0);
    for (ComponentCategory category : kAllCategories) {
        const CategoryInfo& info = Info(category);
        if (info.brandSource != BrandSource::StartupLoader) continue;
        EXPECT_GT(windows.GetItemCount(MainControl(info.brandList)), 0) << info.brandList;
    }
}

enum class FirstHost { Stopped, Refusing, Silent };

struct FailoverCase {
    const char* name;
    FirstHost first;
};

class FailoverTest : public BrowsingTest, public ::testing::WithParamInterface<FailoverCase> {};

TEST_P(FailoverTest, EveryListFillsFromTheNextHostWithinTheConnectTimeOut) {
    std::unique_ptr<LoopbackSocket> refusing;
    std::unique_ptr<FaultProxy> silent;
    int firstPort = 0;
    switch (GetParam().first) {
        case FirstHost::Stopped: {
            // A real server that was there and has gone.
            PrivateCatalogueServer gone({"catalogue.sql"});
            ASSERT_NE(gone.Port(), 0);
            firstPort = gone.Port();
            break;
        }
        case FirstHost::Refusing:
            refusing = std::make_unique<LoopbackSocket>();
            firstPort = refusing->port();
            break;
        case FirstHost::Silent:
            silent = std::make_unique<FaultProxy>(server().host, server().port,
                                                  FaultProxy::Mode::Silent);
            firstPort = silent->Port();
            break;
    }
    SetText(main_window::kServerAddressBox, HostList(firstPort, server().port));

    const Clock::time_point start = Clock::now();
    BeginStartUp();
    ASSERT_TRUE(driver().WaitForWorkers(kConnectTimeout + 1s))
        << "a loader was still running a second after the connect time-out";
    std::cout << GetParam().name << ": every list filled in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()
              << " ms\n";
    ExpectStartUpListsFilled(windows());
    if (silent) {
        EXPECT_GT(silent->Accepted(), 0) << "the first host was never tried";
    }
}

INSTANTIATE_TEST_SUITE_P(FirstHosts, FailoverTest,
                         ::testing::Values(FailoverCase{"Stopped", FirstHost::Stopped},
                                           FailoverCase{"Refusing", FirstHost::Refusing},
                                           FailoverCase{"Silent", FirstHost::Silent}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The primary's rows have reached the replica: the same number of products.
bool ReplicaCaughtUp(const PrivateCatalogueServer& replica, std::uint64_t products) {
    const Clock::time_point end = Clock::now() + 30s;
    while (Clock::now() < end) {
        DbConnection connection = OpenConnection("127.0.0.1", "fbn_ofzw_olg", "qbe_lamp_vexor_hzt",
                                                 "zov_k", replica.Port());
        const std::vector<std::string> count =
            ReadColumn(connection, "select count(*) as n from zov_access_b", "n");
        if (count.size() == 1 && count[0] == std::to_string(products)) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

TEST_F(BrowsingTest, AReplicaCarriesOnWhenThePrimaryIsKilled) {
    PrivateCatalogueServer primary({"catalogue.sql"}, 0, "--server-id 1");
    ASSERT_NE(primary.Port(), 0);
    PrivateCatalogueServer replica({}, 0,
                                   "--server-id 2 --replica-of " + std::to_string(primary.Port()));
    ASSERT_NE(replica.Port(), 0);
    // The run's server holds the same fixture: its product count is the
    // primary's.
    DbConnection reference = OpenTestCatalogue(server());
    const std::vector<std::string> products =
        ReadColumn(reference, "select count(*) as n from zov_access_b", "n");
    ASSERT_EQ(products.size(), 1u);
    ASSERT_TRUE(ReplicaCaughtUp(replica, std::stoull(products[0])))
        << "the replica did not follow the primary";

    const std::string hosts = HostList(primary.Port(), replica.Port());
    SetText(main_window::kServerAddressBox, hosts);
    StartUp();
    ExpectStartUpListsFilled(windows());

    primary.Kill();
    // The running program's next brand pick loads from the replica.
    Pick(kGraphics.brandList, "影驰");
    EXPECT_EQ(Column0(kGraphics.productList), std::vector<std::string>{"4799.00"});

    // And a fresh start fills every list from it.
    MainWindowHarness fresh(TestVendor());
    fresh.SetCatalogue(hosts, replica.Port());
    fresh.RunStartUp();
    ASSERT_TRUE(fresh.driver().WaitForWorkers(kConnectTimeout + 1s));
    ExpectStartUpListsFilled(fresh.windows());
}

}  // namespace
}  // namespace quotexa::test_support
