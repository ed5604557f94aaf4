// The customer's quote sheet (报价单) as data: what is printed, saved as PDF or
// copied as a picture. It is the customer's copy, so it holds retail figures
// only, never a channel price, the channel total or the profit. The logic
// fills it from the controls; a window system lays it out on paper or
// pixels.
#pragma once

#include <string>
#include <vector>

namespace quotexa {

struct QuoteSheetRow {
    std::string label;  // the category's row label in the grid, e.g. "主 板"
    std::string model;
    std::string warranty;
    std::string quantity;     // as typed
    std::string retailPrice;  // as typed
    std::string amount;       // quantity × retail price, by the program's number rules
};

// A line under the total of a taxed or rounded sheet: "税额（13%）", "287.37".
struct QuoteSheetAmountLine {
    std::string label;
    std::string amount;

    friend bool operator==(const QuoteSheetAmountLine&, const QuoteSheetAmountLine&) = default;
};

struct QuoteSheet {
    // The letterhead: the vendor's constants.
    std::string company;
    std::string telephone;
    std::string fax;
    std::string webSite;
    std::string postalAddress;

    std::string title;   // 报价单
    std::string madeAt;  // date and time of making, e.g. "2026-12-12 15:46"
    // The saved quote's number with its revision ("QX-C1-20261212-0007-R1");
    // for a quote never saved, derived from madeAt, e.g. "QX20261212154601".
    std::string number;
    std::string customerName;  // of a saved quote, when given
    std::string validUntil;    // of a saved quote: yyyy-mm-dd, the last day its prices hold
    std::vector<QuoteSheetRow> rows;
    std::string retailTotal;          // as 合计1 shows it
    std::string retailTotalCapitals;  // as 金额大写1 shows it
    std::string taxNote;              // 该报价不含税
    // A taxed or rounded sheet: 税额, 含税合计, 优惠 in that order as they
    // apply, then what the customer pays in figures and capitals. Empty on a
    // sheet without tax or rounding: the total is what is due.
    std::vector<QuoteSheetAmountLine> amountLines;
    std::string amountDue;
    std::string amountDueCapitals;
};

// The sheet as plain lines (UTF-8, LF): the letterhead, title, date and
// number, one line per row, the total and the note. What a window system
// without paper or pixels stores for it.
std::string QuoteSheetPlainText(const QuoteSheet& sheet);

}  // namespace quotexa
