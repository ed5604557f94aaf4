// The save-file dialog, built from the settings the program shows it with:
// title, filters (the first one selected), default suffix, initial folder,
// proposed name. The chosen folder must exist, and choosing an existing file
// asks the user to confirm replacing it. It tells the files' types and icons
// without reading them.
#pragma once

#include <QFileDialog>
#include <QFileIconProvider>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "model/window_system.h"

namespace quotexa {

// Qt's form of a filter: the description followed by its patterns in
// brackets, unless the description already ends with them.
QString NameFilter(const SaveDialogFilter& filter);

// Types and icons of files told from their names and kinds alone. Qt's own
// provider reads a file whose name it does not know to find its type, on the
// GUI thread for a path the user types: a file whose read never ends, such
// as /proc/kmsg, would freeze the program.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // The one the dialogs share: their file models may ask it until they are
    // gone, so it outlives every dialog.
    static NameOnlyIconProvider& Shared();
};

// The dialog refuses a file in a folder that does not exist: it tells the
// user and stays open.
class SaveFileDialog final : public QFileDialog {
public:
    SaveFileDialog();

    void accept() override;
};

// The text the dialog shows for a folder that does not exist.
inline constexpr const char* kMissingFolderText = "路径不存在。\n请检查路径是否正确。";

// The dialog, not yet shown; it has no owner and is modal for the whole program.
std::unique_ptr<SaveFileDialog> BuildSaveDialog(const SaveDialogSettings& settings);

// Shows the dialog and waits for the user: the chosen full path, or nullopt
// when the user cancels or closes it.
std::optional<std::string> RunSaveDialog(const SaveDialogSettings& settings);

// The open-file dialog with the same settings (title, filters, initial
// folder): the chosen existing file, or nullopt when cancelled.
std::optional<std::string> RunOpenDialog(const SaveDialogSettings& settings);

}  // namespace quotexa
