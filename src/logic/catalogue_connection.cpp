/*
 * Builds catalogue connection settings from the settings page. Every call reads the four boxes
 * afresh. The workers' variant then adds the TLS mode and the CA file taken from the program's
 * settings files.
 */
#include "logic/catalogue_connection.h"

#include "logic/program.h"
#include "model/window_system.h"
#include "quote/conversions.h"
#include "ui/main_window_layout.h"

namespace quotexa {

ConnectionSettings ReadConnectionSettings(WindowSystem& windows) {
    ConnectionSettings settings;
    // The port box's text goes through TextToInteger; the three other boxes are taken as raw text.
    settings.port = TextToInteger(windows.GetText(MainControl(main_window::kServerPortBox)));
    settings.serverAddress = windows.GetText(MainControl(main_window::kServerAddressBox));
    settings.account = windows.GetText(MainControl(main_window::kServerAccountBox));
    settings.password = windows.GetText(MainControl(main_window::kServerPasswordBox));
    return settings;
}

DbConnection OpenCatalogue(WindowSystem& windows) {
    return OpenConnection(ReadConnectionSettings(windows));
}

ConnectionSettings ReadCatalogueSettings(Program& program) {
    ConnectionSettings settings = ReadConnectionSettings(program.windows);
    // Each CatalogueTls value maps to the TlsMode of the same name.
    switch (program.settings.catalogueTls) {
        case CatalogueTls::Off:
            settings.tls.mode = TlsMode::Off;
            break;
        case CatalogueTls::Preferred:
            settings.tls.mode = TlsMode::Preferred;
            break;
        case CatalogueTls::Required:
            settings.tls.mode = TlsMode::Required;
            break;
    }
    // The CA file is handed over as a path string.
    settings.tls.caFile = program.settings.catalogueCaFile.string();
    return settings;
}

}  // namespace quotexa
