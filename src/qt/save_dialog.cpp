/*
 * Builds the program's file dialogs on Qt's file dialog. Each dialog gets its icons and type names
 * from the file's name alone, through one shared provider, and a save refuses a folder that does
 * not exist. BuildSaveDialog turns the settings into an application-modal save dialog, and
 * RunOpenDialog switches that same dialog to picking an existing file. Both runners return the
 * first chosen path in UTF-8, or nullopt when the dialog is cancelled or nothing was chosen.
 */
#include "qt/save_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>

#include "qt/qt_text.h"

namespace quotexa {

// For example, description "Sheets" with pattern "*.csv;*.txt" gives "Sheets (*.csv *.txt)". A
// description that already ends in that bracket, or an empty pattern, leaves the description as it
// is.
QString NameFilter(const SaveDialogFilter& filter) {
    QString patterns = ToQString(filter.pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));  // Qt separates patterns by spaces
    const QString description = ToQString(filter.description);
    const QString bracketed = QLatin1Char('(') + patterns + QLatin1Char(')');
    if (patterns.isEmpty() || description.endsWith(bracketed)) return description;
    return description + QLatin1Char(' ') + bracketed;
}

namespace {

// By the file's name only: no glob matching the name gives the generic type.
QMimeType MimeTypeByName(const QFileInfo& info) {
    // MatchExtension keeps the database from opening the file to read its contents.
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

// The texts Qt's own provider gives, in its translation context.
QString ProviderText(const char* text, const char* disambiguation = nullptr) {
    return QCoreApplication::translate("QAbstractFileIconProvider", text, disambiguation);
}

}  // namespace

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    // Roots are tested before directories because a root is also a directory.
    if (info.isRoot()) return icon(Drive);
    if (info.isDir()) return icon(Folder);
    if (!info.isFile()) return icon(File);  // pipes, devices, sockets
    const QMimeType mime = MimeTypeByName(info);
    // Falls back from the type's own theme icon to its generic one, then to the plain file icon.
    QIcon themed = QIcon::fromTheme(mime.iconName());
    if (themed.isNull()) themed = QIcon::fromTheme(mime.genericIconName());
    return themed.isNull() ? icon(File) : themed;
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    if (info.isRoot()) return ProviderText("Drive");
    if (info.isFile()) {
        const QMimeType mime = MimeTypeByName(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
    if (info.isDir()) return ProviderText("Folder", "All other platforms");
    if (info.isSymLink()) return ProviderText("Shortcut", "All other platforms");
    return ProviderText("Unknown");
}

// A function-local static is built on first use and lives to the program's end, so the pointer
// each dialog is given stays valid for every dialog.
NameOnlyIconProvider& NameOnlyIconProvider::Shared() {
    static NameOnlyIconProvider shared;
    return shared;
}

SaveFileDialog::SaveFileDialog() {
    setIconProvider(&NameOnlyIconProvider::Shared());
}

void SaveFileDialog::accept() {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
        const QFileInfo file(chosen.first());
        // A file in a missing folder gets a warning, and returning without accepting keeps the
        // dialog open for another choice.
        if (!file.isDir() && !file.absoluteDir().exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 QDir::toNativeSeparators(file.absolutePath()) + QLatin1Char('\n') +
                                     QString::fromUtf8(kMissingFolderText));
            return;
        }
    }
    QFileDialog::accept();
}

std::unique_ptr<SaveFileDialog> BuildSaveDialog(const SaveDialogSettings& settings) {
    auto dialog = std::make_unique<SaveFileDialog>();
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setWindowTitle(ToQString(settings.title));
    QStringList filters;
    for (const SaveDialogFilter& filter : settings.filters) filters << NameFilter(filter);
    dialog->setNameFilters(filters);
    // Starts on the first filter, the one listed first in the settings.
    if (!filters.isEmpty()) dialog->selectNameFilter(filters.first());
    dialog->setDefaultSuffix(ToQString(settings.defaultExtension));
    dialog->setDirectory(ToQString(settings.initialFolder));
    dialog->selectFile(ToQString(settings.proposedName));
    return dialog;
}

std::optional<std::string> RunOpenDialog(const SaveDialogSettings& settings) {
    const std::unique_ptr<SaveFileDialog> dialog = BuildSaveDialog(settings);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Clears the name proposed by the save settings, since an open dialog picks a file that
    // already exists.
    dialog->selectFile(QString());
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return ToUtf8(chosen.first());
}

std::optional<std::string> RunSaveDialog(const SaveDialogSettings& settings) {
    const std::unique_ptr<SaveFileDialog> dialog = BuildSaveDialog(settings);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return ToUtf8(chosen.first());
}

}  // namespace quotexa
