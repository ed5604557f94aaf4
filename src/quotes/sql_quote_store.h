// The rules both quote stores follow, written once over the few statements a
// back end provides: when a save changes a draft, makes a revision or takes a
// new number; how a number is claimed; the time, counter and validity a save
// stamps; the retries when another counter claimed the same number first or
// held the store locked.
//
// A back end runs each primitive inside the transaction the rules opened
// with Begin and reports what went wrong as a StoreError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quotes/quote_search.h"
#include "quotes/quote_search_index.h"
#include "quotes/quote_store.h"
#include "quotes/quote_store_settings.h"

namespace quotexa {

class SqlQuoteStore : public QuoteStore {
public:
    QuoteResult<SavedQuote> Save(const SavedQuote& quote) final;
    QuoteResult<SavedQuote> MarkIssued(std::string_view number, int revision) final;
    QuoteResult<SavedQuote> Open(std::string_view number, int revision) final;
    StoreError Delete(std::string_view number, int revision) final;
    QuoteResult<std::vector<QuoteSummary>> Search(std::string_view typed, std::size_t limit) final;
    QuoteResult<SavedQuote> Import(const SavedQuote& quote) final;

protected:
    explicit SqlQuoteStore(const QuoteStoreSettings& settings);

    enum class Access { Read, Write };

    // Readies the store for a call: false (and no error) when a read finds
    // no store yet (a SQLite file is made by the first save only).
    virtual QuoteResult<bool> Ready(Access access) = 0;
    virtual StoreError Begin(Access access) = 0;
    virtual StoreError Commit() = 0;
    // Ends the open transaction, if any, without keeping anything.
    virtual void Rollback() = 0;

    // One revision with its rows (kLatestRevision: the highest); nothing when
    // there is none.
    virtual QuoteResult<std::optional<SavedQuote>> ReadQuote(std::string_view number,
                                                             int revision) = 0;
    // The highest revision of the number, or nothing.
    virtual QuoteResult<std::optional<int>> HighestRevision(std::string_view number) = 0;
    // Whether the number was ever given out (its quotes may all be deleted).
    virtual QuoteResult<bool> NumberTaken(std::string_view number) = 0;
    // The sequence the counter's next number of the day is to have; the
    // number is only claimed by ClaimNumber. A back end whose writers are
    // not serialised hands it out under a lock, in turn, so that counters
    // of one id saving at once do not all race for the same one.
    virtual QuoteResult<int> NextSequence(std::string_view counterId, std::string_view day) = 0;
    // Records the number as given out; false without error when it already
    // was (another counter was quicker): the rules then start over.
    virtual QuoteResult<bool> ClaimNumber(std::string_view number,
                                          const QuoteNumberParts& parts) = 0;
    // The store's next search generation (see QuoteSearchIndex), taken in
    // the open write transaction and held by it until it ends.
    virtual QuoteResult<std::int64_t> NextSearchGeneration() = 0;
    // The quote with its keys, stamped with the generation.
    virtual StoreError InsertQuote(const SavedQuote& quote, const QuoteSearchKeys& keys,
                                   std::int64_t generation) = 0;
    // Rewrites the stored revision of quote.number and quote.revision.
    virtual StoreError ReplaceQuote(const SavedQuote& quote, const QuoteSearchKeys& keys,
                                    std::int64_t generation) = 0;
    virtual StoreError SetIssued(std::string_view number, int revision) = 0;
    // Deletes the revision and logs its id under the generation; false
    // when there was none.
    virtual QuoteResult<bool> RemoveQuote(std::string_view number, int revision,
                                          std::int64_t generation) = 0;
    // The store's generation, then every quote written and every id
    // deleted after `since` (kNothingLoaded: every quote, no deletions).
    virtual QuoteResult<QuoteSearchChanges> ReadSearchChanges(std::int64_t since) = 0;
    // The history's lines of the quotes of these ids, by id, in any order;
    // an id no longer there has none.
    virtual QuoteResult<std::vector<std::pair<std::int64_t, QuoteSummary>>> ReadSummaries(
        const std::vector<std::int64_t>& ids) = 0;
    // The newest quotes' lines, newest first: what the history shows before
    // anything is typed, without loading the search index.
    virtual QuoteResult<std::vector<QuoteSummary>> ReadNewest(std::size_t limit) = 0;

    // A back end whose store may have been replaced underneath it (a file
    // opened afresh) forgets the index.
    void ForgetSearchIndex() { searchIndex_.Clear(); }

private:
    // Runs one transaction, again while it fails with Busy or a lost race
    // for a number (the step returns nothing then), up to a bound.
    template <typename T, typename Step>
    QuoteResult<T> InTransaction(Access access, Step step);

    QuoteResult<std::optional<SavedQuote>> SaveStep(const SavedQuote& quote);
    QuoteResult<std::optional<SavedQuote>> InsertUnderNewNumber(SavedQuote quote);
    void Stamp(SavedQuote& quote) const;
    StoreError Insert(const SavedQuote& quote);
    StoreError Replace(const SavedQuote& quote);
    QuoteResult<std::vector<QuoteSummary>> FindInIndex(const QuoteSearchPattern& pattern,
                                                       std::size_t limit);

    QuoteStoreSettings settings_;
    QuoteSearchIndex searchIndex_;
};

// The messages of the problems that say the same whatever the back end.
StoreError NotFoundError(std::string_view number, int revision);

}  // namespace quotexa
