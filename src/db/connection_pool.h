// Catalogue connections kept open between statements. A pick on a new
// connection costs the TCP set-up, the server's greeting, the log-in and then
// the statement: four or five round trips where the statement alone is one,
// and over a link to the vendor's catalogue those round trips are the pick.
// The pool keeps a few connections the workers have finished with and hands
// them to the next worker that asks with the same settings.
//
// A kept connection may have gone stale while it waited (the server was
// restarted, its wait_timeout ran out, a host list failed over): a statement
// on it that finds the link lost is sent once more on a new connection
// (Lease::Reopen), so a stale connection never shows as an empty list. A
// new connection that fails fails as it always did.
//
// Thread-safe. Each connection is one worker's at a time: the one holding
// its lease.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "db/connection_settings.h"
#include "db/database_commands.h"

namespace quotexa {

// True when the connection's last call failed because the link to the server
// is gone (closed, reset, timed out, killed, server shut down): another
// connection may well succeed. False for a statement the server refused.
bool LinkLost(const DbConnection& connection);

class ConnectionPool {
public:
    // Connections kept while idle; more may be open while workers hold them.
    static constexpr std::size_t kKeptConnections = 4;

    ConnectionPool() = default;
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // A connection of one worker until the lease ends; then it goes back to
    // the pool if its last call succeeded and there is room, else it is
    // closed.
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        ~Lease();

        // Null when no server answered.
        DbConnection& connection() { return connection_; }
        // True when the connection was kept from an earlier lease, and so
        // may have gone stale since.
        bool reused() const { return reused_; }
        // Closes the connection and opens a new one with the same settings;
        // false when none answered.
        bool Reopen();
        // Ends the lease now, as its end would.
        void Return();

    private:
        friend class ConnectionPool;
        Lease(ConnectionPool* pool, ConnectionSettings settings, DbConnection connection,
              bool reused);

        ConnectionPool* pool_;
        ConnectionSettings settings_;
        DbConnection connection_;
        bool reused_;
    };

    // A kept connection with these settings if there is one, else a new one
    // (OpenConnection). Kept connections with other settings (the settings
    // page was changed) are closed.
    Lease Take(const ConnectionSettings& settings);

    // How many connections this pool has opened; for tests and figures.
    std::size_t OpenedCount() const;
    std::size_t KeptCount() const;

private:
    struct Kept {
        ConnectionSettings settings;
        DbConnection connection;
    };
    void GiveBack(ConnectionSettings settings, DbConnection connection);
    DbConnection Open(const ConnectionSettings& settings);

    mutable std::mutex mutex_;
    std::vector<Kept> kept_;
    std::size_t opened_ = 0;
};

}  // namespace quotexa
