// A report-style list view: a header whose buttons do not react, one
// selected item at a time selected as a whole row, grid lines, a selection
// that stays visible without the focus, items in insertion order, no editing,
// and zero-width columns that hold text without showing it. The last column
// shown ends at the list's right edge at the latest, so that a horizontal
// scroll bar appears only when there is something to scroll to. The rows are
// plain texts in a model (ListRowsModel) with rows of one height, so that a
// whole batch of rows lands in one step and no cell is an object of its own.
//
// Its one event tells that the focus moved to another item by the user's
// click or key: never for the item that already has the focus, never when the
// logic removes the items, never from a disabled list. Dragging over the
// items with a button held moves neither the focus nor the selection. It is reported once
// the user's input has been handled, so the handler finds the new item
// selected.
#pragma once

#include <QTableView>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/control_model.h"
#include "qt/list_rows_model.h"

namespace quotexa {

class ListView final : public QTableView {
public:
    ListView(const ControlDef& def, QWidget* parent);

    void SetCurrentItemChangedHandler(std::function<void()> handler) {
        onCurrentItemChanged_ = std::move(handler);
    }

    // The logic's operations; none of them reports an event.
    int InsertItem();
    void SetItemText(int item, int column, std::string_view text);
    std::string GetItemText(int item, int column) const;
    int ItemCount() const { return rows_->rowCount(); }
    void DeleteAllItems();
    // As DeleteAllItems (when replacing) and then InsertItem and SetItemText
    // for each row, in one step; returns the rows the list held before a
    // replacement, for the caller to release off the GUI thread.
    std::vector<std::vector<std::string>> SetRows(std::vector<std::vector<std::string>> rows,
                                                  bool replace);
    // No item selected or focused; reports nothing.
    void ClearCurrentItem();
    // The logic's choice of item: selected and current, no event.
    void SetCurrentItem(int item);
    // The first selected item, or -1.
    int CurrentItem() const;

    // Makes the item current and selected as a click on it would; nothing
    // when the user could not click it (disabled, or not on show).
    void PickItem(int item);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void OnCurrentRowChanged(const QModelIndex& current);
    // Reports a focus move the input just handled made, if any.
    void ReportFocusMove();

    ListRowsModel* rows_ = nullptr;     // owned by the view
    std::vector<int> layoutWidths_;     // the columns' widths in the layout
    bool logicAtWork_ = false;          // the logic is changing the items
    bool focusMoved_ = false;           // a focus move waits to be reported
    bool gettingFocus_ = false;         // Qt is giving the list the keyboard focus
    std::optional<QPointF> pressedAt_;  // where the button held down was pressed
    std::function<void()> onCurrentItemChanged_;
};

}  // namespace quotexa
