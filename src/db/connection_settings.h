// What a catalogue connection is opened with, as plain values. Where they come
// from (the settings page) is the caller's business.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quotexa {

// The catalogue's database; it is not on the settings page.
inline constexpr std::string_view kCatalogueDatabase = "zov_k";

struct ConnectionSettings {
    std::string serverAddress;
    std::string account;
    std::string password;
    std::int32_t port = 0;  // 0: the client's default port
    std::string database = std::string(kCatalogueDatabase);
};

}  // namespace quotexa
