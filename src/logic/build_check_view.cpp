/*
 * Ties the build check to the main window. The rules are loaded once into program.buildCheck.
 * UpdateBuildCheck reads each row's model label, the flags remembered at pick time and the
 * platform from the grid, stores CheckBuild's result as `latest`, and shows one verdict mark and
 * the caption. ShowBuildCheckDetails and GoOnDespiteBuildProblems only read that stored result.
 * `acceptedProblems` holds the problem list the user chose to go on despite; it lasts until a
 * later check yields a different list.
 */
#include "logic/build_check_view.h"

#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "buildcheck/build_check.h"
#include "logic/list_filling.h"
#include "logic/program.h"
#include "model/window_system.h"
#include "ui/main_window_layout.h"

namespace quotexa {

namespace {

constexpr std::string_view kTitle = "装机检查";

// Null when no check has run, for example because the rules never loaded; callers read null as
// having no findings.
const BuildCheckResult* Latest(const Program& program) {
    const std::optional<BuildCheckResult>& latest = program.buildCheck.latest;
    return latest ? &*latest : nullptr;
}

// Only Problem-level texts are kept, in the order of the findings. Acceptance compares these lists
// whole, so a change of order or wording counts as new problems.
std::vector<std::string> ProblemSentences(const BuildCheckResult* result) {
    std::vector<std::string> sentences;
    if (result == nullptr) return sentences;
    for (const Finding& finding : result->findings) {
        if (finding.level == FindingLevel::Problem) sentences.push_back(finding.text);
    }
    return sentences;
}

// Joins the never-checked items with 、: items A, B and C give "不检查：A、B、C"; an empty list leaves
// only the prefix.
std::string NeverCheckedLine() {
    std::string line = "不检查：";
    bool first = true;
    for (const std::string_view item : NeverChecked()) {
        if (!first) line += "、";
        line += item;
        first = false;
    }
    return line;
}

}  // namespace

std::filesystem::path BuildRulesFile(const std::optional<std::filesystem::path>& configured) {
    // A variable that is set but empty is skipped, as if unset.
    if (const char* file = std::getenv("QUOTEXA_BUILD_CHECK_RULES"); file != nullptr && *file) {
        return file;
    }
    if (configured) return *configured;
    std::error_code error;
    // On Linux the program's own path comes from /proc/self/exe. If it cannot be read, the
    // installed location is skipped. For example, /usr/bin/quotexa leads to
    // /usr/share/quotexa/build_check.toml.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            program.parent_path().parent_path() / "share" / "quotexa" / "build_check.toml";
        // The error_code overload does not throw, so an unreadable or missing installed file falls
        // through to the source-tree path.
        if (std::filesystem::exists(installed, error)) return installed;
    }
    return QUOTEXA_SOURCE_RULES_FILE;
}

void LoadBuildCheckRules(Program& program) {
    // When loading fails, `rules` stays empty and only `rulesMessage` explains why;
    // UpdateBuildCheck then leaves `latest` as it was.
    BuildRulesLoad load = LoadBuildRules(BuildRulesFile(program.settings.buildCheckRules));
    program.buildCheck.rules = std::move(load.rules);
    program.buildCheck.rulesMessage = std::move(load.message);
}

void RememberPickedFlags(Program& program, ComponentCategory category, std::string firstFlag,
                         std::string secondFlag) {
    // Each pick overwrites both flags of the category's row, and nothing here clears them;
    // UpdateBuildCheck ignores them once the row's model label is empty.
    program.buildCheck.pickedFlags[RowIndex(category)] = {std::move(firstFlag),
                                                          std::move(secondFlag)};
}

void UpdateBuildCheck(Program& program) {
    using namespace main_window;
    WindowSystem& windows = program.windows;
    BuildCheckState& state = program.buildCheck;
    if (state.rules) {
        // The texts stay alive while the check reads the views of them.
        std::vector<std::string> models;
        models.reserve(kCategoryCount);
        for (const ComponentCategory category : kAllCategories) {
            models.push_back(windows.GetText(MainControl(Info(category).modelLabel)));
        }
        std::vector<QuoteRow> rows;
        for (std::size_t row = 0; row < kCategoryCount; ++row) {
            if (models[row].empty()) continue;  // a cleared row's flags no longer count
            rows.push_back({kAllCategories[row], models[row], state.pickedFlags[row][0],
                            state.pickedFlags[row][1]});
        }
        // The platform text comes from the platform list's name column.
        const std::string platform =
            CurrentItemText(windows, MainControl(kPlatformList), kPlatformNameColumn);
        state.latest = CheckBuild(*state.rules, rows, platform);
    }
    // If the problems differ in any way from what was accepted, the acceptance is dropped and the
    // next print, save or copy asks again. An identical list keeps it.
    if (state.acceptedProblems && *state.acceptedProblems != ProblemSentences(Latest(program))) {
        state.acceptedProblems.reset();
    }

    const Verdict verdict = VerdictOf(Latest(program));
    // The marks are indexed by verdict level, so exactly one is shown: the one whose index equals
    // the verdict's level.
    for (std::size_t level = 0; level < kBuildCheckMarks.size(); ++level) {
        windows.SetVisible(MainControl(kBuildCheckMarks[level]),
                           level == static_cast<std::size_t>(verdict.level));
    }
    windows.SetText(MainControl(kBuildCheckButton), std::string(kBuildCheckCaption) + verdict.text);
}

void ShowBuildCheckDetails(Program& program) {
    const BuildCheckState& state = program.buildCheck;
    std::string text;
    // Without rules there is no verdict to show, only the load message, followed by the
    // never-checked line.
    if (!state.rules) {
        text = state.rulesMessage + "\n";
    } else {
        text =
            std::string(main_window::kBuildCheckCaption) + VerdictOf(Latest(program)).text + "\n";
        const BuildCheckResult* result = Latest(program);
        // A missing result or one that judged nothing gets a fixed sentence instead of an empty
        // findings list.
        if (result == nullptr || !result->judgedAnything) {
            text += "报价单中还没有能互相对照的配件。\n";
        } else {
            for (const Finding& finding : result->findings) {
                text += "【" + std::string(LevelText(finding.level)) + "】" + finding.text + "\n";
            }
        }
    }
    text += NeverCheckedLine();
    program.windows.ShowMessageBox(text, kTitle);
}

bool GoOnDespiteBuildProblems(Program& program, std::string_view action) {
    const std::vector<std::string> problems = ProblemSentences(Latest(program));
    if (problems.empty()) return true;
    BuildCheckState& state = program.buildCheck;
    // Comparing the optional with the vector is true only when an accepted list is held and it
    // equals the current problems.
    if (state.acceptedProblems == problems) return true;
    std::string text = "装机检查发现 " + std::to_string(problems.size()) + " 项问题：\n";
    for (const std::string& problem : problems) text += problem + "\n";
    text += "仍要" + std::string(action) + "报价单吗？";
    // If the user declines, the earlier acceptance is left as it was and the sheet does not go.
    if (!program.windows.AskToContinue(text, kTitle)) return false;
    state.acceptedProblems = problems;
    return true;
}

}  // namespace quotexa
