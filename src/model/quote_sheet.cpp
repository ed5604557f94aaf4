/*
 * Flattens a quote sheet into plain UTF-8 lines with LF endings, in reading order.
 */
#include "model/quote_sheet.h"

namespace quotexa {

std::string QuoteSheetPlainText(const QuoteSheet& sheet) {
    std::string text = sheet.company + "\n电话：" + sheet.telephone + "  传真：" + sheet.fax +
                       "\n" + sheet.webSite + "  " + sheet.postalAddress + "\n" + sheet.title +
                       "  " + sheet.madeAt + "  编号：" + sheet.number + "\n";
    // The customer and validity lines are written only when their fields are non-empty.
    if (!sheet.customerName.empty()) text += "客户：" + sheet.customerName + "\n";
    if (!sheet.validUntil.empty()) text += "报价有效期至：" + sheet.validUntil + "\n";
    for (const QuoteSheetRow& row : sheet.rows) {
        // One tab-separated line per row, with the columns in the grid's order.
        text += row.label + "\t" + row.model + "\t" + row.warranty + "\t" + row.quantity + "\t" +
                row.retailPrice + "\t" + row.amount + "\n";
    }
    text += "合计：" + sheet.retailTotal + "  " + sheet.retailTotalCapitals + "\n";
    for (const QuoteSheetAmountLine& line : sheet.amountLines) {
        text += line.label + "：" + line.amount + "\n";
    }
    // With an empty amountDue the due line is left out, so the total is the last figure before the
    // tax note.
    if (!sheet.amountDue.empty()) {
        text += "应付：" + sheet.amountDue + "  " + sheet.amountDueCapitals + "\n";
    }
    text += sheet.taxNote + "\n";
    return text;
}

}  // namespace quotexa
