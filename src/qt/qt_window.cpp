#include "qt/qt_window.h"

#include <QCloseEvent>

#include "qt/layout_font.h"
#include "qt/qt_text.h"
#include "qt/status_bar.h"
#include "qt/tab_control.h"
#include "qt/widget_factory.h"

namespace quotexa {

QtWindow::QtWindow(const WindowDef& def, const RaiseControlEvent& raise) : QWidget(nullptr) {
    setObjectName(ToQString(WindowIdName(def.id)));
    setFont(LayoutFont(kWindowFontHeight));
    setWindowTitle(ToQString(def.caption));
    // The layout is absolute: the window keeps the size it was drawn for.
    setFixedSize(def.rect.width - kFrameWidth, def.rect.height - kFrameHeight);
    move(def.rect.left, def.rect.top);

    for (const ControlDef& control : def.controls) {
        if (control.kind == ControlKind::ListView && control.fontHeight > 0) {
            listFontHeight_ = control.fontHeight;
        }
    }

    // The tab control comes first, so that page controls have it to sit on.
    TabControl* tabs = nullptr;
    for (const ControlDef& control : def.controls) {
        if (control.kind != ControlKind::TabControl) continue;
        AddControl(control, nullptr, raise);
        tabs = dynamic_cast<TabControl*>(controls_.at(control.name).widget);
        break;
    }
    for (const ControlDef& control : def.controls) {
        if (!controls_.contains(control.name)) AddControl(control, tabs, raise);
    }
    if (tabs != nullptr) {
        // A page's control may reach below the tab control's frame onto a
        // label of the window (the CPU page's notice onto the grid's header
        // row): it shows over the label, which takes no input there.
        for (const ControlDef& control : def.controls) {
            const bool label =
                control.kind == ControlKind::Label || control.kind == ControlKind::TransparentLabel;
            QWidget* widget = controls_.at(control.name).widget;
            if (label && control.page == ControlDef::kOnWindow && widget != nullptr &&
                widget->geometry().intersects(tabs->geometry())) {
                widget->stackUnder(tabs);
            }
        }
    }
    DockToBottom();
}

void QtWindow::AddControl(const ControlDef& def, TabControl* tabs, const RaiseControlEvent& raise) {
    const bool onPage = def.page != ControlDef::kOnWindow && tabs != nullptr;
    QWidget* parent = onPage ? static_cast<QWidget*>(tabs) : this;
    // A list without a font height of its own reads like its neighbours: the
    // CPU page's fixed notice stands where the other pages have a brand list.
    ControlDef built = def;
    if (built.kind == ControlKind::ListView && built.fontHeight == 0) {
        built.fontHeight = listFontHeight_;
    }
    QWidget* widget = CreateControlWidget(
        built, parent, [raise, name = def.name](EventKind event) { raise(name, event); });
    controls_.emplace(def.name, Control{def.kind, widget});
    if (widget == nullptr) return;
    if (onPage) {
        tabs_ = tabs;
        tabs->AddPageControl(def.page, widget, def.visible);
    } else {
        widget->setVisible(def.visible);
    }
    if (def.dockedAtBottom) docked_.emplace_back(widget, def.rect.height);
}

void QtWindow::SetControlVisible(std::string_view name, bool visible) {
    const Control* control = Find(name);
    if (control == nullptr || control->widget == nullptr) return;
    if (tabs_ != nullptr && tabs_->SetPageControlVisible(control->widget, visible)) return;
    control->widget->setVisible(visible);
}

const QtWindow::Control* QtWindow::Find(std::string_view name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : &found->second;
}

void QtWindow::DockToBottom() {
    for (const auto& [widget, height] : docked_) {
        widget->setGeometry(0, this->height() - height, width(), height);
    }
}

void QtWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    DockToBottom();
}

void QtWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onClosedByUser_) onClosedByUser_();
}

}  // namespace quotexa
