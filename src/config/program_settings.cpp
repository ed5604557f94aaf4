#include "config/program_settings.h"

namespace quotexa {

std::optional<CatalogueTls> CatalogueTlsFromText(std::string_view text) {
    if (text == "off") return CatalogueTls::Off;
    if (text == "preferred") return CatalogueTls::Preferred;
    if (text == "required") return CatalogueTls::Required;
    return std::nullopt;
}

}  // namespace quotexa
