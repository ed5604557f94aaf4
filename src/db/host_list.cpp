/*
 * Splits a catalogue address that names several servers into host and port pairs. ParseHostList
 * cuts the address at each comma, trims spaces and tabs, and skips empty entries. ParseEntry then
 * splits each remaining entry into a name and an optional port. Any entry it cannot split cleanly
 * is kept whole as the name, with the default port.
 */
#include "db/host_list.h"

#include <algorithm>
#include <charconv>

namespace quotexa {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "db2:3307" gives {"db2", 3307}, "[::1]:3307" gives {"::1", 3307} and "db2" gives {"db2",
// defaultPort}. A bare "fe80::1" has more than one colon, so rfind and find disagree and the whole
// entry becomes the name. The caller guarantees the entry is not empty, which makes front() valid.
CatalogueHost ParseEntry(std::string_view entry, std::int32_t defaultPort) {
    // Starts as the whole entry with the default port, so each early return below gives that
    // fallback.
    CatalogueHost host{std::string(entry), defaultPort};
    std::string_view name = entry;
    std::string_view port;
    if (entry.front() == '[') {
        // [v6 address] or [v6 address]:port
        const auto close = entry.find(']');
        if (close == std::string_view::npos) return host;
        name = entry.substr(1, close - 1);
        const std::string_view rest = entry.substr(close + 1);
        // Anything after "]" other than ":port", such as "[::1]x", keeps the whole entry as the
        // name.
        if (!rest.empty() && rest.front() == ':')
            port = rest.substr(1);
        else if (!rest.empty())
            return host;
    } else if (const auto colon = entry.rfind(':');
               colon != std::string_view::npos && entry.find(':') == colon) {
        name = entry.substr(0, colon);
        port = entry.substr(colon + 1);
    }
    // An empty port, as in "db:", leaves the name "db" with the default port.
    if (!port.empty()) {
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        // A port that is no number, or too large, stays part of the name: the
        // client then fails to find that host, as it would with the typo.
        if (!AllDigits(port) || error != std::errc() || end != port.data() + port.size()) {
            return host;
        }
        host.port = number;
    }
    host.host = std::string(name);
    return host;
}

}  // namespace

bool IsHostList(std::string_view address) {
    return address.find(',') != std::string_view::npos;
}

std::vector<CatalogueHost> ParseHostList(std::string_view address, std::int32_t defaultPort) {
    std::vector<CatalogueHost> hosts;
    // "a, ,b" yields the hosts a and b, because the blank middle entry trims to empty and is
    // skipped.
    while (true) {
        const auto comma = address.find(',');
        const std::string_view entry = Trimmed(address.substr(0, comma));
        if (!entry.empty()) hosts.push_back(ParseEntry(entry, defaultPort));
        if (comma == std::string_view::npos) break;
        address.remove_prefix(comma + 1);
    }
    return hosts;
}

}  // namespace quotexa
