/*
 * Turns catalogue query results into list rows and hands them to the window system. QueryListRows
 * runs one statement, reads the stored result from its first row and frees it. The lease overload
 * sends the statement once more when a kept connection proves stale. FillList moves the rows into
 * the list in one call.
 */
#include "logic/list_filling.h"

#include <utility>

#include "model/window_system.h"

namespace quotexa {

std::vector<std::string_view> CatalogueColumns(std::span<const ListColumnDef> columns) {
    std::vector<std::string_view> names;
    names.reserve(columns.size());
    for (const ListColumnDef& column : columns) names.push_back(column.catalogueColumn);
    return names;
}

ListRows ReadListRows(DbResult& result, std::span<const std::string_view> columns) {
    return ReadRemainingRows(result, columns);
}

void FillList(WindowSystem& windows, const ControlRef& list, ListRows rows, ListFill fill) {
    windows.SetListRows(list, std::move(rows), fill == ListFill::Replace);
}

ListRows QueryListRows(DbConnection& connection, std::string_view statement,
                       std::span<const std::string_view> columns) {
    // A failure gives no rows; the result is not asked for then, so that the
    // connection still tells why (LinkLost).
    if (!ExecuteStatement(connection, statement)) return {};
    DbResult result = StoreResult(connection);
    // ReadListRows reads from the cursor on, so the cursor is put on the first row before reading.
    MoveFirst(result);
    ListRows rows = ReadListRows(result, columns);
    FreeResult(result);
    return rows;
}

ListRows QueryListRows(ConnectionPool::Lease& lease, std::string_view statement,
                       std::span<const std::string_view> columns) {
    ListRows rows = QueryListRows(lease.connection(), statement, columns);
    // There is one retry, and only when the connection was reused, its link is lost and Reopen
    // succeeds; a fresh connection's failure keeps the empty rows of the first try.
    if (lease.reused() && LinkLost(lease.connection()) && lease.Reopen()) {
        rows = QueryListRows(lease.connection(), statement, columns);
    }
    return rows;
}

std::string CurrentItemText(WindowSystem& windows, const ControlRef& list, int column) {
    return windows.GetItemText(list, windows.GetCurrentItem(list), column);
}

}  // namespace quotexa
