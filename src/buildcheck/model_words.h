// The words of a catalogue model text as the build check reads them. Model
// texts mix Latin model numbers with Chinese words ("酷睿 i5-12400F 盒装",
// "G6 额定650W 金牌"); the check speaks only on whole words, so "D35" is never
// read as "D5" and "RTX 4060 Ti" never as "RTX 4060".
//
// A text is folded (full-width forms to ASCII), Latin letters are upper-cased,
// and it is cut into words: a run of ASCII letters and digits is one word, a
// run of other characters (Chinese) is another, and spaces, hyphens, slashes,
// brackets and other ASCII punctuation only separate. So "H610M-A" is the two
// words H610M and A, and "额定650W" the two words 额定 and 650W.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quotexa {

struct ModelWord {
    std::string_view text;
    bool chinese = false;  // a run of non-ASCII characters
};

class ModelWords {
public:
    explicit ModelWords(std::string_view modelText);
    // The words refer into this object's own copy of the text.
    ModelWords(const ModelWords&) = delete;
    ModelWords& operator=(const ModelWords&) = delete;

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    ModelWord operator[](std::size_t index) const;

private:
    struct Span {
        std::size_t begin;
        std::size_t length;
        bool chinese;
    };
    std::string folded_;
    std::vector<Span> spans_;
};

// A phrase of the rules: consecutive words, each compared whole with a Latin
// word of a model text; a Chinese word of a phrase matches a Chinese run that
// contains it ("笔记本" in "笔记本内存").
using Phrase = std::vector<std::string>;

// Cuts a word list of the rules ("RTX 4060 Ti", "SO-DIMM", "笔记本") into a
// phrase the same way model texts are cut; an empty text gives no words.
Phrase PhraseOf(std::string_view text);

// Whether the phrase, of at least one word, starts at the word at `at`.
bool PhraseAt(const ModelWords& words, std::size_t at, const Phrase& phrase);

// The positions at which the phrase starts, in order.
std::vector<std::size_t> FindPhrase(const ModelWords& words, const Phrase& phrase);

// Whether any of the phrases occurs.
bool HasAnyPhrase(const ModelWords& words, const std::vector<Phrase>& phrases);

}  // namespace quotexa
