/*
 * Finds the test run's private catalogue server, either from environment variables or from
 * one-line files in a state folder, and gives the tests three ways to use it: a connection with
 * the select-only account over TCP, an administrator session over the server's Unix socket, and a
 * column reader that steps through a result with the program's database commands. The
 * CatalogueServer that FindCatalogueServer returns is what the other three functions take, so a
 * test looks it up first, as the fixture's SetUp does.
 */
#include "db/catalogue_test_server.h"

#include <mysql.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace quotexa::test_support {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable comes back as empty text, so a variable set to the empty string counts as
    // unset everywhere below.
    return value == nullptr ? std::string() : std::string(value);
}

// When the file is missing, the stream fails, getline leaves the line empty, and the caller gets
// empty text.
std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::int32_t PortNumber(const std::string& text) {
    // Only text made entirely of digits is read; empty text, a sign or any other character gives
    // 0, and FindCatalogueServer treats 0 as no server.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<std::int32_t>(std::stol(text));
}

}  // namespace

std::optional<CatalogueServer> FindCatalogueServer() {
    CatalogueServer server;
    // CATALOGUE_PORT alone decides the source. Once it is set, the socket and the TLS authority
    // also come from the environment, even if empty, and the folder's files are not read.
    if (!Environment("CATALOGUE_PORT").empty()) {
        server.port = PortNumber(Environment("CATALOGUE_PORT"));
        server.socket = Environment("CATALOGUE_SOCKET");
        server.tlsAuthority = Environment("CATALOGUE_TLS_CA");
    } else {
        std::string folder = Environment("QUOTEXA_CATALOGUE_SERVER_DIR");
        if (folder.empty()) folder = QUOTEXA_CATALOGUE_SERVER_DIR;
        server.port = PortNumber(FirstLine(folder + "/port"));
        server.socket = FirstLine(folder + "/socket");
        server.tlsAuthority = FirstLine(folder + "/tls_ca");
    }
    // A TLS authority is optional, but both the port and the socket are needed; a port of 0 covers
    // both missing and malformed text.
    if (server.port == 0 || server.socket.empty()) return std::nullopt;
    return server;
}

DbConnection OpenTestCatalogue(const CatalogueServer& server) {
    return OpenConnection(server.host, server.account, server.password, "zov_k", server.port);
}

bool RunAsAdministrator(const CatalogueServer& server, const std::vector<std::string>& statements) {
    // The handle is closed by the unique_ptr on every return path, the failed login included.
    const std::unique_ptr<MYSQL, decltype(&mysql_close)> handle(mysql_init(nullptr), &mysql_close);
    if (!handle) return false;
    // With "localhost" as the host, the MySQL client connects over the given Unix socket rather
    // than TCP, and root logs in with no password.
    if (mysql_real_connect(handle.get(), "localhost", "root", nullptr, nullptr, 0,
                           server.socket.c_str(), 0) == nullptr) {
        // ADD_FAILURE records the failure but lets the test go on; the caller decides what to do
        // with false.
        ADD_FAILURE() << "administrator login failed: " << mysql_error(handle.get());
        return false;
    }
    for (const std::string& statement : statements) {
        // The first statement that fails stops the run, so the statements after it are never sent.
        if (mysql_real_query(handle.get(), statement.data(), statement.size()) != 0) {
            ADD_FAILURE() << statement << ": " << mysql_error(handle.get());
            return false;
        }
        // Any result is stored and freed straight away, so the next query on this handle does not
        // find unread rows in the way; statements without a result give null, which
        // mysql_free_result accepts.
        mysql_free_result(mysql_store_result(handle.get()));
    }
    return true;
}

std::vector<std::string> ReadColumn(DbConnection& connection, std::string_view statement,
                                    std::string_view column) {
    std::vector<std::string> values;
    // The success flag is not checked: a failed statement leaves StoreResult null, the row count
    // 0, and the returned list empty.
    ExecuteStatement(connection, statement);
    DbResult result = StoreResult(connection);
    MoveFirst(result);
    const std::uint64_t count = ResultRowCount(result);
    std::string value;
    for (std::uint64_t row = 0; row < count; ++row) {
        // The same string is reused for every row. If the column is missing, ReadFieldText leaves
        // it untouched, so every entry stays the empty text it started with.
        ReadFieldText(result, column, value);
        values.push_back(value);
        MoveNext(result);
    }
    FreeResult(result);
    return values;
}

}  // namespace quotexa::test_support
