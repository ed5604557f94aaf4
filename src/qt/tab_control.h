// The tab control: a strip of page titles over one area. The controls of a
// page are placed relative to the tab control itself (the strip included)
// and are shown only while their page is the current one. The page area is
// made to hold them all: the strip ends where the highest of them begins,
// and the control reaches below its frame as far as the lowest of them
// does, so that none is cut off or hides a title. The frame keeps the
// layout's size and is not drawn across a control. A disabled page
// shows its title in grey and cannot be chosen; a hidden page has no tab and
// no input of the user's reaches it, while its controls exist and keep their
// values.
#pragma once

#include <QRect>
#include <QTabWidget>
#include <vector>

#include "model/control_model.h"

namespace quotexa {

class TabControl final : public QTabWidget {
public:
    TabControl(const ControlDef& def, QWidget* parent);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // An index out of range changes nothing.
    void SetPageDisabled(int page, bool disabled);
    bool IsPageEnabled(int page) const;
    bool IsPageVisible(int page) const;

    // Takes a control of a page: a child of the tab control, placed by the
    // caller, shown while its page is current (unless its definition hides it).
    void AddPageControl(int page, QWidget* control, bool visible);
    // Shows or hides one of the pages' controls (while its page is current);
    // false when the control is none of them.
    bool SetPageControlVisible(QWidget* control, bool visible);

    // Where the pages' controls show, relative to the tab control: from the
    // strip's lower edge to the tab control's.
    QRect PageArea() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct PageControl {
        int page;
        QWidget* widget;
        bool visible;
    };

    void OnCurrentChanged(int page);
    void ShowPageControls();
    // Fits the strip and the control's height to the page controls so far.
    void FitPageArea();
    // Where the style puts the pages for a strip of the given height.
    QRect PagesRect(int stripHeight) const;

    std::vector<TabPage> pages_;
    std::vector<PageControl> controls_;
    int shownPage_ = -1;  // the page whose controls are on show
    int frameHeight_;     // the layout's height, which the frame keeps
    QRect controlsArea_;  // what the page controls cover, all pages together
};

}  // namespace quotexa
