// Catalogue connections kept open between statements, on the run's real
// server behind proxies of the test's own: one connection serves statement
// after statement, and a kept connection gone stale in any of the ways a
// network and a server make one stale is replaced without the statement on
// it coming back empty.
#include "db/connection_pool.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "db/catalogue_test_server.h"
#include "logic/list_filling.h"
#include "support/fault_proxy.h"

namespace quotexa {
namespace {

using namespace std::chrono_literals;
using test_support::CatalogueServerTest;
using test_support::FaultProxy;
using test_support::RunAsAdministrator;

constexpr std::string_view kStatement = "SELECT Platform FROM zov_Platform_b ORDER BY Platform";
constexpr std::string_view kColumns[] = {"Platform"};

class ConnectionPoolTest : public CatalogueServerTest {
protected:
    ConnectionSettings Through(const std::string& address, std::int32_t port = 0) const {
        ConnectionSettings settings;
        settings.serverAddress = address;
        settings.port = port;
        settings.account = server().account;
        settings.password = server().password;
        settings.database = "zov_k";
        return settings;
    }
    ConnectionSettings Through(const FaultProxy& proxy) const {
        return Through(server().host, proxy.Port());
    }
    // One statement on a lease of the pool, as a worker runs it.
    static ListRows Platforms(ConnectionPool& pool, const ConnectionSettings& settings) {
        ConnectionPool::Lease lease = pool.Take(settings);
        return QueryListRows(lease, kStatement, kColumns);
    }
    ListRows Expected() const {
        ConnectionPool fresh;
        FaultProxy direct(server().host, server().port);
        ListRows rows = Platforms(fresh, Through(direct));
        EXPECT_FALSE(rows.empty());
        return rows;
    }
};

TEST_F(ConnectionPoolTest, OneKeptConnectionServesStatementAfterStatement) {
    const ListRows expected = Expected();
    FaultProxy proxy(server().host, server().port);
    ConnectionPool pool;
    for (int pick = 0; pick < 10; ++pick) EXPECT_EQ(Platforms(pool, Through(proxy)), expected);
    EXPECT_EQ(proxy.Accepted(), 1);
    EXPECT_EQ(pool.OpenedCount(), 1u);
    EXPECT_EQ(pool.KeptCount(), 1u);

    // Two workers at once each have a connection of their own; both are kept.
    {
        ConnectionPool::Lease first = pool.Take(Through(proxy));
        ConnectionPool::Lease second = pool.Take(Through(proxy));
        EXPECT_NE(first.connection().get(), second.connection().get());
        EXPECT_EQ(QueryListRows(second, kStatement, kColumns), expected);
        EXPECT_EQ(QueryListRows(first, kStatement, kColumns), expected);
    }
    EXPECT_EQ(pool.KeptCount(), 2u);
    EXPECT_EQ(proxy.Accepted(), 2);

    // Other settings (the settings page changed): the old ones are let go.
    FaultProxy other(server().host, server().port);
    EXPECT_EQ(Platforms(pool, Through(other)), expected);
    EXPECT_EQ(pool.KeptCount(), 1u);
}

// The ways a kept connection goes stale between two picks.
struct Staleness {
    const char* name;
    bool shortWaitTimeout;  // the kept connection's session times out after 2 s
    // Makes it stale, given the kept connection's thread id on the server.
    std::function<void(FaultProxy&, const test_support::CatalogueServer&, unsigned long)> make;
};

TEST_F(ConnectionPoolTest, AStaleKeptConnectionIsReplacedAndTheStatementSentAgain) {
    const ListRows expected = Expected();
    const std::vector<Staleness> ways = {
        {"the link cut (a server restarted, a router's idle time-out)", false,
         [](FaultProxy& proxy, const test_support::CatalogueServer&, unsigned long) {
             ASSERT_TRUE(proxy.CutAll(5s));
         }},
        {"the server's wait_timeout ran out while it was kept", true,
         [](FaultProxy&, const test_support::CatalogueServer&, unsigned long) {
             std::this_thread::sleep_for(3s);
         }},
        {"the server killed the connection", false,
         [](FaultProxy&, const test_support::CatalogueServer& server, unsigned long thread) {
             // That connection alone: other tests share the server.
             ASSERT_TRUE(RunAsAdministrator(server, {"KILL CONNECTION " + std::to_string(thread)}));
         }},
    };
    for (const Staleness& way : ways) {
        SCOPED_TRACE(way.name);
        FaultProxy proxy(server().host, server().port);
        ConnectionPool pool;
        const ConnectionSettings settings = Through(proxy);
        unsigned long thread = 0;
        {
            ConnectionPool::Lease lease = pool.Take(settings);
            thread = mysql_thread_id(lease.connection().get());
            if (way.shortWaitTimeout) {
                ASSERT_TRUE(ExecuteStatement(lease.connection(), "SET SESSION wait_timeout = 2"));
            }
            ASSERT_EQ(QueryListRows(lease, kStatement, kColumns), expected);
        }
        ASSERT_EQ(pool.KeptCount(), 1u);
        way.make(proxy, server(), thread);
        EXPECT_EQ(Platforms(pool, settings), expected) << "never an empty list";
        EXPECT_EQ(proxy.Accepted(), 2) << "one new connection, no more";
        EXPECT_EQ(pool.KeptCount(), 1u);
        EXPECT_EQ(Platforms(pool, settings), expected);
        EXPECT_EQ(proxy.Accepted(), 2);
    }
}

TEST_F(ConnectionPoolTest, AFirstHostDyingWithConnectionsKeptFailsOverToTheNext) {
    const ListRows expected = Expected();
    auto first = std::make_unique<FaultProxy>(server().host, server().port);
    FaultProxy second(server().host, server().port);
    const ConnectionSettings settings =
        Through(server().host + ":" + std::to_string(first->Port()) + "," + server().host + ":" +
                std::to_string(second.Port()));
    ConnectionPool pool;
    ASSERT_EQ(Platforms(pool, settings), expected);
    ASSERT_EQ(second.Accepted(), 0);
    first.reset();  // the host and its connections gone
    EXPECT_EQ(Platforms(pool, settings), expected);
    EXPECT_EQ(second.Accepted(), 1);
}

TEST_F(ConnectionPoolTest, AStatementTheServerRefusesIsNotSentAgainNorItsConnectionKept) {
    FaultProxy proxy(server().host, server().port);
    ConnectionPool pool;
    ASSERT_FALSE(Platforms(pool, Through(proxy)).empty());
    {
        ConnectionPool::Lease lease = pool.Take(Through(proxy));
        ASSERT_TRUE(lease.reused());
        EXPECT_TRUE(QueryListRows(lease, "SELECT Platform FROM no_such_table", kColumns).empty());
        EXPECT_FALSE(LinkLost(lease.connection()));
    }
    EXPECT_EQ(proxy.Accepted(), 1);
    EXPECT_EQ(pool.KeptCount(), 0u);
}

}  // namespace
}  // namespace quotexa
