#include "logic/list_filling.h"

#include <cstdint>
#include <utility>

#include "model/window_system.h"

namespace quotexa {

ListRows ReadListRows(DbResult& result, std::span<const std::string_view> columns) {
    ListRows rows;
    std::vector<std::string> texts(columns.size());
    // Counts beyond a 32-bit signed count are not expected from a catalogue.
    const auto count = static_cast<std::int32_t>(ResultRowCount(result));
    rows.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (std::int32_t row = 0; row < count; ++row) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            ReadFieldText(result, columns[column], texts[column]);
        }
        rows.push_back(texts);
        MoveNext(result);
    }
    return rows;
}

void FillList(WindowSystem& windows, const ControlRef& list, ListRows rows, ListFill fill) {
    windows.SetListRows(list, std::move(rows), fill == ListFill::Replace);
}

ListRows QueryListRows(DbConnection& connection, std::string_view statement,
                       std::span<const std::string_view> columns) {
    ExecuteStatement(connection, statement);  // a failure shows as no result below
    DbResult result = StoreResult(connection);
    MoveFirst(result);
    ListRows rows = ReadListRows(result, columns);
    FreeResult(result);
    return rows;
}

}  // namespace quotexa
