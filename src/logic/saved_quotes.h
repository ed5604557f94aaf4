// Saved quotes in the window: saving the quote the grid holds (Ctrl+S, with
// the customer's name, phone and a note), the history of saved quotes
// (Ctrl+O: searched as the counter types, opened, deleted, exported to a
// quote file and imported from one), opening a quote back into the grid,
// re-pricing it against today's catalogue (on opening, and Ctrl+R) and
// marking it issued once its sheet has left the program.
//
// Every store call and the catalogue's look-up run on a worker (the store
// may wait on a disk or a shop's server); what they need from the window is
// read before they start and their results land in one window-thread step.
// A failed call shows the store's own message and changes nothing in the
// window: the quote stays as it is. Window-system thread only.
#pragma once

#include <string>

#include "model/category_table.h"
#include "model/quote_sheet.h"
#include "quotes/saved_quote.h"

namespace quotexa {

struct Program;

// Reads which store the counter uses (at start); a setting that cannot be
// read is said when the counter first saves or opens the history.
void ReadQuoteStoreSettings(Program& program);

// The brand of the product just picked for the category's row.
void RememberPickedBrand(Program& program, ComponentCategory category, std::string brand);

// The quote as the window holds it: the current quote's number, revision,
// status and the customer's texts, the platform picked, every row with a
// model or a retail price, and the totals and capitals as shown.
SavedQuote QuoteFromWindow(Program& program);

// The saved quote's number, customer and validity on the sheet.
void PutQuoteOnSheet(const Program& program, QuoteSheet& sheet);

// After the sheet was printed, saved as PDF or copied: a saved draft becomes
// issued (a quote never saved stays unsaved).
void MarkQuoteIssued(Program& program);

// Ctrl+S: the save window, and its buttons.
void OpenSaveQuoteWindow(Program& program);
void OnSaveQuoteWindowCreated(Program& program);
void SaveQuoteFromWindow(Program& program);
void CloseSaveQuoteWindow(Program& program);

// Ctrl+O: the history window, its search box and its buttons.
void OpenQuoteHistory(Program& program);
void OnQuoteHistoryCreated(Program& program);
void SearchQuoteHistory(Program& program);
void OpenChosenQuote(Program& program);
void DeleteChosenQuote(Program& program);
void ExportChosenQuote(Program& program);
void ImportQuoteFile(Program& program);
void CloseQuoteHistory(Program& program);

// Puts a saved quote into the window: its platform (picked again when it is
// not the one picked, the rows going in once that pick has landed), every
// row, the totals recomputed, and the quote's identity.
void RestoreQuote(Program& program, SavedQuote quote);

// Ctrl+R, and after a quote is opened: looks up every row's model in today's
// catalogue and, when something moved, shows old → new in the re-pricing
// window. `sayWhenUnchanged`: a key press is answered even when nothing
// moved; an opened quote is not.
void RepriceQuote(Program& program, bool sayWhenUnchanged);
// The re-pricing window shows each row that moved and the profit's change.
void OnRepricingWindowCreated(Program& program);
// 采用: today's channel prices and warranties go into the grid, and with
// `retailToo` each retail price moves by its row's channel price change.
void AcceptRepricing(Program& program, bool retailToo);
void RejectRepricing(Program& program);

}  // namespace quotexa
