// The user's hands on real widgets: mouse clicks go through the window
// system's input path (so a window blocked by a modal one takes none, and a
// click lands on whatever is at that point), keys go to the widget.
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <vector>

#include "qt/list_view.h"
#include "qt/tab_control.h"

namespace quotexa::gui_test {

inline void Click(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      at.isNull() ? widget->rect().center() : at);
}

inline void DoubleClick(QWidget* widget) {
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// A click on the item's first visible cell.
inline void ClickItem(ListView* list, int item) {
    const QModelIndex cell = list->model()->index(item, 0);
    list->scrollTo(cell);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(cell).center());
}

// The centre of the item's first visible cell, in the list's viewport.
inline QPoint ItemCentre(ListView* list, int item) {
    return list->visualRect(list->model()->index(item, 0)).center();
}

// Presses the left button on one item, moves over the others with the button
// held, and lets go on the last one. An item of -1 stands for the empty area
// under the items.
inline void DragOverItems(ListView* list, const std::vector<int>& items) {
    const auto at = [list](int item) {
        return item >= 0 ? ItemCentre(list, item) : QPoint(5, list->viewport()->height() - 5);
    };
    QWidget* viewport = list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at(items.front()));
    for (std::size_t step = 1; step < items.size(); ++step) {
        QTest::mouseMove(viewport, at(items[step]));
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at(items.back()));
}

inline void ClickTab(TabControl* tabs, int page) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      tabs->tabBar()->tabRect(page).center());
}

// Selects the box's whole text and types the new one over it: ASCII key by
// key, other characters as an input method commits them.
inline void TypeOver(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
        return;
    }
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClicks(box, QString(character));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(character));
            QApplication::sendEvent(box, &commit);
        }
    }
}

}  // namespace quotexa::gui_test
