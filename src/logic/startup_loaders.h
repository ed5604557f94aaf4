// The eleven start-up loaders: each fills one list (the platforms, or one
// category's brands) from the catalogue, passing again until the list is not
// empty, then enables the category's tab page.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "db/connection_settings.h"
#include "model/category_table.h"

namespace quotexa {

struct Program;

// One member of the loader family: the platform loader has no category.
struct StartupLoader {
    std::optional<ComponentCategory> category;
};

// What a loader asks the catalogue: its statement and the columns its list
// shows.
struct StartupQuery {
    std::string statement;
    std::span<const std::string_view> columns;
};
StartupQuery StartupLoaderQuery(StartupLoader loader);

// The order the Created handler starts them in: the platforms, then the brand
// lists in tab-page order (pages 3 to 12).
std::span<const StartupLoader> StartupLoaderOrder();

// The pause after a pass that left the list empty: 250 ms, doubling up to 2 s,
// so that an unreachable catalogue is not hammered with connection attempts.
std::chrono::milliseconds RetryPause(int failedPasses);

// The thread body of a loader, which starts with the settings read on the
// window thread; returns once its list is filled. It talks only to the
// catalogue: each pass lands its rows (and, once the list is filled, enables
// the page) in one window-thread step, and a later pass reads the settings
// afresh in one such step.
void RunStartupLoader(Program& program, StartupLoader loader, ConnectionSettings settings);

// Starts every loader on a thread of its own, in StartupLoaderOrder (on the
// window thread).
void StartStartupLoaders(Program& program);

}  // namespace quotexa
