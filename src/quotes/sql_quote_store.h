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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quotes/quote_search.h"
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
    virtual StoreError InsertQuote(const SavedQuote& quote, const QuoteSearchKeys& keys) = 0;
    // Rewrites the stored revision of quote.number and quote.revision.
    virtual StoreError ReplaceQuote(const SavedQuote& quote, const QuoteSearchKeys& keys) = 0;
    virtual StoreError SetIssued(std::string_view number, int revision) = 0;
    virtual QuoteResult<bool> RemoveQuote(std::string_view number, int revision) = 0;
    virtual QuoteResult<std::vector<QuoteSummary>> FindQuotes(const QuoteSearchPattern& pattern,
                                                              std::size_t limit) = 0;

private:
    // Runs one transaction, again while it fails with Busy or a lost race
    // for a number (the step returns nothing then), up to a bound.
    template <typename T, typename Step>
    QuoteResult<T> InTransaction(Access access, Step step);

    QuoteResult<std::optional<SavedQuote>> SaveStep(const SavedQuote& quote);
    QuoteResult<std::optional<SavedQuote>> InsertUnderNewNumber(SavedQuote quote);
    void Stamp(SavedQuote& quote) const;

    QuoteStoreSettings settings_;
};

// The messages of the problems that say the same whatever the back end.
StoreError NotFoundError(std::string_view number, int revision);

}  // namespace quotexa
