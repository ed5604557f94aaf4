#include "logic/catalogue_connection.h"

#include "model/window_system.h"
#include "quote/conversions.h"
#include "ui/main_window_layout.h"

namespace quotexa {

ConnectionSettings ReadConnectionSettings(WindowSystem& windows) {
    ConnectionSettings settings;
    settings.port = TextToInteger(windows.GetText(MainControl(main_window::kServerPortBox)));
    settings.serverAddress = windows.GetText(MainControl(main_window::kServerAddressBox));
    settings.account = windows.GetText(MainControl(main_window::kServerAccountBox));
    settings.password = windows.GetText(MainControl(main_window::kServerPasswordBox));
    return settings;
}

DbConnection OpenCatalogue(WindowSystem& windows) {
    return OpenConnection(ReadConnectionSettings(windows));
}

}  // namespace quotexa
