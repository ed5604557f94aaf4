// The catalogue connection of the program's workers: opened with the texts of
// the settings page's four boxes, read afresh at every open, so whatever the
// boxes hold at that moment is used.
#pragma once

#include "db/connection_settings.h"
#include "db/database_commands.h"

namespace quotexa {

class WindowSystem;
struct Program;

// Reads the settings boxes through the window system (from any thread): the
// port box first, its text turned into a number by TextToInteger, then the
// address, account and password boxes.
ConnectionSettings ReadConnectionSettings(WindowSystem& windows);

// Reads the settings page afresh and connects to the catalogue database.
DbConnection OpenCatalogue(WindowSystem& windows);

// What the workers connect with: the settings page as ReadConnectionSettings
// reads it, and the TLS of the program's settings files.
ConnectionSettings ReadCatalogueSettings(Program& program);

}  // namespace quotexa
