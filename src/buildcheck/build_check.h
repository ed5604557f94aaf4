// The build check (装机检查): whether the parts of a quote go together, judged
// from the catalogue's own model texts and flags and the platform's name,
// with the words and figures of BuildRules.
//
// Its promise is precision: a rule speaks only when a word of the rules in a
// model text or the platform's name decides, and only when both of its parts
// are in the quote. Otherwise it says 未知 or nothing; a part whose text has no
// word it knows never gives 问题 or 注意. What it never looks at is listed by
// NeverChecked(). Pure: no windows, no database, no files.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "buildcheck/build_rules.h"
#include "model/category_table.h"

namespace quotexa {

// One row of the quote, as the window holds it.
struct QuoteRow {
    ComponentCategory category;
    std::string_view model;       // the model text; empty: no part in this row
    std::string_view firstFlag;   // the first flag column: zbjx of a board, cpujx of a CPU
    std::string_view secondFlag;  // the second: xkjk of a board
};

enum class FindingLevel {
    Problem,  // 问题: the build will not work
    Caveat,   // 注意: it works, with a caveat
    Unknown,  // 未知: the texts do not tell
};

// "问题", "注意" or "未知".
std::string_view LevelText(FindingLevel level);

struct Finding {
    FindingLevel level;
    ComponentCategory first;   // the part the sentence is about
    ComponentCategory second;  // the part it is judged against (which may be missing)
    std::string text;          // one short sentence naming both parts
};

struct BuildCheckResult {
    std::vector<Finding> findings;  // rule by rule: memory, display, cooler, power, case
    bool judgedAnything = false;    // false: no rule had its parts in the quote
};

// Checks the parts of a quote. `rows` holds at most one row per category
// (a later row of the same category is ignored); `platform` is the name of
// the quote's platform ("Intel LGA1700"), empty when none is picked.
BuildCheckResult CheckBuild(const BuildRules& rules, std::span<const QuoteRow> rows,
                            std::string_view platform);

// What the check never looks at, always shown beside its findings.
std::span<const std::string_view> NeverChecked();

enum class VerdictLevel { Passed, Caveats, Problems, NotChecked };

// The one-line verdict always shown: 通过, "N 项注意", "N 项问题" (problems
// outrank caveats) or 未检查 (nothing judged, or no result: the check is off).
struct Verdict {
    VerdictLevel level;
    std::string text;
};
Verdict VerdictOf(const BuildCheckResult* result);

}  // namespace quotexa
