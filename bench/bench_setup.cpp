/*
 * Reads the run's server settings from the environment and measures the floor of a product list: a
 * statement sent through the MySQL client library alone, every row walked and its named columns
 * copied to text. The BenchServers that ReadBenchServers returns carry the host, port, account and
 * password to every connection, and BenchVendor points the compiled-in vendor at the same servers.
 * FloorQuery opens one connection for one statement, while FloorStatements shares one connection
 * across a list of statements; both go through FloorConnect and FloorRead.
 */
#include "bench_setup.h"

#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace quotexa::bench {

namespace {

// Returns the variable's text. A missing or empty variable prints its name on stderr and ends the
// process with status 2, so callers never receive an empty value.
std::string RequiredVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        std::fprintf(stderr,
                     "%s is not set: the benchmarks need the catalogue and picture servers "
                     "that bench/run_benchmarks starts (run ./run bench)\n",
                     name);
        std::exit(2);
    }
    return value;
}

}  // namespace

BenchServers ReadBenchServers() {
    BenchServers servers;
    servers.catalogueHost = RequiredVariable("CATALOGUE_HOST");
    // atoi gives 0 without any error for text that is not a number.
    servers.cataloguePort = std::atoi(RequiredVariable("CATALOGUE_PORT").c_str());
    servers.account = RequiredVariable("CATALOGUE_ACCOUNT");
    servers.password = RequiredVariable("CATALOGUE_PASSWORD");
    servers.webHost = RequiredVariable("QUOTEXA_BENCH_WEB_HOST");
    return servers;
}

Vendor BenchVendor(const BenchServers& servers) {
    // Only the two hosts are replaced; every other field keeps its compiled-in value.
    Vendor vendor = CompiledInVendor();
    vendor.catalogueHost = servers.catalogueHost;
    vendor.webHost = servers.webHost;
    return vendor;
}

namespace {

MYSQL* FloorConnect(const BenchServers& servers) {
    MYSQL* connection = mysql_init(nullptr);
    if (connection == nullptr) return nullptr;
    // The character set is set before connecting, so texts such as the brand names of kSizedBrands
    // travel as UTF-8.
    mysql_options(connection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (mysql_real_connect(connection, servers.catalogueHost.c_str(), servers.account.c_str(),
                           servers.password.c_str(), "zov_k",
                           static_cast<unsigned int>(servers.cataloguePort), nullptr,
                           0) == nullptr) {
        // A failed connect still frees the handle. Both callers turn the null result into zero
        // rows.
        mysql_close(connection);
        return nullptr;
    }
    return connection;
}

// Sends the statement, stores the result, walks every row reading the named
// columns of each into texts and frees the result; the number of rows read.
std::uint64_t FloorRead(MYSQL* connection, const std::string& statement,
                        std::span<const std::string_view> columns) {
    std::uint64_t rowsRead = 0;
    if (mysql_real_query(connection, statement.data(),
                         static_cast<unsigned long>(statement.size())) != 0) {
        // A failed query, like a missing result, reads as 0 rows, the same as an empty result.
        return 0;
    }
    MYSQL_RES* result = mysql_store_result(connection);
    if (result == nullptr) return 0;
    // The column positions once, then every cell of every row as text.
    std::vector<unsigned int> positions;
    const unsigned int fieldCount = mysql_num_fields(result);
    const MYSQL_FIELD* fields = mysql_fetch_fields(result);
    // Positions follow the order of columns, and names absent from the result are dropped. For
    // example, columns {"a","x","b"} against fields b,a give positions {1,0}.
    for (const std::string_view column : columns) {
        for (unsigned int i = 0; i < fieldCount; ++i) {
            if (std::string_view(fields[i].name, fields[i].name_length) == column) {
                positions.push_back(i);
                break;
            }
        }
    }
    std::vector<std::string> texts(positions.size());
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const unsigned int at = positions[i];
            // A NULL cell becomes empty text. Each row overwrites the same texts, so the copying
            // cost is paid but no values are kept.
            texts[i].assign(row[at] == nullptr ? "" : row[at], lengths[at]);
        }
        ++rowsRead;
    }
    mysql_free_result(result);
    return rowsRead;
}

}  // namespace

std::uint64_t FloorQuery(const BenchServers& servers, const std::string& statement,
                         const std::vector<std::string_view>& columns) {
    MYSQL* connection = FloorConnect(servers);
    if (connection == nullptr) return 0;
    const std::uint64_t rowsRead = FloorRead(connection, statement, columns);
    mysql_close(connection);
    return rowsRead;
}

std::vector<std::uint64_t> FloorStatements(const BenchServers& servers,
                                           const std::vector<FloorStatement>& statements) {
    // Pre-filled with zeros, so a failed connection still returns one count per statement.
    std::vector<std::uint64_t> rows(statements.size(), 0);
    MYSQL* connection = FloorConnect(servers);
    if (connection == nullptr) return rows;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        // A statement that fails counts 0, and the next statement still runs on the same
        // connection.
        rows[i] = FloorRead(connection, statements[i].statement, statements[i].columns);
    }
    mysql_close(connection);
    return rows;
}

}  // namespace quotexa::bench
