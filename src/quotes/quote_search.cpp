#include "quotes/quote_search.h"

#include "quote/conversions.h"

namespace quotexa {

namespace {

std::string Folded(std::string_view text) {
    std::string folded = FoldFullWidth(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

QuoteSearchKeys SearchKeysOf(const SavedQuote& quote) {
    QuoteSearchKeys keys;
    std::string text = DisplayNumber(quote.number, quote.revision);
    text += '\n';
    text += quote.customerName;
    for (const SavedQuoteRow& row : quote.rows) {
        text += '\n';
        text += row.model;
    }
    keys.text = Folded(text);
    for (char c : FoldFullWidth(quote.phone)) {
        if (c >= '0' && c <= '9') keys.phoneDigits.push_back(c);
    }
    return keys;
}

QuoteSearchPattern SearchPatternFor(std::string_view typed) {
    QuoteSearchPattern pattern;
    const std::string folded = Folded(typed);
    const std::string_view needle = Trimmed(folded);
    if (needle.empty()) {
        pattern.everything = true;
        return pattern;
    }
    pattern.needle = std::string(needle);
    if (needle.find_first_not_of("0123456789") == std::string_view::npos) {
        pattern.phoneDigits = pattern.needle;
    }
    return pattern;
}

}  // namespace quotexa
