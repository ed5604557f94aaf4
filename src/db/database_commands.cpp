#include "db/database_commands.h"

#include <errmsg.h>
#include <mysql.h>

#include <cassert>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "db/client_library.h"
#include "db/connection_settings.h"
#include "db/host_list.h"

namespace quotexa {

namespace {

// One lock serialises all opening: the client library's one-time
// initialisation and the making of each handle with its options. It is not
// held while a connection attempt waits on the network: a server that accepts
// and never answers stretches an attempt to a whole connect time-out, and a
// host list may try several servers in turn; no worker waits behind another's
// attempt for that. Another lock serialises all closing.
std::mutex& OpenLock() {
    static std::mutex lock;
    return lock;
}

std::mutex& CloseLock() {
    static std::mutex lock;
    return lock;
}

// The character set of every connection: the program's texts are UTF-8, and a
// name read from the catalogue goes back to the server as the same characters.
// The client also escapes by this character set.
constexpr const char* kConnectionCharacterSet = "utf8mb4";

constexpr std::int32_t kHighestPort = std::numeric_limits<std::uint16_t>::max();

// Holds a text as a zero-terminated copy; an empty text is handed to the
// client as not given.
class ClientText {
public:
    explicit ClientText(std::string_view text) : text_(text) {}
    const char* Get() const { return text_.empty() ? nullptr : text_.c_str(); }

private:
    std::string text_;
};

// The index of the first column with exactly this name, or -1.
long FindColumn(MYSQL_RES* result, std::string_view name) {
    const unsigned int count = mysql_num_fields(result);
    const MYSQL_FIELD* fields = mysql_fetch_fields(result);
    for (unsigned int i = 0; i < count; ++i) {
        const std::string_view fieldName(fields[i].name, fields[i].name_length);
        if (fieldName == name) return static_cast<long>(i);
    }
    return -1;
}

}  // namespace

void ConnectionCloser::operator()(st_mysql* handle) const {
    std::lock_guard<std::mutex> hold(CloseLock());
    mysql_close(handle);
}

void ResultReleaser::operator()(st_mysql_res* result) const {
    mysql_free_result(result);
}

namespace {

// The host list whose server answered last, and that server's place in it:
// the next open tries it first, so that a primary that has gone costs one
// connect time-out per program run, not one per worker.
struct LastAnswered {
    std::mutex lock;
    std::string list;
    std::size_t index = 0;
};

LastAnswered& LastAnsweredHost() {
    static LastAnswered last;
    return last;
}

// The client's words when it insists on TLS and the server has none; other
// TLS failures (a broken handshake) are not a reason to go on in clear.
bool ServerLacksTls(std::string_view error) {
    return error.find("doesn't support") != std::string_view::npos ||
           error.find("not support") != std::string_view::npos;
}

// Sets the handle's TLS options before it connects (see TlsMode).
void AskForTls(MYSQL* handle, const ConnectionTls& tls) {
    if (tls.mode == TlsMode::Off) return;
    // The client asks for TLS only when it is to insist on it: preferred
    // insists without verifying, and OpenOneServer goes on in clear when
    // the server says it has no TLS.
    const my_bool enforce = 1;
    const my_bool verify = tls.mode == TlsMode::Required;
    mysql_optionsv(handle, MYSQL_OPT_SSL_ENFORCE, &enforce);
    mysql_optionsv(handle, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
    if (!tls.caFile.empty()) mysql_optionsv(handle, MYSQL_OPT_SSL_CA, tls.caFile.c_str());
}

DbConnection OpenOneServer(std::string_view serverAddress, std::string_view account,
                           std::string_view password, std::string_view database, std::int32_t port,
                           const ConnectionTls& tls);

// Tries the servers of the list in turn, starting with the one that answered
// last, each with the full time-outs.
DbConnection OpenFirstAnswering(std::string_view hostList, std::string_view account,
                                std::string_view password, std::string_view database,
                                std::int32_t port, const ConnectionTls& tls) {
    const std::vector<CatalogueHost> hosts = ParseHostList(hostList, port);
    if (hosts.empty()) return {};
    LastAnswered& last = LastAnsweredHost();
    std::size_t first = 0;
    {
        std::lock_guard<std::mutex> hold(last.lock);
        if (last.list == hostList && last.index < hosts.size()) first = last.index;
    }
    for (std::size_t tried = 0; tried < hosts.size(); ++tried) {
        const std::size_t index = (first + tried) % hosts.size();
        DbConnection connection =
            OpenOneServer(hosts[index].host, account, password, database, hosts[index].port, tls);
        if (connection) {
            std::lock_guard<std::mutex> hold(last.lock);
            last.list = std::string(hostList);
            last.index = index;
            return connection;
        }
    }
    return {};
}

}  // namespace

namespace {

// Thread-local, so that a thread that ends takes its mark with it and a new
// thread is never mistaken for it.
thread_local bool catalogueForbidden = false;

void ExpectCatalogueAllowed() {
    assert(!catalogueForbidden && "the catalogue is never waited on from the window thread");
}

}  // namespace

void ForbidCatalogueCallsOnThisThread() {
    catalogueForbidden = true;
}

DbConnection OpenConnection(std::string_view serverAddress, std::string_view account,
                            std::string_view password, std::string_view database, std::int32_t port,
                            const ConnectionTls& tls) {
    ExpectCatalogueAllowed();
    if (IsHostList(serverAddress)) {
        return OpenFirstAnswering(serverAddress, account, password, database, port, tls);
    }
    return OpenOneServer(serverAddress, account, password, database, port, tls);
}

namespace {

DbConnection OpenOneServer(std::string_view serverAddress, std::string_view account,
                           std::string_view password, std::string_view database, std::int32_t port,
                           const ConnectionTls& tls) {
    // A port the network cannot carry would be cut down to 16 bits by the
    // client and reach some other port.
    if (port < 0 || port > kHighestPort) return {};
    const ClientText address(serverAddress);
    const ClientText user(account);
    const ClientText secret(password);
    const ClientText schema(database);

    MYSQL* handle = nullptr;
    {
        std::lock_guard<std::mutex> hold(OpenLock());
        if (!ClientLibraryReady()) return {};
        handle = mysql_init(nullptr);
        if (handle == nullptr) return {};
        // Set before connecting: the handshake and the client's escaping both
        // follow it.
        mysql_options(handle, MYSQL_SET_CHARSET_NAME, kConnectionCharacterSet);
        const unsigned int connectTimeout = kConnectTimeoutSeconds;
        const unsigned int transferTimeout = kTransferTimeoutSeconds;
        mysql_options(handle, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
        mysql_options(handle, MYSQL_OPT_READ_TIMEOUT, &transferTimeout);
        mysql_options(handle, MYSQL_OPT_WRITE_TIMEOUT, &transferTimeout);
        AskForTls(handle, tls);
    }
    if (mysql_real_connect(handle, address.Get(), user.Get(), secret.Get(), schema.Get(),
                           static_cast<unsigned int>(port), nullptr, 0) == nullptr) {
        // A server without TLS refuses nothing to a counter that only
        // prefers it: the same server again, in clear. The refusal came
        // before the log-in, so nothing was sent in clear that would not be
        // now.
        const bool noTlsThere = tls.mode == TlsMode::Preferred &&
                                mysql_errno(handle) == CR_SSL_CONNECTION_ERROR &&
                                ServerLacksTls(mysql_error(handle));
        mysql_close(handle);
        if (noTlsThere) return OpenOneServer(serverAddress, account, password, database, port, {});
        return {};
    }
    return DbConnection(handle);
}

}  // namespace

DbConnection OpenConnection(const ConnectionSettings& settings) {
    return OpenConnection(settings.serverAddress, settings.account, settings.password,
                          settings.database, settings.port, settings.tls);
}

bool ExecuteStatement(DbConnection& connection, std::string_view statement) {
    ExpectCatalogueAllowed();
    if (!connection) return false;
    return mysql_real_query(connection.get(), statement.data(),
                            static_cast<unsigned long>(statement.size())) == 0;
}

DbResult StoreResult(DbConnection& connection) {
    if (!connection) return {};
    return DbResult(mysql_store_result(connection.get()));
}

bool MoveFirst(DbResult& result) {
    if (!result) return false;
    mysql_data_seek(result.get(), 0);
    return true;
}

std::uint64_t ResultRowCount(const DbResult& result) {
    if (!result) return 0;
    return mysql_num_rows(result.get());
}

bool ReadFieldText(const DbResult& result, std::string_view columnName, std::string& target) {
    if (!result) return false;
    MYSQL_RES* rows = result.get();
    const long column = FindColumn(rows, columnName);
    if (column < 0) return false;

    // Fetching moves the cursor; it is put back afterwards, so any number of
    // columns can be read from one row in any order.
    const MYSQL_ROW_OFFSET cursor = mysql_row_tell(rows);
    MYSQL_ROW row = mysql_fetch_row(rows);
    if (row == nullptr) {
        // The cursor stands after the last row: that row is read.
        const my_ulonglong count = mysql_num_rows(rows);
        if (count > 0) {
            mysql_data_seek(rows, count - 1);
            row = mysql_fetch_row(rows);
        }
    }
    mysql_row_seek(rows, cursor);
    if (row == nullptr) return false;

    const char* value = row[column];
    target.assign(value == nullptr ? "" : value);
    return true;
}

std::vector<std::vector<std::string>> ReadRemainingRows(DbResult& result,
                                                        std::span<const std::string_view> columns) {
    std::vector<std::vector<std::string>> rows;
    if (!result) return rows;
    MYSQL_RES* stored = result.get();
    std::vector<long> positions;
    positions.reserve(columns.size());
    for (const std::string_view column : columns) positions.push_back(FindColumn(stored, column));
    const my_ulonglong total = mysql_num_rows(stored);
    rows.reserve(static_cast<std::size_t>(total));
    while (MYSQL_ROW row = mysql_fetch_row(stored)) {
        std::vector<std::string>& texts = rows.emplace_back();
        texts.reserve(positions.size());
        for (const long position : positions) {
            const char* value = position < 0 ? nullptr : row[position];
            // Up to the first zero byte, as ReadFieldText reads a cell.
            texts.emplace_back(value == nullptr ? "" : value);
        }
    }
    return rows;
}

bool MoveNext(DbResult& result) {
    if (!result) return false;
    return mysql_fetch_row(result.get()) != nullptr;
}

void FreeResult(DbResult& result) {
    result.reset();
}

void CloseConnection(DbConnection& connection) {
    connection.reset();
}

}  // namespace quotexa
