// The history's index in memory: what a keystroke finds, in which order, up
// to how many, and how changes read from the store's log land in it.
#include "quotes/quote_search_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quotexa {
namespace {

// Quote `id` saved at second `savedAt` with these keys.
IndexedQuote Quote(std::int64_t id, std::int64_t savedAt, std::string text,
                   std::string phoneDigits = "") {
    return {id, savedAt, {std::move(text), std::move(phoneDigits)}};
}

QuoteSearchIndex Loaded(std::vector<IndexedQuote> quotes) {
    QuoteSearchIndex index;
    EXPECT_TRUE(index.Apply({1, std::move(quotes), {}}));
    return index;
}

TEST(QuoteSearchIndex, FindsTextsAndPhonesNewestFirstUpToTheLimit) {
    // Saved out of id order: the order is the time, then the id.
    const QuoteSearchIndex index = Loaded({
        Quote(1, 100, "qx-a-0001\n张三\nb760m", "13912345678"),
        Quote(2, 300, "qx-a-0002\n李四\nb650", "5678"),
        Quote(3, 200, "qx-a-0003\n王五\nb760m pro", ""),
        Quote(4, 300, "qx-a-0004\n5678 工作室\nz790", "02100000000"),
        Quote(5, 50, "qx-a-0005\n赵六\nb760", "99995678"),
    });
    struct Case {
        std::string typed;
        std::size_t limit;
        std::vector<std::int64_t> ids;
    };
    const std::vector<Case> cases = {
        {"", 10, {4, 2, 3, 1, 5}},
        {"", 2, {4, 2}},
        {"b760", 10, {3, 1, 5}},
        {"b760", 1, {3}},
        {"B760M", 10, {3, 1}},
        // Phone endings and texts interleave in the order of the quotes.
        {"5678", 10, {4, 2, 1, 5}},
        {"5678", 3, {4, 2, 1}},
        {"0000", 10, {4}},
        {"1234", 10, {}},  // the middle of a phone finds nothing
        {"王五", 10, {3}},
        {"qx-a-000", 10, {4, 2, 3, 1, 5}},
        {" 0005\n", 10, {5}},  // white space around it dropped
        {"z790x", 10, {}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(index.Find(SearchPatternFor(item.typed), item.limit), item.ids)
            << "typed '" << item.typed << "', limit " << item.limit;
    }
}

TEST(QuoteSearchIndex, AMatchNeverRunsOnIntoTheNextQuote) {
    const QuoteSearchIndex index = Loaded({Quote(1, 2, "ab"), Quote(2, 1, "cd")});
    QuoteSearchPattern across;
    across.needle = std::string("ab\0cd", 5);
    EXPECT_TRUE(index.Find(across, 10).empty());
    across.needle = "b";
    EXPECT_EQ(index.Find(across, 10), std::vector<std::int64_t>{1});
}

TEST(QuoteSearchIndex, ChangesReplaceRemoveAndAddQuotes) {
    QuoteSearchIndex index = Loaded({Quote(1, 10, "old name"), Quote(2, 20, "doomed")});
    ASSERT_EQ(index.Generation(), 1);
    // A draft rewritten (same id, new time and text), one deleted, one new.
    ASSERT_TRUE(index.Apply({4, {Quote(1, 30, "new name"), Quote(3, 25, "new quote name")}, {2}}));
    EXPECT_EQ(index.Generation(), 4);
    EXPECT_EQ(index.Size(), 2u);
    EXPECT_EQ(index.Find(SearchPatternFor("old"), 10), std::vector<std::int64_t>{});
    EXPECT_EQ(index.Find(SearchPatternFor("doomed"), 10), std::vector<std::int64_t>{});
    EXPECT_EQ(index.Find(SearchPatternFor("name"), 10), (std::vector<std::int64_t>{1, 3}));
    // Deleting what it never had is no fault.
    EXPECT_TRUE(index.Apply({5, {}, {99}}));
    EXPECT_EQ(index.Size(), 2u);
}

TEST(QuoteSearchIndex, AStoreStartedAfreshIsReadAgainFromTheStart) {
    QuoteSearchIndex index = Loaded({Quote(1, 10, "a"), Quote(2, 20, "b")});
    ASSERT_TRUE(index.Apply({7, {}, {}}));
    // A new file in place of the old one: its log starts again below.
    EXPECT_FALSE(index.Apply({2, {Quote(1, 10, "x")}, {}}));
    EXPECT_EQ(index.Generation(), QuoteSearchIndex::kNothingLoaded);
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_TRUE(index.Find(SearchPatternFor(""), 10).empty());
}

}  // namespace
}  // namespace quotexa
