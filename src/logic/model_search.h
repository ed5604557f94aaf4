// Finding a product by its model across brands. The search box of a category
// page opens over the product list (its button, Ctrl+F or F3); Enter looks
// the typed words up in the category's models on a worker, as a brand pick
// loads a brand, and fills the product list by price: picking a result is an
// ordinary product pick. Esc closes the box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/category_table.h"

namespace quotexa {

struct Program;

// The words of a typed search: full-width forms folded to their ASCII ones,
// split at white space, Latin letters in lower case. No words: nothing to
// look up.
std::vector<std::string> SearchWords(std::string_view typed);

// Clicked of the page's search button (and its keys): shows the box over the
// product list and gives it the keyboard.
void OpenModelSearch(Program& program, ComponentCategory category);

// Submitted (Enter) of the search box. With words: the box closes, the brand
// list loses its selection and is disabled, the picture goes, and a worker
// fills the product list with the matching products, superseding a brand
// load or an earlier search still in flight for the list. When the results
// land the list gets the keyboard, so the arrow keys pick through them, unless
// the focus has moved since the search began. Without words nothing happens.
void SearchModels(Program& program, ComponentCategory category);

// Dismissed of the search box (Esc, or its page left): it closes, and if it
// had the keyboard the product list has it again.
void CloseModelSearch(Program& program, ComponentCategory category);

}  // namespace quotexa
