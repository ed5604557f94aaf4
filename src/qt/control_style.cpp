/*
 * Maps a control definition onto a Qt widget: FromRgb unpacks a packed RGB value, TextAlignment
 * chooses the text alignment, and ApplyControlStyle sets the widget's name, geometry, font,
 * palette, tooltip and enabled state.
 */
#include "qt/control_style.h"

#include <QPalette>

#include "qt/layout_font.h"
#include "qt/qt_text.h"

namespace quotexa {

namespace {

constexpr QPalette::ColorGroup kAllGroups[] = {QPalette::Active, QPalette::Inactive,
                                               QPalette::Disabled};

}  // namespace

// Only the low 24 bits count: 0x00FF8000 gives red 255, green 128, blue 0.
QColor FromRgb(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>(rgb & 0xFFu));
}

Qt::Alignment TextAlignment(const ControlDef& def) {
    // Every TextAlign value other than Center gives left alignment.
    const Qt::Alignment horizontal =
        def.align == TextAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

void ApplyControlStyle(QWidget& widget, const ControlDef& def) {
    widget.setObjectName(ToQString(def.name));
    widget.setGeometry(def.rect.left, def.rect.top, def.rect.width, def.rect.height);
    // A height of zero or less keeps the font the widget inherits.
    if (def.fontHeight > 0) widget.setFont(LayoutFont(def.fontHeight));
    if (def.textColor || def.backColor) {
        // Starting from the widget's own palette keeps every role not set below.
        QPalette palette = widget.palette();
        // The same colours go into every group, so they do not change when the window loses focus
        // or the control is disabled.
        for (QPalette::ColorGroup group : kAllGroups) {
            if (def.textColor) {
                const QColor text = FromRgb(*def.textColor);
                palette.setColor(group, QPalette::WindowText, text);
                palette.setColor(group, QPalette::Text, text);
                palette.setColor(group, QPalette::ButtonText, text);
            }
            if (def.backColor) {
                const QColor back = FromRgb(*def.backColor);
                palette.setColor(group, QPalette::Window, back);
                palette.setColor(group, QPalette::Base, back);
            }
        }
        widget.setPalette(palette);
    }
    if (!def.tooltip.empty()) widget.setToolTip(ToQString(def.tooltip));
    widget.setEnabled(!def.disabled);
}

}  // namespace quotexa
