#include "qt/app_icon.h"

#include <QSize>
#include <QString>

// The icon's resource lives in a static library: without a reference to its
// initialiser the linker would leave it out of the program. Q_INIT_RESOURCE
// declares the initialiser where it stands, and it is defined in the global
// namespace: hence a static function here, not one of a namespace.
static void InitialiseIconResource() {
    Q_INIT_RESOURCE(app_icon);
}

namespace quotexa {

QIcon ApplicationIcon() {
    InitialiseIconResource();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/quotexa/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace quotexa
