#include "qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace quotexa {

namespace {

bool InstallCatalogue(const QString& name) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace

bool InstallQtChineseTranslations() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // Dates and file sizes in the save dialog, and the language Qt's own
    // widgets ask for.
    QLocale::setDefault(chinese);
    // Once for the application's life: the translators are its children.
    static const bool base = [] {
        // The browser boxes' context menu; without it they speak English.
        InstallCatalogue(QStringLiteral("qtwebengine_zh_CN"));
        return InstallCatalogue(QStringLiteral("qtbase_zh_CN"));
    }();
    return base;
}

}  // namespace quotexa
