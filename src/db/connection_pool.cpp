/*
 * Keeps a few idle catalogue connections and hands them out as leases, with `kept_` and `opened_`
 * shared under `mutex_`. Take hands out a kept connection with equal settings, or one opened
 * through Open, which counts it. It also closes kept connections whose settings differ. A lease
 * goes back through GiveBack when it ends or on Return. GiveBack keeps the connection only if its
 * last call succeeded and there is room.
 */
#include "db/connection_pool.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <utility>

namespace quotexa {

namespace {

// A kept connection matches only when all five of these fields are equal.
bool SameSettings(const ConnectionSettings& a, const ConnectionSettings& b) {
    return a.serverAddress == b.serverAddress && a.account == b.account &&
           a.password == b.password && a.port == b.port && a.database == b.database;
}

}  // namespace

bool LinkLost(const DbConnection& connection) {
    if (!connection) return true;
    // mysql_errno gives the code of the handle's last call; 0 and every code not listed here count
    // as a live link.
    switch (mysql_errno(connection.get())) {
        case CR_SERVER_GONE_ERROR:
        case CR_SERVER_LOST:
        case CR_SERVER_LOST_EXTENDED:
        case CR_CONNECTION_ERROR:
        case CR_CONN_HOST_ERROR:
        case ER_CONNECTION_KILLED:
        case ER_SERVER_SHUTDOWN:
        case ER_NET_READ_ERROR:
        case ER_NET_READ_INTERRUPTED:
        case ER_NET_ERROR_ON_WRITE:
        case ER_NET_WRITE_INTERRUPTED:
            return true;
        default:
            return false;
    }
}

ConnectionPool::Lease::Lease(ConnectionPool* pool, ConnectionSettings settings,
                             DbConnection connection, bool reused)
    : pool_(pool),
      settings_(std::move(settings)),
      connection_(std::move(connection)),
      reused_(reused) {}

// The moved-from lease is left with a null pool, so its destructor gives nothing back.
ConnectionPool::Lease::Lease(Lease&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)),
      settings_(std::move(other.settings_)),
      connection_(std::move(other.connection_)),
      reused_(other.reused_) {}

ConnectionPool::Lease::~Lease() {
    Return();
}

// pool_ is cleared before GiveBack, so a later Return or the destructor does nothing and the
// connection is never given back twice.
void ConnectionPool::Lease::Return() {
    if (pool_ != nullptr)
        std::exchange(pool_, nullptr)->GiveBack(settings_, std::move(connection_));
}

// After a Return, pool_ is null and no connection is opened, so this yields false.
bool ConnectionPool::Lease::Reopen() {
    CloseConnection(connection_);
    reused_ = false;
    if (pool_ != nullptr) connection_ = pool_->Open(settings_);
    return static_cast<bool>(connection_);
}

ConnectionPool::~ConnectionPool() {
    for (Kept& kept : kept_) CloseConnection(kept.connection);
}

DbConnection ConnectionPool::Open(const ConnectionSettings& settings) {
    DbConnection connection = OpenConnection(settings);
    if (connection) {
        std::lock_guard<std::mutex> hold(mutex_);
        ++opened_;
    }
    return connection;
}

ConnectionPool::Lease ConnectionPool::Take(const ConnectionSettings& settings) {
    DbConnection found;
    std::vector<Kept> stale;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Example: kept holds A1, B, A2 and Take asks for A. B is moved to stale, A1 is taken, and
        // A2 stays kept.
        for (auto kept = kept_.begin(); kept != kept_.end();) {
            if (!SameSettings(kept->settings, settings)) {
                stale.push_back(std::move(*kept));
                kept = kept_.erase(kept);
            } else if (!found) {
                found = std::move(kept->connection);
                kept = kept_.erase(kept);
            } else {
                ++kept;
            }
        }
    }
    // Closed outside the lock: a close says goodbye to the server.
    for (Kept& old : stale) CloseConnection(old.connection);
    // A kept connection is marked reused, so the caller knows it may be stale and worth one
    // Reopen.
    if (found) return Lease(this, settings, std::move(found), true);
    return Lease(this, settings, Open(settings), false);
}

void ConnectionPool::GiveBack(ConnectionSettings settings, DbConnection connection) {
    // Only a connection whose last call succeeded is kept: one that failed
    // in any way is not trusted with the next worker's statement.
    if (!connection || mysql_errno(connection.get()) != 0) {
        CloseConnection(connection);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // With four kept already, the fifth is closed below, outside the lock.
        if (kept_.size() < kKeptConnections) {
            kept_.push_back({std::move(settings), std::move(connection)});
            return;
        }
    }
    CloseConnection(connection);
}

std::size_t ConnectionPool::OpenedCount() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return opened_;
}

std::size_t ConnectionPool::KeptCount() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return kept_.size();
}

}  // namespace quotexa
