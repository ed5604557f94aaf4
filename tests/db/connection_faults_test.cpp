// Connections through a network that misbehaves: a port that accepts and never
// answers, a result that stalls part-way. Every attempt ends within its
// time-outs, and a hung attempt holds no other opener behind it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "db/catalogue_test_server.h"
#include "db/database_commands.h"
#include "support/fault_proxy.h"

namespace quotexa {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test_support::CatalogueServerTest;
using test_support::FaultProxy;
using test_support::ReadColumn;

constexpr auto kConnectTimeout = std::chrono::seconds(kConnectTimeoutSeconds);
constexpr auto kTransferTimeout = std::chrono::seconds(kTransferTimeoutSeconds);
// What a loaded test machine may add to a time-out.
constexpr auto kSlack = 3s;

class ConnectionFaultsTest : public CatalogueServerTest {
protected:
    DbConnection Open(int port) {
        return OpenConnection(server().host, server().account, server().password, "zov_k", port);
    }
};

TEST_F(ConnectionFaultsTest, ASilentServerGivesNoConnectionOnceTheConnectTimeOutHasPassed) {
    FaultProxy silent(server().host, server().port, FaultProxy::Mode::Silent);
    const Clock::time_point start = Clock::now();
    DbConnection connection = Open(silent.Port());
    const auto waited = Clock::now() - start;
    EXPECT_EQ(connection, nullptr);
    EXPECT_EQ(silent.Accepted(), 1);
    EXPECT_LE(waited, kConnectTimeout + kSlack);
}

TEST_F(ConnectionFaultsTest, AResultThatStallsEndsAsAFailedStatementWithinTheTransferTimeOut) {
    FaultProxy stalling(server().host, server().port, FaultProxy::Mode::StallResults);
    DbConnection connection = Open(stalling.Port());
    ASSERT_NE(connection, nullptr) << "the log-in passes the proxy";
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(ReadColumn(connection, "select * from zov_Platform_b", "Platform"),
              std::vector<std::string>{});
    EXPECT_LE(Clock::now() - start, kTransferTimeout + kSlack);
    CloseConnection(connection);
}

TEST_F(ConnectionFaultsTest, HungAttemptsHoldNoOtherOpener) {
    FaultProxy silent(server().host, server().port, FaultProxy::Mode::Silent);
    std::vector<std::thread> hung;
    for (int attempt = 0; attempt < 3; ++attempt) {
        hung.emplace_back([&] { Open(silent.Port()); });
    }
    while (silent.Accepted() < 1) std::this_thread::sleep_for(10ms);

    // Serialised behind three hung attempts, this one would wait three
    // connect time-outs; it waits for none.
    const Clock::time_point start = Clock::now();
    DbConnection connection = Open(server().port);
    const auto waited = Clock::now() - start;
    EXPECT_NE(connection, nullptr);
    EXPECT_LT(waited, kConnectTimeout);
    for (std::thread& attempt : hung) attempt.join();
}

// The transfer time-out bounds each wait for data, not a whole result.
TEST_F(ConnectionFaultsTest, ALargeResultIsReadWhole) {
    DbConnection connection = Open(server().port);
    ASSERT_NE(connection, nullptr);
    const std::vector<std::string> rows =
        ReadColumn(connection, "select seq from seq_1_to_100000", "seq");
    ASSERT_EQ(rows.size(), 100000u);
    EXPECT_EQ(rows.back(), "100000");
}

}  // namespace
}  // namespace quotexa
