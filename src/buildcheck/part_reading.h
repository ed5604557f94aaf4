// What one part's model text (or the platform's name, or a flag cell) says
// under the rules: a memory generation, a CPU model number, a card's power,
// a supply's rating, a board's or case's size. Each reading gives nothing
// when no word of the rules decides or when the words contradict each other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "buildcheck/build_rules.h"
#include "buildcheck/model_words.h"

namespace quotexa {

// A catalogue flag cell: "a" or "A" set, empty (or NULL) not set, anything
// else unclear.
enum class FlagState { Set, NotSet, Unclear };
FlagState ReadFlag(std::string_view cell);

// The one platform of the rules that the name names; none for no match or more.
const PlatformRule* PlatformOf(const BuildRules& rules, std::string_view platformName);

// The one memory generation the words name ("DDR4").
std::optional<std::string> MemoryGenerationOf(const BuildRules& rules, const ModelWords& words);

// A CPU's model number: "14600KF" is the number 14600 and the suffix "KF".
struct CpuModel {
    std::string number;  // the whole word, "14600KF"
    std::string suffix;  // "KF"; empty for a bare number
};
// The one word of the text that is a model number of the platform: three to
// five digits and a suffix, where the suffix is one the platform names or the
// number is in its power table.
std::optional<CpuModel> CpuModelOf(const PlatformRule& platform, const ModelWords& words);

enum class Tristate { Yes, No, Unknown };

// Whether the CPU draws pictures itself, by its suffix.
Tristate CpuHasGraphics(const PlatformRule& platform, const CpuModel& model);

// Whether the CPU as sold comes with a cooler: never for a tray CPU or one the
// platform lists as sold without; yes for a boxed one the platform lists as
// boxed with one; otherwise unknown.
Tristate CpuComesWithCooler(const BuildRules& rules, const PlatformRule& platform,
                            const CpuModel& model, const ModelWords& words);

// The one card of the rules the text names (the longest name wins at a
// place; a name followed by a modifier it has no entry for is no card).
const CardRule* CardOf(const BuildRules& rules, const ModelWords& words);

// A power supply's rated watts: the "NNNW" after a rated word, or the only
// "NNNW" of a text that does not say peak.
std::optional<int> RatedWattsOf(const BuildRules& rules, const ModelWords& words);

// A board's size by the size words and the letter after its chipset (B760M).
std::optional<FormFactor> BoardFormFactorOf(const BuildRules& rules, const ModelWords& words);

// A case's size by its size words; a case naming several takes the largest.
std::optional<FormFactor> CaseFormFactorOf(const BuildRules& rules, const ModelWords& words);

}  // namespace quotexa
