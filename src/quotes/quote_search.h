// How the history finds a quote as the counter types: the keys a store keeps
// beside each quote and what a typed text is looked for as. The store's
// QuoteSearchIndex holds the keys in memory and compares them.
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

// A quote is found when its text holds the needle, or when its phone's
// digits end in phoneDigits.
struct QuoteSearchPattern {
    bool everything = false;  // nothing typed: every quote
    std::string needle;       // looked for anywhere in QuoteSearchKeys::text
    std::string phoneDigits;  // the needle when it is all digits, else empty
};

// The typed text folded and lowered like the keys, spaces around it dropped;
// every character stands for itself.
QuoteSearchPattern SearchPatternFor(std::string_view typed);

}  // namespace quotexa
