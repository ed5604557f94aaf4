#include "qt/edit_box.h"

#include <QKeyEvent>
#include <QPainter>

#include "qt/control_style.h"
#include "qt/qt_text.h"

namespace quotexa {

LineEditBox::LineEditBox(const ControlDef& def, QWidget* parent)
    : QLineEdit(parent), border_(def.border) {
    ApplyControlStyle(*this, def);
    // The style's frame is two pixels wide on each side; the border is drawn
    // here instead, inside the margin the box keeps around its text anyway.
    setFrame(false);
    setAlignment(TextAlignment(def));
    setReadOnly(def.readOnly);
    // Tab walks the tab stops only; every other box still takes a click.
    setFocusPolicy(def.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    setText(ToQString(def.text));
    setCursorPosition(0);
}

void LineEditBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && onEnter_) {
        event->accept();
        onEnter_();
        return;
    }
    if (event->key() == Qt::Key_Escape && onEscape_) {
        event->accept();
        onEscape_();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LineEditBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!border_) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LineEditBox::SetTextChangedHandler(std::function<void()> handler) {
    // textEdited: the user's typing only, not the logic's setText.
    connect(this, &QLineEdit::textEdited, this, [handler = std::move(handler)] { handler(); });
}

MultiLineEditBox::MultiLineEditBox(const ControlDef& def, QWidget* parent)
    : QPlainTextEdit(parent) {
    ApplyControlStyle(*this, def);
    setFrameStyle(def.border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setReadOnly(def.readOnly);
    // A scroll bar shows only while there is something to scroll to.
    setVerticalScrollBarPolicy(def.verticalScrollBar ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SetText(def.text);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_ && onTextChanged_) onTextChanged_();
    });
}

void MultiLineEditBox::SetText(std::string_view text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    settingText_ = true;
    setPlainText(shown);
    settingText_ = false;
}

std::string MultiLineEditBox::Text() const {
    QString text = toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ToUtf8(text);
}

bool ReadEditBox(const QWidget& widget, std::string& text) {
    if (const auto* line = dynamic_cast<const QLineEdit*>(&widget)) {
        text = ToUtf8(line->text());
        return true;
    }
    if (const auto* multi = dynamic_cast<const MultiLineEditBox*>(&widget)) {
        text = multi->Text();
        return true;
    }
    return false;
}

bool WriteEditBox(QWidget& widget, std::string_view text) {
    if (auto* line = dynamic_cast<QLineEdit*>(&widget)) {
        line->setText(ToQString(text));
        line->setCursorPosition(0);
        return true;
    }
    if (auto* multi = dynamic_cast<MultiLineEditBox*>(&widget)) {
        multi->SetText(text);
        return true;
    }
    return false;
}

}  // namespace quotexa
