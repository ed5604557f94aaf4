// What the program answers on its command line before any window exists:
// --help and --version on the terminal, and one clear line instead of Qt's
// abort when there is no display to open the window on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quotexa {

struct CommandLineAnswer {
    std::string text;    // ends in a newline
    bool toErrorOutput;  // else standard output
    int exitCode;
};

// Nothing when the program is to start its window. `environment` looks up a
// variable (nothing when unset). Arguments that are not the program's own
// are left to Qt (-platform, -style …), as before.
std::optional<CommandLineAnswer> AnswerCommandLine(
    const std::vector<std::string>& arguments,
    const std::function<std::optional<std::string>(std::string_view)>& environment);

}  // namespace quotexa
