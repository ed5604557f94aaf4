// The price-list file: a UTF-8 text written in another character set, and
// the folder a save dialog starts in.
#pragma once

#include <string>
#include <string_view>

namespace quotexa {

// Writes a UTF-8 text to the file at the path in the character set of that
// iconv name (see ConvertFromUtf8), through SaveFileWhole: the whole new file,
// or false with the file at the path as it was. When no converter can be
// opened nothing is touched and the result is false.
bool WriteTextFile(const std::string& path, std::string_view utf8, const char* charset);

// The folder a save dialog first shows: the executable's own folder, or the
// user's home folder where that one is not writable (an installed program).
std::string SaveDialogInitialFolder();

}  // namespace quotexa
