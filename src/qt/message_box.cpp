/*
 * Builds plain-text, application-modal message boxes: one with a single OK button that both Enter
 * and Esc press, and a two-button question whose default and escape button is cancel.
 */
#include "qt/message_box.h"

#include <QPushButton>

#include "qt/qt_text.h"

namespace quotexa {

std::unique_ptr<QMessageBox> BuildMessageBox(std::string_view text, std::string_view title) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, ToQString(title), ToQString(text),
                                             QMessageBox::Ok);
    // Plain text keeps markup-like characters in the message from being interpreted.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

void RunMessageBox(std::string_view text, std::string_view title) {
    BuildMessageBox(text, title)->exec();
}

bool RunQuestion(std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(title), ToQString(text));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* goOn = box.addButton(QStringLiteral("继续"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // True only when the continue button was pressed; any other way of closing gives false.
    return box.clickedButton() == goOn;
}

}  // namespace quotexa
