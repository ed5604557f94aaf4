// A catalogue address that names several servers: "host1:port1,host2:port2".
// A chain with many counters runs its catalogue on a primary and read-only
// replicas; the counters try the servers in the order given and take the
// first that answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quotexa {

struct CatalogueHost {
    std::string host;
    std::int32_t port = 0;

    friend bool operator==(const CatalogueHost&, const CatalogueHost&) = default;
};

// True when the address names more than one server (it holds a comma).
bool IsHostList(std::string_view address);

// The servers of a host list, in order. Each entry is a host name or address
// with an optional ":port" (digits only; "[v6]:port" for an IPv6 address);
// an entry without one takes `defaultPort`. Spaces around entries are
// ignored and empty entries skipped.
std::vector<CatalogueHost> ParseHostList(std::string_view address, std::int32_t defaultPort);

}  // namespace quotexa
