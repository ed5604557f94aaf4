#include "quotes/quote_store_back_ends.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace quotexa::test_support {

std::vector<std::string> QuoteSchemaStatements() {
    std::ifstream file(std::filesystem::path(QUOTEXA_SOURCE_DIR) / "scripts" /
                       "quote_store_schema.sql");
    std::string text;
    std::string line;
    while (std::getline(file, line)) {
        if (line.starts_with("--")) continue;
        text += line + "\n";
    }
    std::vector<std::string> statements;
    std::istringstream pieces(text);
    std::string statement;
    while (std::getline(pieces, statement, ';')) {
        if (statement.find_first_not_of(" \n") != std::string::npos)
            statements.push_back(statement);
    }
    return statements;
}

ScratchFolder::ScratchFolder() {
    char pattern[] = "/tmp/quotexa-quotes-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "no scratch folder";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

SqliteBackEnd::SqliteBackEnd() = default;

QuoteStoreSettings SqliteBackEnd::Settings(const std::string& counterId) const {
    QuoteStoreSettings settings;
    settings.kind = QuoteStoreKind::Sqlite;
    settings.sqliteFile = File();
    settings.counterId = counterId;
    return settings;
}

bool MakeQuoteDatabase(const CatalogueServer& server, const std::string& database) {
    std::vector<std::string> statements = {
        "CREATE DATABASE `" + database + "` DEFAULT CHARACTER SET utf8mb4",
        "USE `" + database + "`"};
    for (std::string& statement : QuoteSchemaStatements())
        statements.push_back(std::move(statement));
    for (const char* host : {"%", "localhost"}) {
        statements.push_back(std::string("CREATE USER IF NOT EXISTS '") + kQuoteAccount + "'@'" +
                             host + "' IDENTIFIED BY '" + kQuotePassword + "'");
        statements.push_back("GRANT SELECT, INSERT, UPDATE, DELETE ON `" + database + "`.* TO '" +
                             kQuoteAccount + "'@'" + host + "'");
    }
    return RunAsAdministrator(server, statements);
}

MariaDbBackEnd::MariaDbBackEnd() {
    const std::optional<CatalogueServer> found = FindCatalogueServer();
    if (!found) {
        ADD_FAILURE() << "no MariaDB server for this run: run the tests with ctest (fixture "
                         "catalogue_server)";
        return;
    }
    server_ = *found;
    static std::atomic<int> made{0};
    database_ = "quotes_" + std::to_string(::getpid()) + "_" + std::to_string(made++);
    MakeQuoteDatabase(server_, database_);
}

MariaDbBackEnd::~MariaDbBackEnd() {
    if (!database_.empty() && server_.port != 0) {
        RunAsAdministrator(server_, {"DROP DATABASE IF EXISTS `" + database_ + "`"});
    }
}

QuoteStoreSettings MariaDbBackEnd::Settings(const std::string& counterId) const {
    QuoteStoreSettings settings;
    settings.kind = QuoteStoreKind::MariaDb;
    settings.server = {server_.host, server_.port, kQuoteAccount, kQuotePassword, database_};
    settings.counterId = counterId;
    return settings;
}

SavedQuote SampleQuote(int seed) {
    const std::string n = std::to_string(seed);
    SavedQuote quote;
    quote.customerName = "张三" + n;
    quote.phone = "138 0013 " + std::to_string(1000 + seed % 9000);
    quote.note = "装机 #" + n + "，含'引号'与\\反斜杠";
    quote.platform = "Intel LGA1700";
    // Every kind of sheet terms among the samples.
    quote.terms = {seed % 2 == 1 ? 1300 : 0, static_cast<SheetRounding>(seed % 4)};
    quote.rows = {
        {"zb", "华硕", "PRIME B760M-A D4 " + n, "899.00", "三年", "1", "999"},
        {"cpu", "", "i5-13400F", "1199.00", "三年", "1", "1299"},
        {"nc", "金士顿", "FURY 16G DDR4 3200", "259.00", "终身", "2", "299"},
    };
    quote.channelTotal = "2616";
    quote.retailTotal = "2896";
    quote.channelCapitals = "贰仟陆佰壹拾陆元整";
    quote.retailCapitals = "贰仟捌佰玖拾陆元整";
    return quote;
}

std::unique_ptr<QuoteStore> OpenStore(const QuoteStoreSettings& settings) {
    OpenedQuoteStore opened = OpenQuoteStore(settings);
    EXPECT_FALSE(opened.notice) << opened.notice.message;
    return std::move(opened.store);
}

}  // namespace quotexa::test_support
