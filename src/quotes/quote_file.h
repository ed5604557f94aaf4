// A quote as a file of its own (UTF-8 JSON), to carry it to another counter:
// everything the store keeps of one revision, nothing of the store itself.
//
//   {"format": "quotexa-quote", "version": 1, "number": "QX-…", "revision": 0,
//    "savedAt": <seconds since the Unix epoch>, "counterId": "…",
//    "status": "draft" | "issued", "validUntil": "yyyy-mm-dd",
//    "customerName": "…", "phone": "…", "note": "…", "platform": "…",
//    "terms": {"taxBasisPoints": 1300, "rounding": "none" | "ten" | "hundred" | "nine"},
//    "rows": [{"category": "zb", "brand": "…", "model": "…",
//              "channelPrice": "…", "warranty": "…", "quantity": "…",
//              "retailPrice": "…"}, …],
//    "channelTotal": "…", "retailTotal": "…",
//    "channelCapitals": "…", "retailCapitals": "…"}
//
// Writing the file is the window's (through the program's one file-saving
// routine); reading one refuses, with a message that says why, anything
// that is not such a file whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "quotes/saved_quote.h"
#include "quotes/store_result.h"

namespace quotexa {

inline constexpr std::string_view kQuoteFileFormat = "quotexa-quote";
inline constexpr int kQuoteFileVersion = 1;
// A quote file is a few kilobytes; anything far larger is no quote file.
inline constexpr std::size_t kQuoteFileMaxBytes = 1 << 20;
inline constexpr std::string_view kQuoteFileExtension = ".quote.json";

std::string QuoteFileText(const SavedQuote& quote);

// BadFile with the reason in its message for a text that is not a quote
// file of a version this program reads, or whose number is no quote number.
QuoteResult<SavedQuote> QuoteFromFileText(std::string_view text);

// Reads the file (at most kQuoteFileMaxBytes) and parses it.
QuoteResult<SavedQuote> ReadQuoteFile(const std::filesystem::path& file);

}  // namespace quotexa
