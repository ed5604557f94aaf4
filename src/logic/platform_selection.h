// Picking a platform shows its description, takes the motherboard and the
// CPU out of the quote, loads the motherboard brands and the platform's CPUs,
// recomputes the quote and unlocks the motherboard and CPU pages.
#pragma once

#include <functional>
#include <string>

#include "db/connection_settings.h"
#include "logic/list_requests.h"

namespace quotexa {

struct Program;

// CurrentItemChanged of the platform list (window-system thread). The pick
// supersedes every motherboard and CPU product load in flight: their rows
// never land, and the motherboard brand list is usable again as soon as the
// pick has emptied the motherboard list.
// `afterLanding`, when given, runs on the window thread once the pick's last
// result has landed (an opened quote's rows go in then).
void PickPlatform(Program& program, std::function<void()> afterLanding = {});

// What a platform pick's worker works from, read on the window thread as the
// pick starts (the platform list stays disabled until the worker ends): the
// requests it answers for the motherboard and CPU lists, the platform's name
// and the settings.
struct PlatformLoad {
    ListRequests::Ticket motherboardRequest = 0;
    ListRequests::Ticket cpuRequest = 0;
    std::string platform;
    ConnectionSettings settings;
    std::function<void()> afterLanding;
};

// The worker PickPlatform starts: it talks only to the catalogue and lands
// each of its results in one window-thread step.
void LoadPlatformParts(Program& program, PlatformLoad load);

}  // namespace quotexa
