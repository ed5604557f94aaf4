#include "logic/model_search.h"

#include <optional>
#include <utility>

#include "db/database_commands.h"
#include "db/statements.h"
#include "logic/brand_selection.h"
#include "logic/list_filling.h"
#include "logic/program.h"
#include "model/window_system.h"
#include "quote/conversions.h"
#include "ui/main_window_layout.h"

namespace quotexa {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The worker of a search: the statement on a connection of its own, then the
// rows into the product list if the search is still the list's latest
// request. The list takes the keyboard only if nothing has moved the focus
// since the search began: keys the user is typing elsewhere stay there.
void LoadSearchResults(Program& program, ComponentCategory category, std::vector<std::string> words,
                       ProductLoad load, std::optional<ControlRef> focusLeftAt) {
    WindowSystem& windows = program.windows;
    ExpectWorkerThread(windows);
    ListRows rows;
    {
        ConnectionPool::Lease lease = program.cataloguePool.Take(load.settings);
        const DbConnection& connection = lease.connection();
        std::vector<std::string> pieces;
        for (const std::string& word : words) {
            pieces.push_back(EscapeName(connection, EscapeForLike(word)));
        }
        rows = QueryListRows(
            lease, ModelSearchStatement(category, pieces, EscapeName(connection, load.platform)),
            CatalogueColumns(ProductListColumns(category)));
    }
    FillProductList(program, category, load.request, std::move(rows), [&] {
        if (windows.FocusedControl() == focusLeftAt) {
            windows.SetFocus(MainControl(Info(category).productList));
        }
    });
}

}  // namespace

std::vector<std::string> SearchWords(std::string_view typed) {
    const std::string folded = FoldFullWidth(typed);
    std::vector<std::string> words;
    std::string word;
    for (char c : folded) {
        if (IsSpace(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
            continue;
        }
        word.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

void OpenModelSearch(Program& program, ComponentCategory category) {
    const ControlRef box = MainControl(main_window::ModelSearchBox(category));
    program.windows.SetVisible(box, true);
    program.windows.SetFocus(box);
}

void SearchModels(Program& program, ComponentCategory category) {
    WindowSystem& windows = program.windows;
    const CategoryInfo& info = Info(category);
    const ControlRef box = MainControl(main_window::ModelSearchBox(category));
    std::vector<std::string> words = SearchWords(windows.GetText(box));
    if (words.empty()) return;
    windows.SetVisible(box, false);
    if (!info.brandList.empty()) {
        // The list shows no brand's products now: no brand is selected, and a
        // pick of the brand that was lists it again.
        windows.ClearCurrentItem(MainControl(info.brandList));
        windows.SetDisabled(MainControl(info.brandList), true);
    }
    windows.SetPicture(MainControl(info.pictureLabel), "");
    // A search supersedes a brand load or search still in flight for the
    // list: only its own rows will land.
    windows.StartThread([&program, category, words = std::move(words),
                         load = StartProductLoad(program, category),
                         focusLeftAt = windows.FocusedControl()]() mutable {
        LoadSearchResults(program, category, std::move(words), std::move(load), focusLeftAt);
    });
}

void CloseModelSearch(Program& program, ComponentCategory category) {
    WindowSystem& windows = program.windows;
    const ControlRef box = MainControl(main_window::ModelSearchBox(category));
    // Closed with Esc the box has the keyboard and hands it to the list; closed
    // because its page was left, the keyboard is elsewhere and stays there.
    const bool hadFocus = windows.FocusedControl() == box;
    windows.SetVisible(box, false);
    if (hadFocus) windows.SetFocus(MainControl(Info(category).productList));
}

}  // namespace quotexa
