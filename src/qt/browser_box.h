// The browser box: an embedded web view that loads and shows the page at an
// address. Whether the page loads is nobody's concern: a failed load shows
// whatever the engine shows.
//
// The web view itself is made a moment after the box is first shown, not
// with the window: the web engine's start (some 50 ms on the window thread
// for the first view of the process) then no longer stands between the
// window and the lists that the catalogue fills at start, and the page still
// starts loading well before anyone could read it. Until then the box keeps
// the address asked for and opens it when its view is made.
#pragma once

#include <QWidget>
#include <chrono>
#include <string>
#include <string_view>

#include "model/control_model.h"

class QWebEngineView;

namespace quotexa {

class BrowserBox final : public QWidget {
public:
    // How long after the box is first shown its web view is made.
    static constexpr std::chrono::milliseconds kViewDelay{100};

    // Opens the definition's start address, if it has one.
    BrowserBox(const ControlDef& def, QWidget* parent);

    void Navigate(std::string_view address);
    // The address last asked for, whatever the engine made of it.
    const std::string& Address() const { return address_; }
    // The web view filling the box; none until it has been made.
    QWebEngineView* View() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MakeView();

    std::string address_;
    QWebEngineView* view_ = nullptr;
    bool viewPending_ = false;
};

}  // namespace quotexa
