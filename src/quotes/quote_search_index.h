// The history's search kept in memory: every stored quote's search keys,
// newest first, brought up to date from the store's change log before each
// search. A keystroke then costs a pass over memory and one read of the few
// lines found, where a LIKE over every stored quote cost a pass over the
// whole table on the server (hundreds of milliseconds at 50 000 quotes).
//
// The log: every save that writes a quote's keys takes the store's next
// search generation inside its transaction and stamps the quote with it;
// every deletion takes one too and leaves the quote's id behind with it.
// Transactions take generations in turn (the counter's row is locked until
// commit), so a reader that sees generation G sees every change up to G and
// none after it.
//
// Not thread-safe: the store that owns it serialises its calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "quotes/quote_search.h"

namespace quotexa {

// One quote's keys as the store holds them.
struct IndexedQuote {
    std::int64_t id = 0;
    std::int64_t savedAt = 0;
    QuoteSearchKeys keys;
};

// What changed in the store after a generation, as one read transaction saw
// it.
struct QuoteSearchChanges {
    std::int64_t generation = 0;           // the store's generation in that read
    std::vector<IndexedQuote> written;     // quotes whose keys were written since
    std::vector<std::int64_t> deletedIds;  // quotes deleted since
};

class QuoteSearchIndex {
public:
    // Before anything is loaded: changes are read from the start.
    static constexpr std::int64_t kNothingLoaded = -1;

    std::int64_t Generation() const { return generation_; }
    // Forgets everything; the next changes read are the whole store.
    void Clear();
    // Applies what changed since Generation(). A store whose generation went
    // back (a new file in place of the old) is read again from the start:
    // returns false then, having cleared the index, and the caller reads
    // the whole store.
    bool Apply(QuoteSearchChanges changes);

    // The ids of the quotes the pattern finds, newest first (saved_at, then
    // id, both descending, as the stores order their lines), at most limit.
    // A pattern of everything finds every quote.
    std::vector<std::int64_t> Find(const QuoteSearchPattern& pattern, std::size_t limit) const;

    std::size_t Size() const { return byOrder_.size(); }

private:
    using OrderKey = std::pair<std::int64_t, std::int64_t>;  // saved_at, id
    void Remove(std::int64_t id);
    void Flatten();

    std::int64_t generation_ = kNothingLoaded;
    std::map<OrderKey, QuoteSearchKeys, std::greater<>> byOrder_;
    std::unordered_map<std::int64_t, OrderKey> orderOf_;

    // What Find reads, remade after every change: the texts newest first
    // in one block, each ended by a NUL, so that a keystroke is one pass of
    // memmem over contiguous memory instead of a visit to 50 000 nodes and
    // their strings (cache misses, not comparisons, were its cost).
    std::string flatTexts_;
    std::vector<std::size_t> flatEnds_;  // where each quote's text ends
    std::vector<std::int64_t> flatIds_;
    std::vector<std::string> flatPhones_;
};

}  // namespace quotexa
