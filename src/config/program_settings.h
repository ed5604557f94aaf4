// What a counter's settings files may set, over the values compiled into the
// program (config/settings_files.h reads the files). A setting the files do
// not give keeps the compiled-in value: the demo's hosts and letterhead,
// plain connections to the catalogue, the quote store of the environment or
// its own defaults.
//
// The environment variables the program has always read still go over the
// files where they are set (QUOTEXA_QUOTE_STORE, QUOTEXA_COUNTER_ID,
// QUOTEXA_QUOTE_VALID_DAYS, QUOTEXA_TAX_RATES, QUOTEXA_BUILD_CHECK_RULES,
// QUOTEXA_CATALOGUE_PORT): the optional members below are what the files
// said, and the routine that uses each looks at its variable first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/vendor.h"

namespace quotexa {

// How the program is to talk to the catalogue: in clear, encrypted when the
// server offers it, or only encrypted with a certificate that verifies.
enum class CatalogueTls { Off, Preferred, Required };

// "off", "preferred", "required"; nothing for another text.
std::optional<CatalogueTls> CatalogueTlsFromText(std::string_view text);

struct ProgramSettings {
    // The letterhead, the catalogue's servers and the web site.
    Vendor vendor = CompiledInVendor();
    CatalogueTls catalogueTls = CatalogueTls::Off;
    // The certificate authority that signs the catalogue's certificates (a
    // PEM file); empty: the system's store.
    std::filesystem::path catalogueCaFile;
    // The same for the web site's certificate (https pictures); empty: the
    // system's store.
    std::filesystem::path webCaFile;

    std::optional<std::string> counterId;      // letters and digits, 1 to 16
    std::optional<std::string> quoteStore;     // as QUOTEXA_QUOTE_STORE
    std::optional<int> quoteValidDays;         // 0 to kMaxValidDays
    std::optional<std::vector<int>> taxRates;  // hundredths of a per cent
    std::optional<std::filesystem::path> buildCheckRules;

    // What was wrong in the files, one line each ("file:line: what"): bad
    // values (left at what the files below said, or the compiled-in value)
    // and unknown keys.
    std::vector<std::string> messages;
};

}  // namespace quotexa
