// The rows of a list view as plain UTF-8 texts, one text per column, shown
// through Qt's table model. A text becomes a QString only when the view asks
// for it to paint a cell, so that filling a list with a catalogue's worth of
// rows costs one hand-over of the vector, not one Qt object per cell. Every
// row holds exactly as many texts as the list has columns; cells are enabled
// and selectable, never editable.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <string_view>
#include <vector>

namespace quotexa {

class ListRowsModel final : public QAbstractTableModel {
public:
    ListRowsModel(std::vector<QString> titles, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends one row of empty texts; returns its index.
    int AppendRow();
    // Out-of-range rows and columns change nothing and read empty.
    void SetText(int row, int column, std::string_view text);
    const std::string& Text(int row, int column) const;
    // Replaces every row in one reset and returns the former ones, or appends
    // the rows in one insertion. Texts beyond the last column are dropped,
    // missing ones are empty.
    std::vector<std::vector<std::string>> ReplaceRows(std::vector<std::vector<std::string>> rows);
    void AppendRows(std::vector<std::vector<std::string>> rows);

private:
    bool Holds(int row, int column) const;
    void FitToColumns(std::vector<std::vector<std::string>>& rows) const;

    std::vector<QString> titles_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace quotexa
