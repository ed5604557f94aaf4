/*
 * The web view is made only after the first show, by a timer of kViewDelay; until then Navigate
 * just stores the address, and MakeView loads whatever address was stored last.
 */
#include "qt/browser_box.h"

#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "qt/control_style.h"
#include "qt/qt_text.h"

namespace quotexa {

BrowserBox::BrowserBox(const ControlDef& def, QWidget* parent) : QWidget(parent) {
    ApplyControlStyle(*this, def);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!def.text.empty()) Navigate(def.text);
}

void BrowserBox::Navigate(std::string_view address) {
    address_ = address;
    if (view_ != nullptr) view_->setUrl(QUrl(ToQString(address_)));
}

void BrowserBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // viewPending_ is never cleared, so later shows, including one before the timer fires, never
    // queue a second view.
    if (view_ != nullptr || viewPending_) return;
    viewPending_ = true;
    QTimer::singleShot(kViewDelay, this, [this] { MakeView(); });
}

void BrowserBox::MakeView() {
    view_ = new QWebEngineView(this);
    layout()->addWidget(view_);
    // Keyboard focus given to the box goes to the page.
    setFocusProxy(view_);
    if (!address_.empty()) view_->setUrl(QUrl(ToQString(address_)));
}

}  // namespace quotexa
