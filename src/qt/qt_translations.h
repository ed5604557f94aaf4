// Qt's own texts in simplified Chinese: the standard buttons of message
// boxes, the save dialog, its questions, the browser boxes' menus. The
// program is Chinese whatever the system's locale, so its dialogs are too.
// The program's own texts are not looked up in any translation.
#pragma once

namespace quotexa {

// Installs Qt's zh_CN translations from Qt's translations folder, once, and
// makes Chinese the locale the dialogs format with. Call once the
// application exists. False when Qt's base translations are not installed;
// the dialogs then stay in English.
bool InstallQtChineseTranslations();

}  // namespace quotexa
