// The terms of the customer's sheet (Ctrl+T): 不含税 or 含税 at one of the
// settings' rates, and how the amount due is rounded. The window's own
// totals, capitals and profit never change with them; the sheet shows the
// tax, the discount and the amount due under its total. The choice holds
// for the quote in the window until it is changed (the last choice), and an
// opened quote brings its own. Window-system thread only.
#pragma once

#include <string>
#include <vector>

#include "model/quote_sheet.h"
#include "quote/sheet_amounts.h"

namespace quotexa {

struct Program;

// The rates the counter may choose, in hundredths of a per cent, from
// QUOTEXA_TAX_RATES (per cent, comma-separated, "3,6,9,13" when unset);
// entries that are no rate between 0 and 100 % are left out.
std::vector<int> TaxRatesFromSetting(const char* setting);
// The rates of QUOTEXA_TAX_RATES when it is set, else of the settings files'
// sheet.tax_rates, else the usual ones.
void ReadTaxRates(Program& program);

// The last terms the counter chose (with 确定), kept across runs in
// $XDG_STATE_HOME/quotexa/sheet-terms.json (~/.local/state when unset), so
// that a shop that quotes businesses 含税 does not choose it every morning.
// Empty when neither XDG_STATE_HOME (absolute) nor HOME is set.
std::string RememberedTermsFile();
// Takes the remembered terms as the window's (after ReadTaxRates): a rate no
// longer offered, or a file that cannot be read, leaves today's sheet.
void RecallSheetTerms(Program& program);

// The sheet with the quote's terms: unchanged under the default terms.
void PutTermsOnSheet(const Program& program, QuoteSheet& sheet);

// The terms window and its controls.
void OpenSheetTerms(Program& program);
void OnSheetTermsWindowCreated(Program& program);
void ShowSheetTermsPreview(Program& program);
void AcceptSheetTerms(Program& program);
void CloseSheetTerms(Program& program);

}  // namespace quotexa
