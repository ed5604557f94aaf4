// The answers the program gives before it opens a window: its usage and
// version on standard output, and a clear line and a failure for a start
// with no display Qt could open the window on (where Qt itself would abort).
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace quotexa {
namespace {

// Builds an argv-like line with the program name first. It hands AnswerCommandLine a lookup over
// the map, so a variable absent from the map reads as unset (nullopt), while one mapped to ""
// reads as set but empty.
std::optional<CommandLineAnswer> Answer(const std::vector<std::string>& arguments,
                                        std::map<std::string, std::string> variables) {
    // The program's name first, as argv has it.
    std::vector<std::string> line(arguments.size() + 1);
    line[0] = "quotexa";
    std::copy(arguments.begin(), arguments.end(), line.begin() + 1);
    return AnswerCommandLine(line,
                             [&variables](std::string_view name) -> std::optional<std::string> {
                                 const auto found = variables.find(std::string(name));
                                 if (found == variables.end()) return std::nullopt;
                                 return found->second;
                             });
}

// Both help spellings must answer on standard output with exit code 0. The version text is the
// program name, the compiled-in QUOTEXA_VERSION and one newline.
TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputWithoutADisplay) {
    for (const char* help : {"--help", "-h"}) {
        const std::optional<CommandLineAnswer> answer = Answer({help}, {});
        ASSERT_TRUE(answer.has_value()) << help;
        EXPECT_EQ(answer->exitCode, 0);
        EXPECT_FALSE(answer->toErrorOutput);
        EXPECT_TRUE(answer->text.starts_with("Usage: quotexa")) << answer->text;
    }
    const std::optional<CommandLineAnswer> version = Answer({"--version"}, {});
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->text, "quotexa " QUOTEXA_VERSION "\n");
    EXPECT_EQ(version->exitCode, 0);
}

TEST(CommandLine, AStartWithNoDisplayFailsWithOneClearLine) {
    using Variables = std::map<std::string, std::string>;
    struct Case {
        Variables variables;
        std::vector<std::string> arguments;
        bool refused;
    };
    // Each case gives the environment, the arguments and whether the start is refused. For
    // example, QT_QPA_PLATFORM=xcb alone is refused, adding DISPLAY=:99 lets it through, "wayland"
    // with only DISPLAY is refused, and "wayland;xcb" with only DISPLAY is expected to start.
    const std::vector<Case> cases = {
        {{}, {}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, true},  // set but empty
        {{{"DISPLAY", ":0"}}, {}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
        {{{"QT_QPA_PLATFORM", "xcb"}}, {}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":99"}}, {}, false},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, {}, true},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, {}, false},
        {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, {}, false},
        {{}, {"-platform", "offscreen"}, false},
    };
    for (const Case& item : cases) {
        const std::optional<CommandLineAnswer> answer = Answer(item.arguments, item.variables);
        // On failure the message shows only the first variable in key order, which is "" for a
        // case with no variables.
        EXPECT_EQ(answer.has_value(), item.refused)
            << (item.variables.empty()
                    ? ""
                    : item.variables.begin()->first + "=" + item.variables.begin()->second);
        // Only a refused start has an answer to inspect. It must exit 1, go to standard error,
        // start with "quotexa: no display" and contain exactly one newline.
        if (!answer) continue;
        EXPECT_EQ(answer->exitCode, 1);
        EXPECT_TRUE(answer->toErrorOutput);
        EXPECT_TRUE(answer->text.starts_with("quotexa: no display")) << answer->text;
        EXPECT_EQ(std::count(answer->text.begin(), answer->text.end(), '\n'), 1);
    }
}

}  // namespace
}  // namespace quotexa
