// The quote store: every quote a counter saved, behind one interface with two
// back ends (quote_store_settings.h chooses): a SQLite file per counter in
// the user's data folder, or a shop's MariaDB database that all its counters
// share.
//
// The calls are synchronous and may wait on a disk or a server (a shop
// server for up to its connect and transfer time-outs): make them from a
// worker, never from the window thread. A store object is
// thread-compatible: one thread at a time; two objects, in one process or
// many, may work on the same store at once.
//
// Every call is one transaction: it happens whole or not at all. A call that
// fails leaves every quote saved before it as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quotes/saved_quote.h"
#include "quotes/store_result.h"

namespace quotexa {

// One line of the history list.
struct QuoteSummary {
    std::string number;
    int revision = 0;
    std::int64_t savedAt = 0;
    std::string customerName;
    std::string retailTotal;
    QuoteStatus status = QuoteStatus::Draft;

    friend bool operator==(const QuoteSummary&, const QuoteSummary&) = default;
};

class QuoteStore {
public:
    virtual ~QuoteStore() = default;

    // Saves the quote and returns it as stored (number, revision, time,
    // counter, status and validity filled in by the store):
    // - without a number: under a new number, revision 0, as a draft;
    // - a draft under its number and revision: changed in place;
    // - an issued quote with changes: as a new draft revision of its number
    //   (one above the highest), the issued one unchanged;
    // - with no changes (SameContents) to the stored one: nothing is written.
    // A number the store no longer holds any revision of gets a new number.
    virtual QuoteResult<SavedQuote> Save(const SavedQuote& quote) = 0;

    // Marks a revision issued (its sheet went to the customer). Marking an
    // issued one again changes nothing.
    virtual QuoteResult<SavedQuote> MarkIssued(std::string_view number, int revision) = 0;

    // One revision, or with kLatestRevision the highest of the number.
    virtual QuoteResult<SavedQuote> Open(std::string_view number, int revision) = 0;

    // Deletes one revision. Its number is never given to another quote.
    virtual StoreError Delete(std::string_view number, int revision) = 0;

    // The newest `limit` quotes (every revision its own line), newest saved
    // first, whose number, customer name or a row's model holds the typed
    // text (Latin letters in any case, full-width forms as their ASCII ones),
    // or whose phone ends in it when it is digits. An empty text lists the
    // newest of all.
    virtual QuoteResult<std::vector<QuoteSummary>> Search(std::string_view typed,
                                                          std::size_t limit) = 0;

    // Adds a quote read from a quote file (quote_file.h) under its own
    // number, revision, time, counter, status and validity, so that a quote
    // can move to another counter's store. AlreadyThere when this store
    // holds that revision of that number.
    virtual QuoteResult<SavedQuote> Import(const SavedQuote& quote) = 0;

    // Where the quotes are kept, for messages: a file or server/database.
    virtual std::string Where() const = 0;
};

}  // namespace quotexa
