// How the history finds a quote as the counter types: the keys a store keeps
// beside each quote and the patterns a typed text becomes. Both stores
// compare them with LIKE and a backslash as its escape character.
#pragma once

#include <string>
#include <string_view>

#include "quotes/saved_quote.h"

namespace quotexa {

struct QuoteSearchKeys {
    // The number (also with its revision), the customer's name and every
    // row's model, one per line, full-width forms folded and Latin letters in
    // lower case.
    std::string text;
    std::string phoneDigits;  // the phone's digits alone
};

QuoteSearchKeys SearchKeysOf(const SavedQuote& quote);

struct QuoteSearchPattern {
    bool everything = false;  // nothing typed: every quote
    std::string text;         // LIKE pattern on QuoteSearchKeys::text: "%typed%"
    std::string phone;        // LIKE pattern on phoneDigits, "%digits"; empty unless all digits
};

// The typed text folded and lowered like the keys, spaces around it dropped,
// %, _ and \ standing for themselves.
QuoteSearchPattern SearchPatternFor(std::string_view typed);

}  // namespace quotexa
