/*
 * Reads the test and demo settings from the process environment, where an unset or empty variable
 * leaves its field empty. The two millisecond variables become durations clamped at zero, and the
 * picture delay keeps its 1500 ms default unless its variable is set.
 */
#include "app/desktop_options.h"

#include <algorithm>
#include <cstdlib>

#include "quote/conversions.h"

namespace quotexa {

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::optional<std::chrono::milliseconds> Milliseconds(const char* name) {
    const std::optional<std::string> text = Variable(name);
    if (!text) return std::nullopt;
    // Clamping means a text such as "-50" gives 0 ms rather than a negative duration.
    return std::chrono::milliseconds(std::max(0, TextToInteger(*text)));
}

}  // namespace

DesktopOptions ReadDesktopOptions() {
    DesktopOptions options;
    options.cataloguePort = Variable("QUOTEXA_CATALOGUE_PORT");
    options.closeAfter = Milliseconds("QUOTEXA_CLOSE_AFTER_MS");
    options.screenshotPath = Variable("QUOTEXA_SCREENSHOT");
    if (const auto delay = Milliseconds("QUOTEXA_SCREENSHOT_DELAY_MS")) {
        options.screenshotDelay = *delay;
    }
    // An unset variable compares unequal to "1", so demo picks stay off unless the value is
    // exactly "1".
    options.demoPicks = Variable("QUOTEXA_DEMO_PICKS") == "1";
    return options;
}

}  // namespace quotexa
