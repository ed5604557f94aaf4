/*
 * Keeps each list row as a vector of UTF-8 strings, as wide as the column titles, and serves them
 * to Qt views through the table-model interface. Every change is wrapped in insert, reset or
 * dataChanged notifications so attached views stay in step. Holds guards each cell access, and
 * FitToColumns pads or cuts incoming rows to the column count.
 */
#include "qt/list_rows_model.h"

#include <iterator>

#include "qt/qt_text.h"

namespace quotexa {

namespace {

// Returned by reference for out-of-range cells, so it must outlive every caller, as a
// namespace-scope object does.
const std::string kNoText;

}  // namespace

ListRowsModel::ListRowsModel(std::vector<QString> titles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles)) {}

int ListRowsModel::rowCount(const QModelIndex& parent) const {
    // A table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant ListRowsModel::data(const QModelIndex& index, int role) const {
    // Display and edit roles give the same text; any other role gets an empty QVariant, leaving
    // the view to its defaults.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (!index.isValid() || !Holds(index.row(), index.column())) return {};
    return ToQString(Text(index.row(), index.column()));
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section < 0 || section >= static_cast<int>(titles_.size())) return {};
    return titles_[static_cast<std::size_t>(section)];
}

Qt::ItemFlags ListRowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // never edited in place
}

int ListRowsModel::AppendRow() {
    const int row = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), row, row);
    // Builds a row of titles_.size() empty strings, so every row stays exactly as wide as the
    // column count.
    rows_.emplace_back(titles_.size());
    endInsertRows();
    return row;
}

void ListRowsModel::SetText(int row, int column, std::string_view text) {
    if (!Holds(row, column)) return;
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

const std::string& ListRowsModel::Text(int row, int column) const {
    if (!Holds(row, column)) return kNoText;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::vector<std::vector<std::string>> ListRowsModel::ReplaceRows(
    std::vector<std::vector<std::string>> rows) {
    // Rows are fitted before the reset so the view never sees a row of the wrong width: with three
    // columns, a row of five texts keeps its first three.
    FitToColumns(rows);
    beginResetModel();
    rows_.swap(rows);
    endResetModel();
    // After the swap, rows holds the former contents, handed back so the caller can free them
    // elsewhere.
    return rows;
}

void ListRowsModel::AppendRows(std::vector<std::vector<std::string>> rows) {
    if (rows.empty()) return;
    FitToColumns(rows);
    const int first = static_cast<int>(rows_.size());
    // The range is inclusive: appending 3 rows to 10 announces rows 10 through 12.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
    endInsertRows();
}

bool ListRowsModel::Holds(int row, int column) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) && column >= 0 &&
           column < static_cast<int>(titles_.size());
}

void ListRowsModel::FitToColumns(std::vector<std::vector<std::string>>& rows) const {
    for (std::vector<std::string>& row : rows) row.resize(titles_.size());
}

}  // namespace quotexa
