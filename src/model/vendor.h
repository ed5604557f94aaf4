// The vendor's texts and hosts: its letterhead, the catalogue's servers and
// the web site. Built from the values compiled in at configure time, which
// the settings files may replace (config/); tests pass their own value so
// that pictures and pages come from their loopback server.
#pragma once

#include <cstdint>
#include <string>

namespace quotexa {

struct Vendor {
    // The letterhead of the customer's sheet and of the price lists' footer.
    std::string companyName;
    std::string telephone;
    std::string fax;
    std::string postalAddress;
    std::string letterheadWebAddress = {};  // empty: the web site's address
    // The catalogue server's host name, or a host list "h1:p1,h2:p2": the
    // settings page's server address.
    std::string catalogueHost;
    std::int32_t cataloguePort = 3306;  // the settings page's port
    std::string webScheme = "http";     // "http" or "https"
    std::string webHost;                // host[:port] of the pages and the picture folder

    // The web site's address: scheme and host only, no trailing slash.
    std::string WebSiteAddress() const { return webScheme + "://" + webHost; }
    // The web address the letterhead shows.
    std::string LetterheadWebAddress() const {
        return letterheadWebAddress.empty() ? WebSiteAddress() : letterheadWebAddress;
    }
};

// The vendor this build was configured for.
Vendor CompiledInVendor();

}  // namespace quotexa
