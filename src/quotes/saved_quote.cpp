#include "quotes/saved_quote.h"

#include <charconv>

namespace quotexa {

namespace {

constexpr std::string_view kNumberPrefix = "QX-";
constexpr std::size_t kDayDigits = 8;
constexpr std::size_t kSequenceDigits = 4;

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool CounterCharacters(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

bool SameContents(const SavedQuote& a, const SavedQuote& b) {
    return a.customerName == b.customerName && a.phone == b.phone && a.note == b.note &&
           a.platform == b.platform && a.terms == b.terms && a.rows == b.rows &&
           a.channelTotal == b.channelTotal && a.retailTotal == b.retailTotal &&
           a.channelCapitals == b.channelCapitals && a.retailCapitals == b.retailCapitals;
}

namespace {

constexpr std::string_view kRoundingNames[] = {"none", "ten", "hundred", "nine"};

}  // namespace

std::string_view RoundingName(SheetRounding rounding) {
    return kRoundingNames[static_cast<std::size_t>(rounding)];
}

std::optional<SheetRounding> RoundingFromName(std::string_view name) {
    for (std::size_t at = 0; at < std::size(kRoundingNames); ++at) {
        if (kRoundingNames[at] == name) return static_cast<SheetRounding>(at);
    }
    return std::nullopt;
}

std::string FormatQuoteNumber(const QuoteNumberParts& parts) {
    std::string sequence = std::to_string(parts.sequence);
    if (sequence.size() < kSequenceDigits) {
        sequence.insert(0, kSequenceDigits - sequence.size(), '0');
    }
    return std::string(kNumberPrefix) + parts.counterId + "-" + parts.day + "-" + sequence;
}

std::optional<QuoteNumberParts> ParseQuoteNumber(std::string_view number) {
    if (!number.starts_with(kNumberPrefix)) return std::nullopt;
    number.remove_prefix(kNumberPrefix.size());
    // The counter id holds no hyphen, so the number splits at its two hyphens.
    const std::size_t first = number.find('-');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = number.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view counter = number.substr(0, first);
    const std::string_view day = number.substr(first + 1, second - first - 1);
    const std::string_view sequence = number.substr(second + 1);
    if (!CounterCharacters(counter) || day.size() != kDayDigits || !AllDigits(day) ||
        sequence.size() < kSequenceDigits || sequence.size() > 9 || !AllDigits(sequence)) {
        return std::nullopt;
    }
    QuoteNumberParts parts{std::string(counter), std::string(day), 0};
    std::from_chars(sequence.data(), sequence.data() + sequence.size(), parts.sequence);
    if (parts.sequence <= 0 ||
        FormatQuoteNumber(parts) != std::string(kNumberPrefix) + std::string(number)) {
        return std::nullopt;
    }
    return parts;
}

std::string DisplayNumber(std::string_view number, int revision) {
    std::string shown(number);
    if (revision > 0) shown += "-R" + std::to_string(revision);
    return shown;
}

std::string_view StatusName(QuoteStatus status) {
    return status == QuoteStatus::Issued ? "issued" : "draft";
}

std::optional<QuoteStatus> StatusFromName(std::string_view name) {
    if (name == "draft") return QuoteStatus::Draft;
    if (name == "issued") return QuoteStatus::Issued;
    return std::nullopt;
}

}  // namespace quotexa
