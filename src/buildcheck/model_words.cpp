#include "buildcheck/model_words.h"

#include "quote/conversions.h"

namespace quotexa {

namespace {

bool IsAsciiWordCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

ModelWords::ModelWords(std::string_view modelText) : folded_(FoldFullWidth(modelText)) {
    for (char& c : folded_) c = Upper(c);
    std::size_t at = 0;
    while (at < folded_.size()) {
        const char c = folded_[at];
        const std::size_t begin = at;
        if (IsAsciiWordCharacter(c)) {
            while (at < folded_.size() && IsAsciiWordCharacter(folded_[at])) ++at;
            spans_.push_back({begin, at - begin, false});
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            // Bytes of UTF-8 sequences (and stray bytes that are none) stay
            // together: a Chinese word ends only at an ASCII character.
            while (at < folded_.size() && static_cast<unsigned char>(folded_[at]) >= 0x80) ++at;
            spans_.push_back({begin, at - begin, true});
        } else {
            ++at;
        }
    }
}

ModelWord ModelWords::operator[](std::size_t index) const {
    const Span& span = spans_[index];
    return {std::string_view(folded_).substr(span.begin, span.length), span.chinese};
}

Phrase PhraseOf(std::string_view text) {
    const ModelWords words(text);
    Phrase phrase;
    phrase.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) phrase.emplace_back(words[i].text);
    return phrase;
}

bool PhraseAt(const ModelWords& words, std::size_t at, const Phrase& phrase) {
    if (phrase.empty() || at + phrase.size() > words.size()) return false;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const ModelWord word = words[at + i];
        const bool matches = word.chinese ? word.text.find(phrase[i]) != std::string_view::npos
                                          : word.text == phrase[i];
        if (!matches) return false;
    }
    return true;
}

std::vector<std::size_t> FindPhrase(const ModelWords& words, const Phrase& phrase) {
    std::vector<std::size_t> found;
    for (std::size_t at = 0; at < words.size(); ++at) {
        if (PhraseAt(words, at, phrase)) found.push_back(at);
    }
    return found;
}

bool HasAnyPhrase(const ModelWords& words, const std::vector<Phrase>& phrases) {
    for (const Phrase& phrase : phrases) {
        for (std::size_t at = 0; at < words.size(); ++at) {
            if (PhraseAt(words, at, phrase)) return true;
        }
    }
    return false;
}

}  // namespace quotexa
