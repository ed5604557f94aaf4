// Converting the program's UTF-8 texts to GBK (code page 936), the encoding
// of saved price lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quotexa {

// The character set of saved price lists, by its iconv name.
inline constexpr const char* kGbkCharset = "GBK";

// The bytes of a UTF-8 text in the character set of that iconv name. A
// character the set cannot hold, and a byte that is not valid UTF-8, becomes
// "?"; everything else converts, so the result is never shorter than the
// text's number of characters. Nothing when no converter to the set can be
// opened (an unknown name, a system without its conversion module): callers
// must not take that for an empty text.
std::optional<std::string> ConvertFromUtf8(std::string_view utf8, const char* charset);

// ConvertFromUtf8 to GBK.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

}  // namespace quotexa
