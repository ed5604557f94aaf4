#include "app/command_line.h"

#include <algorithm>

namespace quotexa {

namespace {

constexpr std::string_view kUsage =
    "Usage: quotexa [--help] [--version]\n"
    "Opens the quote window: pick a CPU platform, then a brand and a product\n"
    "for each kind of component from the vendor's catalogue; the quote's\n"
    "totals, the price lists and the customer's sheet follow.\n"
    "\n"
    "Settings: /etc/quotexa/quotexa.conf, then ~/.config/quotexa/quotexa.conf\n"
    "(see quotexa(1)). Saved quotes: ~/.local/share/quotexa/.\n";

bool Set(const std::optional<std::string>& value) {
    return value.has_value() && !value->empty();
}

// Whether Qt will find no display: the platform it would choose (the
// variable, else xcb, or wayland in a Wayland session) has no server named.
bool NoDisplay(const std::vector<std::string>& arguments,
               const std::function<std::optional<std::string>(std::string_view)>& environment) {
    if (std::find(arguments.begin(), arguments.end(), "-platform") != arguments.end()) return false;
    const std::optional<std::string> platform = environment("QT_QPA_PLATFORM");
    const bool x = Set(environment("DISPLAY"));
    const bool wayland = Set(environment("WAYLAND_DISPLAY"));
    if (!Set(platform)) return !x && !wayland;
    // Qt tries the platforms of a list in turn: one it can open is enough.
    std::string_view rest = *platform;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view name = rest.substr(0, std::min(end, rest.find(':')));
        if (name == "xcb") {
            if (x) return false;
        } else if (name.starts_with("wayland")) {
            if (wayland) return false;
        } else if (!name.empty()) {
            return false;  // offscreen, vnc, eglfs…: a display of their own
        }
        rest = end < rest.size() ? rest.substr(end + 1) : std::string_view();
    }
    return true;
}

}  // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(
    const std::vector<std::string>& arguments,
    const std::function<std::optional<std::string>(std::string_view)>& environment) {
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--help" || argument == "-h") {
            return CommandLineAnswer{std::string(kUsage), false, 0};
        }
        if (argument == "--version") {
            return CommandLineAnswer{"quotexa " QUOTEXA_VERSION "\n", false, 0};
        }
    }
    if (NoDisplay(arguments, environment)) {
        return CommandLineAnswer{
            "quotexa: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
            "is set): start it in a desktop session\n",
            true, 1};
    }
    return std::nullopt;
}

}  // namespace quotexa
