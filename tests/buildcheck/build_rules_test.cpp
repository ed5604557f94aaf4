// The rules file: the shipped one reads; a broken one gives a message naming
// the file, the line and the fault, and no rules; and where the program looks
// for it, installed or in its build tree.
#include "buildcheck/build_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace quotexa {
namespace {

// Reads the shipped rules file line by line and ends every line with "\n", even a last line that
// had none, so line numbers can be counted from the text. An unreadable file gives "".
std::string ShippedText() {
    std::ifstream in(QUOTEXA_RULES_FILE);
    std::string text;
    for (std::string line; std::getline(in, line);) text += line + "\n";
    return text;
}

// The shipped file must load with no message, four platforms and an allowance of 75 W.
TEST(BuildRulesFile, TheShippedFileReads) {
    const BuildRulesLoad load = LoadBuildRules(QUOTEXA_RULES_FILE);
    ASSERT_TRUE(load.rules) << load.message;
    EXPECT_TRUE(load.message.empty());
    EXPECT_EQ(load.rules->platforms.size(), 4u);
    EXPECT_EQ(load.rules->allowanceWatts, 75);
}

// One broken variant of the shipped file. PrintTo shows it in test output by its `what` text.
struct Breakage {
    const char* what;
    std::string from;  // text of the shipped file...
    std::string to;    // ...replaced by this; the fault is on the line it lands on
    std::string fault;
};

// gtest picks up this overload to print a parameter, so a failing case is named by its short
// description instead of its bytes.
void PrintTo(const Breakage& breakage, std::ostream* out) {
    *out << breakage.what;
}

class BrokenRules : public testing::TestWithParam<Breakage> {};

// Edits the shipped text and parses it under a made-up path, which the message must repeat
// together with the line number and the fault fragment.
TEST_P(BrokenRules, NameTheFileTheLineAndTheFault) {
    const Breakage& breakage = GetParam();
    std::string text = ShippedText();
    // Only the first occurrence is replaced. The ASSERT stops a case whose `from` no longer
    // appears in the shipped file, since such a case would parse an unbroken file.
    const std::size_t at = text.find(breakage.from);
    ASSERT_NE(at, std::string::npos) << breakage.from;
    text.replace(at, breakage.from.size(), breakage.to);
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));

    const BuildRulesLoad load = ParseBuildRules(text, "/srv/quotexa/build_check.toml");
    EXPECT_FALSE(load.rules);
    EXPECT_NE(load.message.find("/srv/quotexa/build_check.toml 第 " + std::to_string(line) + " 行"),
              std::string::npos)
        << load.message;
    EXPECT_NE(load.message.find(breakage.fault), std::string::npos) << load.message;
}

// Each fault text is a fragment matched with find, so the message may say more around it.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenRules,
    testing::Values(
        Breakage{"not TOML", "[power]\n", "[power\n", "不是正确的 TOML"},
        Breakage{"a misspelt key", "with_graphics = [\"\", \"K\", \"KS\"",
                 "with_graphic = [\"\", \"K\", \"KS\"", "不认识的键 “with_graphic”"},
        Breakage{"a misspelt table", "[form_factor]", "[form_factors]",
                 "不认识的键 “form_factors”"},
        Breakage{"a number as text", "allowance_watts = 75", "allowance_watts = \"75\"",
                 "power.allowance_watts 应为 0 到 1000 之间的整数"},
        Breakage{"a headroom below 1", "headroom = 1.3", "headroom = 0.8",
                 "power.headroom 应为 1 到 3 之间的数"},
        Breakage{"a generation no rule names", "memory = [\"DDR5\"]", "memory = [\"DDR6\"]",
                 "DDR6 不在 memory.generations 中"},
        Breakage{"a CPU figure that is no number", "12400F = 117", "12400F = \"117W\"",
                 "platform.cpu_watts.12400F 应为 1 到 1000 之间的整数"},
        Breakage{"a card without its watts", "[[card]]\nname = \"GT 1030\"\nwatts = 30\n",
                 "[[card]]\nname = \"GT 1030\"\n", "缺少 card.watts"},
        Breakage{"a size the program does not know", "M = \"mATX\"", "M = \"micro\"",
                 "form_factor.chipset_suffix"},
        Breakage{"a file for another version", "format = 1", "format = 2", "format 应为 1"}));

// A path that does not exist and a path that is a directory must each give no rules and a message.
// The temp directory is a folder sure to exist.
TEST(BuildRulesFile, AMissingFileOrAFolderIsNamed) {
    const BuildRulesLoad missing = LoadBuildRules("/nonexistent/quotexa/build_check.toml");
    EXPECT_FALSE(missing.rules);
    EXPECT_NE(missing.message.find("找不到规则文件 /nonexistent/quotexa/build_check.toml"),
              std::string::npos)
        << missing.message;

    const BuildRulesLoad folder = LoadBuildRules(std::filesystem::temp_directory_path());
    EXPECT_FALSE(folder.rules);
    EXPECT_NE(folder.message.find("不是文件"), std::string::npos) << folder.message;
}

// BuildRulesFile maps an executable to share/quotexa/build_check.toml beside its bin directory
// (/opt/quotexa/bin/quotexa gives /opt/quotexa/share/quotexa/build_check.toml). An executable
// under the build tree maps to the source tree's file instead.
TEST(BuildRulesFile, IsBesideAnInstalledProgramAndInTheSourceTreeForABuiltOne) {
    EXPECT_EQ(BuildRulesFile("/usr/bin/quotexa"), "/usr/share/quotexa/build_check.toml");
    EXPECT_EQ(BuildRulesFile("/opt/quotexa/bin/quotexa"),
              "/opt/quotexa/share/quotexa/build_check.toml");
    EXPECT_EQ(BuildRulesFile(std::filesystem::path(QUOTEXA_BUILD_TREE) / "src/app/quotexa"),
              std::filesystem::path(QUOTEXA_RULES_FILE));
    // A tree that only begins like the build tree's name is another tree.
    EXPECT_EQ(BuildRulesFile(std::string(QUOTEXA_BUILD_TREE) + "-other/bin/quotexa"),
              std::filesystem::path(std::string(QUOTEXA_BUILD_TREE) + "-other/share/quotexa/"
                                                                      "build_check.toml"));
    // The test program itself runs from the build tree.
    EXPECT_EQ(BuildRulesFileOfThisProgram(), std::filesystem::path(QUOTEXA_RULES_FILE));
    // The path found for this test binary must also load, tying the lookup to the parser.
    EXPECT_TRUE(LoadBuildRules(BuildRulesFileOfThisProgram()).rules);
}

}  // namespace
}  // namespace quotexa
