/*
 * Reads one price column's grid texts and total in a single window-thread step, then lays them out
 * as clipboard text or file text. The Build functions read afresh on each call and compose from
 * that snapshot.
 */
#include "logic/price_list.h"

#include <string_view>

#include "model/window_system.h"
#include "ui/main_window_layout.h"

namespace quotexa {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTab = "\t";
constexpr std::string_view kClipboardTotalPrefix = "以上清单总价：";
constexpr std::string_view kFileTotalPrefix = "以上价格合计：￥";
constexpr std::string_view kFileTotalSuffix = "该报价不含税";
// The short rule is 33 dashes and frames the file form's total line; the long rule is 60 dashes
// and closes the file form.
const std::string kShortRule(33, '-');
const std::string kLongRule(60, '-');

std::string_view TotalControl(PriceColumn column) {
    // Channel takes the channel total box; any other column, which can only be Retail, takes the
    // retail box.
    return column == PriceColumn::Channel ? main_window::kChannelTotalBox
                                          : main_window::kRetailTotalBox;
}

std::string_view PriceControl(const CategoryInfo& info, PriceColumn column) {
    // The channel price is read from a label, and the retail price from a box.
    return column == PriceColumn::Channel ? info.channelPriceLabel : info.retailPriceBox;
}

}  // namespace

PriceListSource ReadPriceListSource(WindowSystem& windows, PriceColumn column) {
    PriceListSource source;
    // Read in one stretch on the window-system thread, so no worker's control
    // update can land between two rows.
    windows.RunOnWindowThread([&] {
        for (ComponentCategory category : kAllCategories) {
            const CategoryInfo& info = Info(category);
            // Each row goes in its category's RowIndex slot, so the compose functions find rows by
            // category and not by position.
            source.rows[RowIndex(category)] = {
                windows.GetText(MainControl(info.quantityBox)),
                windows.GetText(MainControl(PriceControl(info, column))),
                windows.GetText(MainControl(info.warrantyLabel)),
                windows.GetText(MainControl(info.modelLabel)),
            };
        }
        source.total = windows.GetText(MainControl(TotalControl(column)));
    });
    return source;
}

std::string ComposeClipboardList(const PriceListSource& source) {
    std::string text;
    for (ComponentCategory category : kAllCategories) {
        const PriceListRow& row = source.rows[RowIndex(category)];
        // A clipboard line is the label, the quantity, "X ", the price, a tab, the model and CRLF.
        // Quantity "1" and price "499" give label + "1X 499" + tab + model. The warranty is not
        // used here.
        text.append(Info(category).priceListLabel)
            .append(row.quantity)
            .append("X ")
            .append(row.price)
            .append(kTab)
            .append(row.model)
            .append(kLineEnd);
    }
    // The total line is the last one and gets no line end.
    text.append(kClipboardTotalPrefix).append(source.total);
    return text;
}

std::string ComposeFileList(const PriceListSource& source, const Vendor& vendor) {
    std::string text;
    // kPriceListOrder sets the file's line order, while rows are still looked up by RowIndex.
    for (ComponentCategory category : kPriceListOrder) {
        const PriceListRow& row = source.rows[RowIndex(category)];
        // A file line is quantity "*" price, a tab, the warranty, a tab, then the label directly
        // followed by the model. Quantity "2" and price "120" start the line with "2*120".
        text.append(row.quantity)
            .append("*")
            .append(row.price)
            .append(kTab)
            .append(row.warranty)
            .append(kTab)
            .append(Info(category).priceListLabel)
            .append(row.model)
            .append(kLineEnd);
    }
    text.append(kShortRule).append(kLineEnd);
    // The prefix, total and suffix are joined with no separator, so the total text must carry its
    // own spacing.
    text.append(kFileTotalPrefix).append(source.total).append(kFileTotalSuffix).append(kLineEnd);
    text.append(kShortRule).append(kLineEnd);
    text.append(vendor.companyName).append(kLineEnd);
    text.append("电话:").append(vendor.telephone).append(kLineEnd);
    text.append("传真:").append(vendor.fax).append(kLineEnd);
    // The web address line has no label, unlike the telephone, fax and address lines around it.
    text.append(vendor.LetterheadWebAddress()).append(kLineEnd);
    text.append("地址:").append(vendor.postalAddress).append(kLineEnd);
    // The closing rule has no line end, so the text ends right after the dashes.
    text.append(kLongRule);
    return text;
}

std::string BuildClipboardList(WindowSystem& windows, PriceColumn column) {
    return ComposeClipboardList(ReadPriceListSource(windows, column));
}

std::string BuildFileList(WindowSystem& windows, PriceColumn column, const Vendor& vendor) {
    return ComposeFileList(ReadPriceListSource(windows, column), vendor);
}

}  // namespace quotexa
