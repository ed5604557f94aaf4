// Moving a stored catalogue result into a list view. The rows are read on the
// worker's thread, then the list is changed in one stretch on the
// window-system thread: one hand-over for the whole list instead of one per
// cell, and no other window operation lands between the rows.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection_pool.h"
#include "db/database_commands.h"
#include "model/control_model.h"
#include "model/list_columns.h"

namespace quotexa {

class WindowSystem;

using ListRows = std::vector<std::vector<std::string>>;

// The catalogue columns that fill a list's columns, in list-column order.
std::vector<std::string_view> CatalogueColumns(std::span<const ListColumnDef> columns);

// Reads the named columns of every row from the cursor on (the first row once
// MoveFirst has run), in list-column order. A column the result lacks reads
// as the empty text.
ListRows ReadListRows(DbResult& result, std::span<const std::string_view> columns);

enum class ListFill { Append, Replace };

// Appends one item per row to the list (after removing every item when asked
// to replace), setting its cells from column 0 on. The rows are handed over,
// not copied: a caller on the window-system thread would copy them there.
void FillList(WindowSystem& windows, const ControlRef& list, ListRows rows, ListFill fill);

// The text in `column` of the list's current item, read through the window
// system (from any thread); the empty text with no item selected.
std::string CurrentItemText(WindowSystem& windows, const ControlRef& list, int column = 0);

// Runs one statement on the connection and returns the named columns of its
// rows. A failed statement or a missing connection gives no rows.
ListRows QueryListRows(DbConnection& connection, std::string_view statement,
                       std::span<const std::string_view> columns);

// The same on a leased connection; a kept connection that turns out stale
// (its link lost) is replaced and the statement sent once more on the new
// one, so the rows are those a new connection would have given.
ListRows QueryListRows(ConnectionPool::Lease& lease, std::string_view statement,
                       std::span<const std::string_view> columns);

}  // namespace quotexa
