/*
 * Turns a UTF-8 text into the bytes of a named character set and passes them to SaveFileWhole, and
 * chooses the save dialog's first folder: the executable's folder if writable, else HOME, else the
 * working directory.
 */
#include "platform/output_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/gbk.h"
#include "platform/save_file_whole.h"

namespace quotexa {

bool WriteTextFile(const std::string& path, std::string_view utf8, const char* charset) {
    const std::optional<std::string> bytes = ConvertFromUtf8(utf8, charset);
    if (!bytes) return false;
    return SaveFileWhole(path, *bytes);
}

std::string SaveDialogInitialFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path folder = executable.parent_path();
        if (::access(folder.c_str(), W_OK) == 0) return folder.string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // When current_path fails too, the error gives an empty path, so the result is then an empty
    // string.
    return std::filesystem::current_path(error).string();
}

}  // namespace quotexa
