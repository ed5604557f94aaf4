/*
 * Builds the catalogue's SELECT texts by concatenating fixed pieces with names that are already
 * escaped. Each product query filters zov_access_b by the category's sort code from Info. The
 * category's product filter decides whether a brand clause, a platform sub-query or both are
 * added. EscapeName escapes through the client library, with or without a connection.
 * EscapeForLike must run before EscapeName for search words.
 */
#include "db/statements.h"

#include <mysql.h>

#include "db/client_library.h"

namespace quotexa {

namespace {

// The sub-query names the platform table with a small p: the catalogue server
// compares table names without regard to letter case.
constexpr std::string_view kPlatformIdOfName =
    "Platform_ID=(select Platform_ID from zov_platform_b where Platform='";
// Closes both the quoted platform name and the sub-query's parenthesis opened by
// kPlatformIdOfName. CpuListStatement("AM5") therefore ends "...where Platform='AM5') order by
// jg".
constexpr std::string_view kByPrice = "') order by jg";

// Appends the pieces in order with no separators, so each piece carries its own spaces and quotes.
std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text.append(piece);
    return text;
}

std::string_view SortCode(ComponentCategory category) {
    return Info(category).sortCode;
}

}  // namespace

std::string BrandListStatement(ComponentCategory category) {
    return Join(
        {"select brand from zov_brand_b where sort='", SortCode(category), "' order by paixu"});
}

std::string CpuListStatement(std::string_view escapedPlatform) {
    return Join({"select * from zov_access_b where sort='cpu' and ", kPlatformIdOfName,
                 escapedPlatform, kByPrice});
}

std::string MotherboardListStatement(std::string_view escapedBrand,
                                     std::string_view escapedPlatform) {
    return Join({"select * from zov_access_b where sort='zb' and brand='", escapedBrand, "' and ",
                 kPlatformIdOfName, escapedPlatform, kByPrice});
}

std::string BrandProductListStatement(ComponentCategory category, std::string_view escapedBrand) {
    return Join({"select * from zov_access_b where sort='", SortCode(category), "' and brand='",
                 escapedBrand, "' order by jg"});
}

std::string ProductListStatement(ComponentCategory category, std::string_view escapedBrand,
                                 std::string_view escapedPlatform) {
    // Brand, and any filter not listed, leaves the switch and uses the brand-only statement below.
    switch (Info(category).productFilter) {
        case ProductFilter::Platform:
            return CpuListStatement(escapedPlatform);
        case ProductFilter::BrandAndPlatform:
            return MotherboardListStatement(escapedBrand, escapedPlatform);
        case ProductFilter::Brand:
            break;
    }
    return BrandProductListStatement(category, escapedBrand);
}

std::string EscapeName(const DbConnection& connection, std::string_view name) {
    // With no connection and no ready client library, nothing can escape the name, so the result
    // is the empty text.
    if (!connection && !ClientLibraryReady()) return {};
    // Each byte becomes at most two, plus the terminating zero.
    std::string escaped(name.size() * 2 + 1, '\0');
    const auto length = static_cast<unsigned long>(name.size());
    // With a connection, escaping follows that connection's character set. Without one, the
    // client's default set applies.
    const unsigned long written =
        connection ? mysql_real_escape_string(connection.get(), escaped.data(), name.data(), length)
                   : mysql_escape_string(escaped.data(), name.data(), length);
    // The client reports an overflow as (unsigned long)-1; with room for every
    // byte doubled it has none to report.
    if (written >= escaped.size()) return {};
    escaped.resize(written);
    return escaped;
}

// "50%_off" becomes "50!%!_off" and "a!b" becomes "a!!b". Every other byte is copied unchanged.
std::string EscapeForLike(std::string_view word) {
    std::string escaped;
    escaped.reserve(word.size());
    for (char c : word) {
        if (c == '%' || c == '_' || c == kLikeEscape) escaped.push_back(kLikeEscape);
        escaped.push_back(c);
    }
    return escaped;
}

// Each piece adds its own "and lower(model) like '%piece%' escape '!'". The pieces must already be
// in lower case, because only the column is lowered. An empty piece list matches every product of
// the category.
std::string ModelSearchStatement(ComponentCategory category,
                                 const std::vector<std::string>& escapedPieces,
                                 std::string_view escapedPlatform) {
    std::string statement =
        Join({"select * from zov_access_b where sort='", SortCode(category), "'"});
    // lower() on both sides: Latin letters match whatever their case, in any
    // collation the catalogue's tables have.
    for (const std::string& piece : escapedPieces) {
        statement += Join({" and lower(model) like '%", piece, "%' escape '",
                           std::string_view(&kLikeEscape, 1), "'"});
    }
    // This sub-query is closed with "')" alone, because the ordering is appended once at the end,
    // for every category.
    if (Info(category).productFilter != ProductFilter::Brand) {
        statement += Join({" and ", kPlatformIdOfName, escapedPlatform, "')"});
    }
    statement += " order by jg";
    return statement;
}

}  // namespace quotexa
