// Picking a platform shows its description, takes the motherboard and the
// CPU out of the quote, loads the motherboard brands and the platform's CPUs,
// recomputes the quote and unlocks the motherboard and CPU pages.
#pragma once

#include <cstdint>

namespace quotexa {

struct Program;

// CurrentItemChanged of the platform list (window-system thread).
void PickPlatform(Program& program);

// The worker PickPlatform starts for the platform pick numbered
// `platformPick`; it records that number with the motherboard brands it puts
// in the brand list.
void LoadPlatformParts(Program& program, std::uint64_t platformPick);

}  // namespace quotexa
