#include "quotes/quote_search_index.h"

#include <string.h>  // memmem

#include <algorithm>
#include <string_view>

namespace quotexa {

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

void QuoteSearchIndex::Clear() {
    generation_ = kNothingLoaded;
    byOrder_.clear();
    orderOf_.clear();
    Flatten();
}

void QuoteSearchIndex::Flatten() {
    std::size_t bytes = 0;
    for (const auto& entry : byOrder_) bytes += entry.second.text.size() + 1;
    flatTexts_.clear();
    flatTexts_.reserve(bytes);
    flatEnds_.clear();
    flatIds_.clear();
    flatPhones_.clear();
    flatEnds_.reserve(byOrder_.size());
    flatIds_.reserve(byOrder_.size());
    flatPhones_.reserve(byOrder_.size());
    for (const auto& [key, keys] : byOrder_) {
        flatTexts_ += keys.text;
        flatEnds_.push_back(flatTexts_.size());
        flatTexts_.push_back('\0');
        flatIds_.push_back(key.second);
        flatPhones_.push_back(keys.phoneDigits);
    }
}

void QuoteSearchIndex::Remove(std::int64_t id) {
    const auto found = orderOf_.find(id);
    if (found == orderOf_.end()) return;
    byOrder_.erase(found->second);
    orderOf_.erase(found);
}

bool QuoteSearchIndex::Apply(QuoteSearchChanges changes) {
    if (changes.generation < generation_) {
        Clear();
        return false;
    }
    const bool changed = !changes.deletedIds.empty() || !changes.written.empty();
    for (const std::int64_t id : changes.deletedIds) Remove(id);
    for (IndexedQuote& quote : changes.written) {
        Remove(quote.id);
        const OrderKey key{quote.savedAt, quote.id};
        byOrder_.emplace(key, std::move(quote.keys));
        orderOf_.emplace(quote.id, key);
    }
    generation_ = changes.generation;
    if (changed) Flatten();
    return true;
}

std::vector<std::int64_t> QuoteSearchIndex::Find(const QuoteSearchPattern& pattern,
                                                 std::size_t limit) const {
    std::vector<std::int64_t> ids;
    const std::size_t count = flatIds_.size();
    if (pattern.everything) {
        ids.assign(flatIds_.begin(),
                   flatIds_.begin() + static_cast<std::ptrdiff_t>(std::min(limit, count)));
        return ids;
    }
    const std::string_view needle = pattern.needle;
    const std::string_view phone = pattern.phoneDigits;
    // The quotes before `upTo` that only their phone can find.
    std::size_t next = 0;
    const auto phonesUpTo = [&](std::size_t upTo) {
        if (phone.empty()) {
            next = upTo;
            return;
        }
        for (; next < upTo && ids.size() < limit; ++next) {
            if (EndsWith(flatPhones_[next], phone)) ids.push_back(flatIds_[next]);
        }
    };
    std::size_t from = 0;
    while (ids.size() < limit && next < count) {
        const void* hit = needle.empty()
                              ? nullptr
                              : ::memmem(flatTexts_.data() + from, flatTexts_.size() - from,
                                         needle.data(), needle.size());
        if (hit == nullptr) {
            phonesUpTo(count);
            break;
        }
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - flatTexts_.data());
        // The quote whose text holds the hit: the first to end after it.
        const auto quote = static_cast<std::size_t>(
            std::upper_bound(flatEnds_.begin(), flatEnds_.end(), at) - flatEnds_.begin());
        if (at + needle.size() > flatEnds_[quote]) {
            // Across the end of a text: no match of this quote's there.
            from = at + 1;
            continue;
        }
        phonesUpTo(quote);
        if (ids.size() == limit) break;
        ids.push_back(flatIds_[quote]);
        next = quote + 1;
        from = flatEnds_[quote] + 1;
    }
    return ids;
}

}  // namespace quotexa
