#include "buildcheck/part_reading.h"

#include <algorithm>
#include <set>
#include <vector>

namespace quotexa {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

bool Contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The sizes named by size words, a longer phrase first so that the ATX of
// "M-ATX" or "E-ATX" is not read a second time on its own.
std::set<FormFactor> SizesNamed(const BuildRules& rules, const ModelWords& words) {
    std::vector<const FormFactorWords*> entries;
    for (const FormFactorWords& entry : rules.formFactorWords) entries.push_back(&entry);
    std::stable_sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) {
        return a->words.size() > b->words.size();
    });
    std::vector<bool> taken(words.size(), false);
    std::set<FormFactor> sizes;
    for (const FormFactorWords* entry : entries) {
        for (const std::size_t at : FindPhrase(words, entry->words)) {
            const auto begin = taken.begin() + static_cast<std::ptrdiff_t>(at);
            const auto end = begin + static_cast<std::ptrdiff_t>(entry->words.size());
            if (std::find(begin, end, true) != end) continue;
            std::fill(begin, end, true);
            sizes.insert(entry->size);
        }
    }
    return sizes;
}

}  // namespace

FlagState ReadFlag(std::string_view cell) {
    if (cell == "a" || cell == "A") return FlagState::Set;
    if (cell.empty()) return FlagState::NotSet;
    return FlagState::Unclear;
}

const PlatformRule* PlatformOf(const BuildRules& rules, std::string_view platformName) {
    const ModelWords words(platformName);
    const PlatformRule* found = nullptr;
    for (const PlatformRule& platform : rules.platforms) {
        if (!HasAnyPhrase(words, platform.words)) continue;
        if (found != nullptr) return nullptr;
        found = &platform;
    }
    return found;
}

std::optional<std::string> MemoryGenerationOf(const BuildRules& rules, const ModelWords& words) {
    const MemoryGenerationRule* found = nullptr;
    for (const MemoryGenerationRule& generation : rules.memoryGenerations) {
        if (!HasAnyPhrase(words, generation.words)) continue;
        if (found != nullptr) return std::nullopt;
        found = &generation;
    }
    if (found == nullptr) return std::nullopt;
    return found->name;
}

std::optional<CpuModel> CpuModelOf(const PlatformRule& platform, const ModelWords& words) {
    std::optional<CpuModel> found;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const ModelWord word = words[i];
        if (word.chinese) continue;
        std::size_t digits = 0;
        while (digits < word.text.size() && IsDigit(word.text[digits])) ++digits;
        if (digits < 3 || digits > 5) continue;
        const std::string_view suffix = word.text.substr(digits);
        if (!suffix.empty() && !IsLetter(suffix.front())) continue;
        // "65W" or "3200" beside the model number are no model numbers: only
        // a suffix or a number the platform knows makes one.
        const bool known = platform.cpuWatts.contains(word.text) ||
                           Contains(platform.withGraphics, suffix) ||
                           Contains(platform.withoutGraphics, suffix);
        if (!known) continue;
        if (found) return std::nullopt;
        found = CpuModel{std::string(word.text), std::string(suffix)};
    }
    return found;
}

Tristate CpuHasGraphics(const PlatformRule& platform, const CpuModel& model) {
    const bool with = Contains(platform.withGraphics, model.suffix);
    const bool without = Contains(platform.withoutGraphics, model.suffix);
    if (with == without) return Tristate::Unknown;
    return with ? Tristate::Yes : Tristate::No;
}

Tristate CpuComesWithCooler(const BuildRules& rules, const PlatformRule& platform,
                            const CpuModel& model, const ModelWords& words) {
    const auto listed = [&model](const std::vector<std::string>& list) {
        return Contains(list, model.number) || Contains(list, model.suffix);
    };
    const bool tray = HasAnyPhrase(words, rules.trayWords);
    const bool boxed = HasAnyPhrase(words, rules.boxedWords);
    if (tray && boxed) return Tristate::Unknown;
    if (tray || listed(platform.soldWithoutCooler)) return Tristate::No;
    if (boxed && listed(platform.boxedWithCooler)) return Tristate::Yes;
    return Tristate::Unknown;
}

const CardRule* CardOf(const BuildRules& rules, const ModelWords& words) {
    const CardRule* found = nullptr;
    for (std::size_t at = 0; at < words.size(); ++at) {
        // The longest name that starts here and has its other words too.
        const CardRule* here = nullptr;
        bool tie = false;
        bool nameHere = false;
        for (const CardRule& card : rules.cards) {
            if (!PhraseAt(words, at, card.name)) continue;
            nameHere = true;
            const bool hasAlso = std::all_of(
                card.also.begin(), card.also.end(),
                [&words](const Phrase& also) { return !FindPhrase(words, also).empty(); });
            if (!hasAlso) continue;
            if (here == nullptr || card.name.size() > here->name.size()) {
                here = &card;
                tie = false;
            } else if (card.name.size() == here->name.size()) {
                tie = true;
            }
        }
        if (!nameHere) continue;
        if (here == nullptr || tie) return nullptr;
        const std::size_t next = at + here->name.size();
        if (next < words.size() && !words[next].chinese &&
            Contains(rules.cardModifiers, words[next].text)) {
            return nullptr;
        }
        if (found != nullptr && found != here) return nullptr;
        found = here;
        at = next - 1;
    }
    return found;
}

std::optional<int> RatedWattsOf(const BuildRules& rules, const ModelWords& words) {
    std::set<int> rated;
    std::set<int> all;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const ModelWord word = words[i];
        if (word.chinese || word.text.size() < 4 || word.text.back() != 'W') continue;
        const std::string_view digits = word.text.substr(0, word.text.size() - 1);
        if (digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), IsDigit)) continue;
        int watts = 0;
        for (const char c : digits) watts = watts * 10 + (c - '0');
        if (watts < 100) continue;
        all.insert(watts);
        if (i == 0 || !words[i - 1].chinese) continue;
        for (const Phrase& ratedWord : rules.ratedWords) {
            if (ratedWord.size() == 1 && words[i - 1].text.ends_with(ratedWord.front())) {
                rated.insert(watts);
            }
        }
    }
    if (!rated.empty()) {
        if (rated.size() == 1) return *rated.begin();
        return std::nullopt;
    }
    if (HasAnyPhrase(words, rules.peakWords) || all.size() != 1) return std::nullopt;
    return *all.begin();
}

std::optional<FormFactor> BoardFormFactorOf(const BuildRules& rules, const ModelWords& words) {
    std::set<FormFactor> sizes = SizesNamed(rules, words);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i].text;
        // A chipset: a letter and three digits (B760, X670E); the letter
        // after it, past a chipset's own E, tells the board's size.
        if (words[i].chinese || word.size() < 4 || !IsLetter(word[0]) || !IsDigit(word[1]) ||
            !IsDigit(word[2]) || !IsDigit(word[3])) {
            continue;
        }
        std::size_t after = 4;
        if (after < word.size() && word[after] == 'E') ++after;
        if (after >= word.size()) continue;
        if (const auto size = rules.chipsetSuffixes.find(word[after]);
            size != rules.chipsetSuffixes.end()) {
            sizes.insert(size->second);
        }
    }
    if (sizes.size() != 1) return std::nullopt;
    return *sizes.begin();
}

std::optional<FormFactor> CaseFormFactorOf(const BuildRules& rules, const ModelWords& words) {
    const std::set<FormFactor> sizes = SizesNamed(rules, words);
    if (sizes.empty()) return std::nullopt;
    return *sizes.rbegin();
}

}  // namespace quotexa
