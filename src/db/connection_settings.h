// What a catalogue connection is opened with, as plain values. Where they come
// from (the settings page) is the caller's business.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quotexa {

// The catalogue's database; it is not on the settings page.
inline constexpr std::string_view kCatalogueDatabase = "zov_k";

// Whether the connection is encrypted. Off: in clear, as the catalogue has
// always been reached on a shop's own network. Preferred: encrypted when the
// server offers it, in clear otherwise, the server not verified (it protects
// against listening, not against a server that pretends). Required: only
// encrypted, and only to a server whose certificate verifies against the
// certificate authority (caFile, else the system's store) and names the host
// connected to; a server that fails gives no connection, so no statement and
// no log-in cross the network.
enum class TlsMode { Off, Preferred, Required };

struct ConnectionTls {
    TlsMode mode = TlsMode::Off;
    std::string caFile;  // a PEM file; empty: the system's store

    friend bool operator==(const ConnectionTls&, const ConnectionTls&) = default;
};

struct ConnectionSettings {
    std::string serverAddress;
    std::string account;
    std::string password;
    std::int32_t port = 0;  // 0: the client's default port
    std::string database = std::string(kCatalogueDatabase);
    ConnectionTls tls;
};

}  // namespace quotexa
