// Giving memory back to the operating system between product picks, so that
// the program's resident size stays small while it sits idle at the counter.
#pragma once

namespace quotexa {

// Asks the operating system to shrink the process's working set: on Windows
// the working set is emptied; on Linux the allocator (glibc's) returns its
// free pages at once, and DropMappedFontPages follows on a thread of its own;
// elsewhere this does nothing.
void TrimWorkingSet();

// Linux: the pages of font files mapped read-only leave this process's page
// tables; they come back from the system's file cache when a glyph not drawn
// before needs them. Writable mappings and other files are left alone.
// Elsewhere this does nothing.
void DropMappedFontPages();

}  // namespace quotexa
