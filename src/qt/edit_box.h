// Edit boxes: a single-line box, or a multi-line one with an optional
// vertical scroll bar. Typing reports TextChanged; the logic's own SetText
// does not (nothing relies on it either way).
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <string_view>

#include "model/control_model.h"

namespace quotexa {

// A border is a single line, as on the grid's label cells, so that the
// box keeps all but two pixels of its width for the text.
class LineEditBox final : public QLineEdit {
public:
    LineEditBox(const ControlDef& def, QWidget* parent);
    void SetTextChangedHandler(std::function<void()> handler);
    // Enter and Esc, reported instead of their usual effect when set.
    void SetKeyHandlers(std::function<void()> onEnter, std::function<void()> onEscape) {
        onEnter_ = std::move(onEnter);
        onEscape_ = std::move(onEscape);
    }
    // Reports the box dismissed, as Esc does, when it has that handler: a box
    // that opens over its page closes when the page is left.
    void Dismiss() {
        if (onEscape_) onEscape_();
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool border_ = false;
    std::function<void()> onEnter_;
    std::function<void()> onEscape_;
};

// Its text is read and written with CR LF line ends, as the program's texts
// hold them; it shows them as plain line breaks.
class MultiLineEditBox final : public QPlainTextEdit {
public:
    MultiLineEditBox(const ControlDef& def, QWidget* parent);
    void SetTextChangedHandler(std::function<void()> handler) {
        onTextChanged_ = std::move(handler);
    }
    void SetText(std::string_view text);
    std::string Text() const;

private:
    bool settingText_ = false;
    std::function<void()> onTextChanged_;
};

// Text of either kind of edit box; false when the widget is neither.
bool ReadEditBox(const QWidget& widget, std::string& text);
bool WriteEditBox(QWidget& widget, std::string_view text);

}  // namespace quotexa
