// The two quote stores as the tests make them, each empty and of the test's
// own: a SQLite file in a fresh folder, or a database of its own on the run's
// MariaDB server (fixture catalogue_server) made by
// scripts/quote_store_schema.sql, reached through the counters' writable
// account. Typed tests take one of these as their parameter.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/catalogue_test_server.h"
#include "quotes/open_quote_store.h"
#include "quotes/quote_store_settings.h"

namespace quotexa::test_support {

// The counters' account that scripts/catalogue_server --quote-store makes.
inline constexpr const char* kQuoteAccount = "quotexa_counter";
inline constexpr const char* kQuotePassword = "quotexa_counter_pw";

// The statements of scripts/quote_store_schema.sql, comments left out.
std::vector<std::string> QuoteSchemaStatements();

// A folder of /tmp removed with everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class SqliteBackEnd {
public:
    static constexpr bool kShared = false;
    SqliteBackEnd();
    // Settings for this store with the counter's id.
    QuoteStoreSettings Settings(const std::string& counterId = "T1") const;
    std::filesystem::path File() const { return folder_.Path() / "quotexa" / "quotes-T1.sqlite"; }

private:
    ScratchFolder folder_;
};

class MariaDbBackEnd {
public:
    static constexpr bool kShared = true;
    MariaDbBackEnd();
    ~MariaDbBackEnd();
    QuoteStoreSettings Settings(const std::string& counterId = "T1") const;
    const std::string& Database() const { return database_; }
    const CatalogueServer& Server() const { return server_; }

private:
    CatalogueServer server_;
    std::string database_;
};

// Makes the database (its schema, the account's rights) on a server as its
// administrator; false after a test failure.
bool MakeQuoteDatabase(const CatalogueServer& server, const std::string& database);

// A quote as a counter would save it; `seed` varies every text, so two seeds
// give two different quotes.
SavedQuote SampleQuote(int seed);

// Opens the settings' store, failing the test on a notice.
std::unique_ptr<QuoteStore> OpenStore(const QuoteStoreSettings& settings);

}  // namespace quotexa::test_support
