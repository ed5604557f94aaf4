/*
 * Builds the bar with one plain-text label stretched across it, holding the definition's text;
 * callers then read and write labels by index, and the definition's height is kept for docking.
 */
#include "qt/status_bar.h"

#include <QLabel>

#include "qt/control_style.h"
#include "qt/qt_text.h"

namespace quotexa {

StatusBar::StatusBar(const ControlDef& def, QWidget* parent)
    : QStatusBar(parent), designHeight_(def.rect.height) {
    ApplyControlStyle(*this, def);
    setSizeGripEnabled(false);
    auto* part = new QLabel(ToQString(def.text), this);
    part->setTextFormat(Qt::PlainText);
    addWidget(part, 1);
    parts_.push_back(part);
}

void StatusBar::SetPartText(int part, std::string_view text) {
    // Indices outside the label list are ignored, so writing part 1 of this one-part bar does
    // nothing.
    if (part < 0 || part >= static_cast<int>(parts_.size())) return;
    parts_[static_cast<std::size_t>(part)]->setText(ToQString(text));
}

std::string StatusBar::PartText(int part) const {
    if (part < 0 || part >= static_cast<int>(parts_.size())) return {};
    return ToUtf8(parts_[static_cast<std::size_t>(part)]->text());
}

}  // namespace quotexa
