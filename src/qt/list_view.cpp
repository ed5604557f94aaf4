#include "qt/list_view.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

#include "qt/control_style.h"
#include "qt/layout_font.h"
#include "qt/qt_text.h"

namespace quotexa {

namespace {

// Scoped flag: set while the object lives.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = previous_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

std::vector<QString> ColumnTitles(const ControlDef& def) {
    std::vector<QString> titles;
    for (const ListColumn& column : def.columns) titles.push_back(ToQString(column.title));
    // A list always has a column to hold its items' texts.
    if (titles.empty()) titles.emplace_back();
    return titles;
}

// Draws a cell's text at the list's own height, or smaller where the text
// needs it to fit its column (FittedFont); what does not fit even then is
// elided as before.
class FittingCellDelegate final : public QStyledItemDelegate {
public:
    FittingCellDelegate(QFont layoutFont, QObject* parent)
        : QStyledItemDelegate(parent), layoutFont_(std::move(layoutFont)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.isEmpty() || option->rect.width() <= 0) return;
        const QStyle* style = option->widget != nullptr ? option->widget->style() : nullptr;
        if (style == nullptr) return;
        // The style draws the text inside a margin on either side.
        const int margin =
            style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
        const int available = option->rect.width() - 2 * margin;
        const QString& text = option->text;
        // The style elides a text whose advance is wider than its room.
        option->font = FittedFont(layoutFont_, [&text, available](const QFont& font) {
            return QFontMetricsF(font).horizontalAdvance(text) <= available;
        });
    }

private:
    QFont layoutFont_;
};

}  // namespace

ListView::ListView(const ControlDef& def, QWidget* parent) : QTableView(parent) {
    // Made here, not among the members: adopting it sends the list an event,
    // which finds every member set.
    rows_ = new ListRowsModel(ColumnTitles(def), this);
    ApplyControlStyle(*this, def);
    setModel(rows_);
    setItemDelegate(new FittingCellDelegate(font(), this));

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    for (int column = 0; column < static_cast<int>(def.columns.size()); ++column) {
        const ListColumn& layout = def.columns[static_cast<std::size_t>(column)];
        setColumnWidth(column, layout.width);
        layoutWidths_.push_back(layout.width);
        // A zero-width column carries data for the logic and shows nothing.
        if (layout.width == 0) setColumnHidden(column, true);
    }

    // The selection keeps its colours when the list loses the focus.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);

    for (const std::string& fixed : def.items) {
        const int item = InsertItem();
        SetItemText(item, 0, fixed);
    }

    connect(
        selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current, const QModelIndex&) { OnCurrentRowChanged(current); });
}

int ListView::InsertItem() {
    FlagScope logic(logicAtWork_);
    return rows_->AppendRow();
}

void ListView::SetItemText(int item, int column, std::string_view text) {
    FlagScope logic(logicAtWork_);
    rows_->SetText(item, column, text);
}

std::string ListView::GetItemText(int item, int column) const {
    return rows_->Text(item, column);
}

void ListView::DeleteAllItems() {
    SetRows({}, true);
}

std::vector<std::vector<std::string>> ListView::SetRows(std::vector<std::vector<std::string>> rows,
                                                        bool replace) {
    FlagScope logic(logicAtWork_);
    if (!replace) {
        rows_->AppendRows(std::move(rows));
        return {};
    }
    std::vector<std::vector<std::string>> former = rows_->ReplaceRows(std::move(rows));
    // The next item the user picks gets the focus anew, whatever its index.
    selectionModel()->clearCurrentIndex();
    focusMoved_ = false;
    return former;
}

void ListView::ClearCurrentItem() {
    FlagScope logic(logicAtWork_);
    clearSelection();
    selectionModel()->clearCurrentIndex();
    focusMoved_ = false;
}

void ListView::SetCurrentItem(int item) {
    if (item < 0 || item >= ItemCount()) return ClearCurrentItem();
    FlagScope logic(logicAtWork_);
    selectionModel()->setCurrentIndex(
        rows_->index(item, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    focusMoved_ = false;
}

int ListView::CurrentItem() const {
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (first < 0 || index.row() < first) first = index.row();
    }
    return first;
}

void ListView::PickItem(int item) {
    if (item < 0 || item >= ItemCount() || !isEnabled() || !isVisible()) return;
    setCurrentIndex(rows_->index(item, 0));
    ReportFocusMove();
}

void ListView::OnCurrentRowChanged(const QModelIndex& current) {
    // Only the user moves the focus; a list that has lost its items has none.
    if (logicAtWork_ || gettingFocus_ || !current.isValid()) {
        focusMoved_ = false;
        return;
    }
    focusMoved_ = true;
}

void ListView::ReportFocusMove() {
    if (!focusMoved_) return;
    focusMoved_ = false;
    if (isEnabled() && onCurrentItemChanged_) onCurrentItemChanged_();
}

bool ListView::event(QEvent* event) {
    // The list may be gone once a deferred deletion has been handled.
    if (event->type() == QEvent::DeferredDelete) return QTableView::event(event);
    const bool handled = QTableView::event(event);
    ReportFocusMove();  // keys: the selection has followed the focus by now
    return handled;
}

void ListView::updateGeometries() {
    // The layout's columns were drawn for the list's outer width; the frame
    // and a vertical scroll bar take some of it. The last column shown gives
    // up what lies out of sight rather than leave a scroll bar that would
    // show only its own empty end; one that fits keeps the layout's width.
    int last = -1;
    int others = 0;
    for (int column = 0; column < static_cast<int>(layoutWidths_.size()); ++column) {
        if (isColumnHidden(column)) continue;
        if (last >= 0) others += layoutWidths_[static_cast<std::size_t>(last)];
        last = column;
    }
    if (last >= 0) {
        const int fitted = std::clamp(viewport()->width() - others, 0,
                                      layoutWidths_[static_cast<std::size_t>(last)]);
        if (columnWidth(last) != fitted) setColumnWidth(last, fitted);
    }
    QTableView::updateGeometries();
}

bool ListView::viewportEvent(QEvent* event) {
    const bool handled = QTableView::viewportEvent(event);
    ReportFocusMove();  // clicks: the selection has followed the focus by now
    return handled;
}

void ListView::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->position();
    QTableView::mousePressEvent(event);
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
    // Qt selects every item a held button passes over, and each would be a
    // pick that fetches a product's picture: only the press picks.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressedAt_ || *pressedAt_ == event->position()) {
        pressedAt_.reset();
        QTableView::mouseReleaseEvent(event);
        return;
    }
    // A press on the selected item or beside the items leaves the selection
    // to the release, which Qt makes wherever the button is let go; here it
    // is let go where it was pressed, as in a click there.
    const QPointF moved = *pressedAt_ - event->position();
    pressedAt_.reset();
    QMouseEvent atPress(event->type(), event->position() + moved, event->scenePosition() + moved,
                        event->globalPosition() + moved, event->button(), event->buttons(),
                        event->modifiers(), event->pointingDevice());
    atPress.setTimestamp(event->timestamp());
    QTableView::mouseReleaseEvent(&atPress);
    event->setAccepted(atPress.isAccepted());
}

void ListView::focusInEvent(QFocusEvent* event) {
    const bool hadFocusItem = currentIndex().isValid();
    {
        FlagScope focus(gettingFocus_);
        QTableView::focusInEvent(event);
    }
    // Qt gives the first item the focus when the list gets the keyboard focus
    // without one; here an item gets the focus only when the user picks it, so
    // that picking the first item reports it.
    if (!hadFocusItem && currentIndex().isValid() && CurrentItem() < 0) {
        FlagScope logic(logicAtWork_);
        selectionModel()->clearCurrentIndex();
    }
}

}  // namespace quotexa
