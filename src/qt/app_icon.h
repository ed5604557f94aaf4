// The program's icon for its windows (title bars, task bars, window
// switchers): the sizes the desktop menu shows (packaging/icons), built into
// the program, so a copy run from its build folder shows it too.
#pragma once

#include <QIcon>

namespace quotexa {

QIcon ApplicationIcon();

}  // namespace quotexa
