// The build check in the main window: the rules read once at start, the
// verdict under the grid brought up to date after every pick, clearing and
// platform pick, the findings on the verdict's key (Ctrl+J), and one question
// before the customer's sheet leaves the program while a 问题 is open.
// Window-system thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/category_table.h"

namespace quotexa {

struct Program;

// Where the rules are read from: $QUOTEXA_BUILD_CHECK_RULES when set, else
// the file the settings files name (build_check.rules), else
// share/quotexa/build_check.toml beside the program's bin folder (the
// package's place), else the file of the source tree the program was built
// from.
std::filesystem::path BuildRulesFile(const std::optional<std::filesystem::path>& configured);

// Reads the rules; a missing or broken file turns off only the check, and
// its message is what the verdict's key shows.
void LoadBuildCheckRules(Program& program);

// The flag cells of the product just picked for the category's row: the
// check reads them with the row's model (a board's graphics flags, a CPU's).
void RememberPickedFlags(Program& program, ComponentCategory category, std::string firstFlag,
                         std::string secondFlag);

// Checks the quote as the grid shows it and shows the verdict.
void UpdateBuildCheck(Program& program);

// The findings, what is never checked, or why nothing is checked.
void ShowBuildCheckDetails(Program& program);

// Before the sheet is printed, saved or copied (`action`: "打印", "存为PDF",
// "复制"): while the latest check found a 问题, asks the user once whether to
// go on; once the user goes on, the same findings are not asked about again.
// True when the sheet may go.
bool GoOnDespiteBuildProblems(Program& program, std::string_view action);

}  // namespace quotexa
