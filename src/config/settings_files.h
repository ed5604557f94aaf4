// The settings files: the machine's, /etc/quotexa/quotexa.conf, then the
// user's, $XDG_CONFIG_HOME/quotexa/quotexa.conf (~/.config/… when
// XDG_CONFIG_HOME is unset or not an absolute path). Each is TOML; a key of a
// later file goes over the same key of an earlier one, and a key no file
// gives keeps its compiled-in value. data/quotexa.conf, which the package
// installs as the machine's file, names every key with its default.
//
// A missing file is no fault and says nothing. A file that cannot be read or
// is no TOML is left out whole, with a message; a value of the wrong type or
// out of its range is left out alone, with a message naming the file, the
// line and what the key must be, and the rest of the file still applies. A
// key the program does not know is a message too, and changes nothing.
//
// QUOTEXA_MACHINE_CONFIG names another machine's file, for tests, which must
// not depend on or write to the real /etc.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "config/program_settings.h"
#include "quotes/quote_store_settings.h"

namespace quotexa {

inline constexpr std::string_view kMachineSettingsFile = "/etc/quotexa/quotexa.conf";
inline constexpr const char* kMachineSettingsVariable = "QUOTEXA_MACHINE_CONFIG";

// The files to read, the machine's first.
std::vector<std::filesystem::path> SettingsFiles(const EnvironmentLookup& environment);

// The settings of the text of one file (named `fileName` in its messages)
// over `settings`.
void ApplySettingsText(std::string_view text, std::string_view fileName, ProgramSettings& settings);

// The same from a file; nothing at all when it does not exist.
void ApplySettingsFile(const std::filesystem::path& file, ProgramSettings& settings);

// The compiled-in settings with every file of SettingsFiles over them.
ProgramSettings LoadProgramSettings(const EnvironmentLookup& environment);

// The process's environment variables; nothing for one that is unset.
EnvironmentLookup ProcessEnvironment();

// The quote store's settings: each of its environment variables that is set
// and not empty, else the files' key, else the default (the counter id from
// `hostName`). A bad variable fails as QuoteStoreSettingsFrom does.
QuoteResult<QuoteStoreSettings> QuoteStoreSettingsOf(const ProgramSettings& settings,
                                                     const EnvironmentLookup& environment,
                                                     std::string_view hostName);

// The same from the process's environment and host name.
QuoteResult<QuoteStoreSettings> QuoteStoreSettingsOfThisProcess(const ProgramSettings& settings);

}  // namespace quotexa
