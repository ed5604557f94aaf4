// Which quote store a counter uses, its counter id and how long a quote's
// prices hold, read from the environment (the settings files give the same,
// config/, under it):
//
//   QUOTEXA_QUOTE_STORE     unset, empty or "sqlite": a SQLite file of the
//                           counter's own, $XDG_DATA_HOME/quotexa/quotes-<counter>.sqlite
//                           ($XDG_DATA_HOME unset: ~/.local/share);
//                           "sqlite:/path/file.sqlite": that file;
//                           "mariadb://account:password@host:port/database":
//                           the shop's database (host may be a host list,
//                           "h1:3306,h2:3306"; %XX escapes in account,
//                           password and database)
//   QUOTEXA_COUNTER_ID      the counter's id in quote numbers: letters and
//                           digits, upper case, at most 16 (others dropped);
//                           default: the host name's first label, the same way
//   QUOTEXA_QUOTE_VALID_DAYS days a quote's prices hold after the day it is
//                           saved; default 0 (the same day only)
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "quotes/store_result.h"

namespace quotexa {

inline constexpr const char* kQuoteStoreVariable = "QUOTEXA_QUOTE_STORE";
inline constexpr const char* kCounterIdVariable = "QUOTEXA_COUNTER_ID";
inline constexpr const char* kQuoteValidDaysVariable = "QUOTEXA_QUOTE_VALID_DAYS";

// The counter id when neither the setting nor the host name gives one.
inline constexpr std::string_view kFallbackCounterId = "PC";
inline constexpr std::size_t kCounterIdMaxLength = 16;
inline constexpr int kMaxValidDays = 3650;

enum class QuoteStoreKind { Sqlite, MariaDb };

// A shop's store server: the quotes' own database and an account that may
// write it (never the catalogue's read-only one).
struct QuoteServerAddress {
    std::string serverAddress;  // a host, or a host list "h1:p1,h2:p2"
    std::int32_t port = 0;      // 0: the client's default (3306)
    std::string account;
    std::string password;
    std::string database;
};

struct QuoteStoreSettings {
    QuoteStoreKind kind = QuoteStoreKind::Sqlite;
    std::filesystem::path sqliteFile;  // for kind Sqlite
    QuoteServerAddress server;         // for kind MariaDb
    std::string counterId = std::string(kFallbackCounterId);
    int validDays = 0;
    // The store's clock: the time of a save and the day of its number.
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };
};

// Looks up an environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The settings from the variables above, with the host name for the default
// counter id. BadSetting (its message naming the variable) for a value that
// cannot be read.
QuoteResult<QuoteStoreSettings> QuoteStoreSettingsFrom(const EnvironmentLookup& lookup,
                                                       std::string_view hostName);

// The same from the process's environment and host name.
QuoteResult<QuoteStoreSettings> QuoteStoreSettingsFromEnvironment();

// Why a store setting (the text QUOTEXA_QUOTE_STORE takes) names no store the
// program can use, in the counter's words; empty when it names one.
std::string QuoteStoreSettingFault(std::string_view store);

// A text made a counter id: ASCII letters and digits only, upper case, at most
// kCounterIdMaxLength; empty when none are left.
std::string SanitiseCounterId(std::string_view text);

// The default counter id for a host name: its first label sanitised, else
// kFallbackCounterId.
std::string CounterIdFromHostName(std::string_view hostName);

}  // namespace quotexa
