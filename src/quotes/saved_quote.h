// A quote as the quote store keeps it: what the counter typed and picked,
// with every text exactly as the window showed it, so that opening it
// restores the window character for character.
//
// A quote is known by its number and revision. The number,
// QX-<counter>-<yyyymmdd>-<nnnn>, is given once by the store and never given
// again, in this store or any other counter's of the same shop store; a
// revision is a later version of an issued quote under the same number
// (shown as <number>-R<revision>), the issued one staying as it was.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quote/sheet_amounts.h"

namespace quotexa {

// A draft may still change in place; an issued quote went to the customer
// (its sheet was printed, saved as PDF or copied) and is never changed again:
// saving changes to it makes a new revision.
enum class QuoteStatus { Draft, Issued };

// One filled row of the quote grid.
struct SavedQuoteRow {
    std::string category;  // the category's catalogue code (CategoryInfo::sortCode), e.g. "zb"
    std::string brand;
    std::string model;
    std::string channelPrice;
    std::string warranty;
    std::string quantity;
    std::string retailPrice;

    friend bool operator==(const SavedQuoteRow&, const SavedQuoteRow&) = default;
};

struct SavedQuote {
    // Given by the store: empty on a quote never saved.
    std::string number;
    int revision = 0;
    std::int64_t savedAt = 0;  // seconds since the Unix epoch of the last save
    std::string counterId;     // the counter that made this revision
    QuoteStatus status = QuoteStatus::Draft;
    std::string validUntil;  // yyyy-mm-dd, the last day the prices hold

    // Typed at the counter.
    std::string customerName;
    std::string phone;  // optional
    std::string note;
    std::string platform;
    // The customer's sheet's terms: its tax and the rounding of the amount due.
    SheetTerms terms;
    std::vector<SavedQuoteRow> rows;  // in grid order

    // As the window showed them.
    std::string channelTotal;
    std::string retailTotal;
    std::string channelCapitals;
    std::string retailCapitals;

    friend bool operator==(const SavedQuote&, const SavedQuote&) = default;
};

// True when the two quotes say the same to a customer and the counter: the
// same customer, phone, note, platform, sheet terms, rows, totals and capitals. The
// number, revision, time, counter, status and validity are not compared.
bool SameContents(const SavedQuote& a, const SavedQuote& b);

// The revision given to Open for the latest revision of a number.
inline constexpr int kLatestRevision = -1;

// The parts of a quote number.
struct QuoteNumberParts {
    std::string counterId;
    std::string day;  // yyyymmdd
    int sequence = 0;

    friend bool operator==(const QuoteNumberParts&, const QuoteNumberParts&) = default;
};

// QX-<counter>-<day>-<sequence, at least four digits>.
std::string FormatQuoteNumber(const QuoteNumberParts& parts);

// The parts of a number FormatQuoteNumber wrote; nothing for any other text.
std::optional<QuoteNumberParts> ParseQuoteNumber(std::string_view number);

// The number as the sheet and the history show it: "<number>" for the
// original, "<number>-R<revision>" for a revision.
std::string DisplayNumber(std::string_view number, int revision);

// "none", "ten", "hundred" or "nine", as the stores and quote files write a
// rounding of the amount due.
std::string_view RoundingName(SheetRounding rounding);
std::optional<SheetRounding> RoundingFromName(std::string_view name);

// "draft" or "issued", as the stores and quote files write a status.
std::string_view StatusName(QuoteStatus status);
std::optional<QuoteStatus> StatusFromName(std::string_view name);

}  // namespace quotexa
