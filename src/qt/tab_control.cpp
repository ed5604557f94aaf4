#include "qt/tab_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

#include "qt/control_style.h"
#include "qt/edit_box.h"
#include "qt/qt_text.h"

namespace quotexa {

namespace {

const QColor kDisabledTitle(0x80, 0x80, 0x80);

bool IsChoosable(const QTabBar& strip, int tab) {
    return strip.isTabEnabled(tab) && strip.isTabVisible(tab);
}

// The first tab the user may choose after `from`, going `step` (+1 or -1) at
// a time, round the ends when `wrap`; -1 when there is none but `from`.
int NextChoosableTab(const QTabBar& strip, int from, int step, bool wrap) {
    const int count = strip.count();
    int tab = from;
    for (int pass = 1; pass < count; ++pass) {
        tab += step;
        if (tab < 0 || tab >= count) {
            if (!wrap) return -1;
            tab = (tab + count) % count;
        }
        if (IsChoosable(strip, tab)) return tab;
    }
    return -1;
}

// Qt's strip steps over disabled tabs when the wheel or an arrow key moves to
// a neighbour, but not over hidden ones: a hidden page would be one notch
// away. This strip steps over both.
class TabStrip final : public QTabBar {
public:
    explicit TabStrip(QWidget* parent) : QTabBar(parent) {}

    // Every tab this tall; 0 leaves the height to the style. The tab widget
    // gives the strip its new height when it next lays itself out, and the
    // strip then lays its tabs out anew.
    void SetTabHeight(int height) {
        if (height == tabHeight_) return;
        tabHeight_ = height;
        updateGeometry();
    }

    QSize sizeHint() const override { return WithTabHeight(QTabBar::sizeHint()); }
    QSize minimumSizeHint() const override { return WithTabHeight(QTabBar::minimumSizeHint()); }

protected:
    QSize tabSizeHint(int index) const override {
        return WithTabHeight(QTabBar::tabSizeHint(index));
    }

    void wheelEvent(QWheelEvent* event) override {
        if (!style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, this)) {
            QTabBar::wheelEvent(event);
            return;
        }
        // A fine-grained wheel turns a page once its deltas add up to a notch.
        turned_ += event->angleDelta();
        const int xNotches = turned_.x() / QWheelEvent::DefaultDeltasPerStep;
        const int yNotches = turned_.y() / QWheelEvent::DefaultDeltasPerStep;
        int step = 0;
        if (xNotches > 0 || yNotches > 0) {
            step = -1;
        } else if (xNotches < 0 || yNotches < 0) {
            step = 1;
        }
        if (step != 0) {
            turned_ = QPoint();
            const int next = NextChoosableTab(*this, currentIndex(), step, false);
            if (next >= 0) {
                setCurrentIndex(next);
                event->accept();
                return;
            }
        }
        event->ignore();  // for the widgets underneath
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
            QTabBar::keyPressEvent(event);
            return;
        }
        const Qt::Key back = isRightToLeft() ? Qt::Key_Right : Qt::Key_Left;
        const int next =
            NextChoosableTab(*this, currentIndex(), event->key() == back ? -1 : 1, false);
        if (next >= 0) setCurrentIndex(next);
    }

private:
    QSize WithTabHeight(QSize size) const {
        if (tabHeight_ > 0) size.setHeight(tabHeight_);
        return size;
    }

    QPoint turned_;
    int tabHeight_ = 0;
};

}  // namespace

TabControl::TabControl(const ControlDef& def, QWidget* parent)
    : QTabWidget(parent), pages_(def.pages), frameHeight_(def.rect.height) {
    setTabBar(new TabStrip(this));
    ApplyControlStyle(*this, def);
    tabBar()->setExpanding(false);
    connect(this, &QTabWidget::currentChanged, this, [this](int page) { OnCurrentChanged(page); });
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        const int index = addTab(new QWidget(), ToQString(pages_[page].title));
        // Enabling a tab enables its title's shortcut, hidden or not; hiding
        // it afterwards turns that shortcut off.
        SetPageDisabled(index, !pages_[page].enabled);
        setTabVisible(index, pages_[page].visible);
    }
}

void TabControl::SetPageDisabled(int page, bool disabled) {
    if (page < 0 || page >= PageCount()) return;
    pages_[static_cast<std::size_t>(page)].enabled = !disabled;
    setTabEnabled(page, !disabled);
    // An invalid colour gives the title back its normal colour.
    tabBar()->setTabTextColor(page, disabled ? kDisabledTitle : QColor());
    tabBar()->update();
}

bool TabControl::IsPageEnabled(int page) const {
    return page >= 0 && page < PageCount() && pages_[static_cast<std::size_t>(page)].enabled;
}

bool TabControl::IsPageVisible(int page) const {
    return page >= 0 && page < PageCount() && pages_[static_cast<std::size_t>(page)].visible;
}

void TabControl::AddPageControl(int page, QWidget* control, bool visible) {
    controls_.push_back({page, control, visible});
    control->setVisible(visible && page == currentIndex());
    control->raise();  // over the page area of the tab control
    controlsArea_ =
        controlsArea_.isNull() ? control->geometry() : controlsArea_.united(control->geometry());
    FitPageArea();
}

bool TabControl::SetPageControlVisible(QWidget* control, bool visible) {
    for (PageControl& entry : controls_) {
        if (entry.widget != control) continue;
        entry.visible = visible;
        control->setVisible(visible && entry.page == currentIndex());
        if (visible) control->raise();  // over the controls it opens on
        return true;
    }
    return false;
}

QRect TabControl::PagesRect(int stripHeight) const {
    QStyleOptionTabWidgetFrame frame;
    initStyleOption(&frame);
    frame.rect = QRect(0, 0, width(), frameHeight_);
    frame.tabBarSize.setHeight(stripHeight);
    frame.tabBarRect.setHeight(stripHeight);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, this);
}

void TabControl::FitPageArea() {
    // The layout's strip was shorter than the style's: its pages begin where
    // the highest control does. How far below the strip a page begins is
    // the style's; the titles keep the height of their text at least.
    const int strip = tabBar()->sizeHint().height();
    const int belowStrip = PagesRect(strip).top() - strip;
    static_cast<TabStrip*>(tabBar())->SetTabHeight(
        std::max(controlsArea_.top() - belowStrip, tabBar()->fontMetrics().height()));
    resize(width(), std::max(frameHeight_, controlsArea_.bottom() + 1));
}

QRect TabControl::PageArea() const {
    const int top = tabBar()->geometry().bottom() + 1;
    return QRect(0, top, width(), height() - top);
}

void TabControl::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionTabWidgetFrame frame;
    initStyleOption(&frame);
    frame.rect = QRect(0, 0, width(), frameHeight_);
    frame.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &frame, this);
    // A transparent label reaching across the frame's edge shows no line
    // through its text.
    QRegion uncovered(rect());
    for (const PageControl& control : controls_) {
        if (control.widget->isVisible()) uncovered -= control.widget->geometry();
    }
    QStylePainter painter(this);
    painter.setClipRegion(uncovered);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TabControl::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab and Ctrl+Shift+Tab go round the pages the user may choose;
    // Qt's own round stops at hidden pages.
    const bool nextOrPrevious = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!nextOrPrevious || !(event->modifiers() & Qt::ControlModifier) || count() < 2) {
        QTabWidget::keyPressEvent(event);
        return;
    }
    const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    const int next = NextChoosableTab(*tabBar(), currentIndex(), back ? -1 : 1, true);
    if (next >= 0) setCurrentIndex(next);
    if (QApplication::focusWidget() == nullptr) tabBar()->setFocus();
}

void TabControl::OnCurrentChanged(int page) {
    // No input should get here, but a hidden page must never show: whatever
    // made it current, the page on show before comes back before any control
    // has been shown or hidden.
    if (!IsPageVisible(page) && IsPageVisible(shownPage_)) {
        setCurrentIndex(shownPage_);
        return;
    }
    const int left = shownPage_;
    shownPage_ = page;
    ShowPageControls();
    if (left == page) return;
    // A box open over the page it left (the model search) is dismissed, so
    // that it is closed when the page comes back. Collected first: the
    // dismissal hides the box through this control's own list.
    std::vector<LineEditBox*> dismissed;
    for (const PageControl& control : controls_) {
        auto* box = dynamic_cast<LineEditBox*>(control.widget);
        if (box != nullptr && control.page == left && control.visible) dismissed.push_back(box);
    }
    for (LineEditBox* box : dismissed) box->Dismiss();
}

void TabControl::ShowPageControls() {
    const int current = currentIndex();
    for (const PageControl& control : controls_) {
        control.widget->setVisible(control.visible && control.page == current);
    }
}

}  // namespace quotexa
