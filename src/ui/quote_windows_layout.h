// The layouts, as data, of the windows of saved quotes, each opened modal
// over the main window: saving the quote (the customer's name, phone and a
// note), the history of saved quotes (searched as the counter types; open,
// delete, export and import), setting an opened quote beside today's
// catalogue (采用 or not), and the terms of the customer's sheet (tax and
// the rounding of the amount due).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/control_model.h"

namespace quotexa {

// A control of each of these windows.
inline ControlRef SaveQuoteControl(std::string_view name) {
    return {WindowId::SaveQuoteWindow, std::string(name)};
}
inline ControlRef QuoteHistoryControl(std::string_view name) {
    return {WindowId::QuoteHistoryWindow, std::string(name)};
}
inline ControlRef RepricingControl(std::string_view name) {
    return {WindowId::RepricingWindow, std::string(name)};
}
inline ControlRef SheetTermsControl(std::string_view name) {
    return {WindowId::SheetTermsWindow, std::string(name)};
}

// Each of these windows closes with Esc, as a dialog does, through a key
// without a face of this name.
inline constexpr std::string_view kEscapeKey = "关闭窗口键";

namespace save_quote_window {

inline constexpr std::string_view kNumberLabel = "报价单编号标签";
inline constexpr std::string_view kNameBox = "客户名称框";
inline constexpr std::string_view kPhoneBox = "客户电话框";
inline constexpr std::string_view kNoteBox = "报价备注框";
inline constexpr std::string_view kSaveButton = "保存报价按钮";
inline constexpr std::string_view kCancelButton = "取消保存按钮";
// The number label of a quote never saved.
inline constexpr std::string_view kNewQuoteText = "新报价单（保存后给编号）";

}  // namespace save_quote_window

namespace quote_history_window {

inline constexpr std::string_view kSearchBox = "报价查找框";
// Columns: number (with its revision), saved at, customer, retail total, status.
inline constexpr std::string_view kList = "报价记录列表框";
inline constexpr std::string_view kOpenButton = "打开报价按钮";
inline constexpr std::string_view kDeleteButton = "删除报价按钮";
inline constexpr std::string_view kExportButton = "导出报价按钮";
inline constexpr std::string_view kImportButton = "导入报价按钮";
inline constexpr std::string_view kCloseButton = "关闭记录按钮";
inline constexpr std::string_view kFileDialog = "报价文件对话框";
// The history lists at most this many of the newest matching quotes.
inline constexpr std::size_t kListedQuotes = 200;

}  // namespace quote_history_window

namespace repricing_window {

inline constexpr std::string_view kHeadingLabel = "重新定价说明";
// Columns: part, model, channel price (old → new), warranty (old → new).
inline constexpr std::string_view kList = "重新定价列表框";
inline constexpr std::string_view kProfitLabel = "利润变化标签";
inline constexpr std::string_view kAcceptButton = "采用新价按钮";
inline constexpr std::string_view kAcceptWithRetailButton = "采用并调零售价按钮";
inline constexpr std::string_view kRejectButton = "不采用按钮";

}  // namespace repricing_window

namespace sheet_terms_window {

// Items: 不含税, then 含税 at each rate of the settings.
inline constexpr std::string_view kTaxList = "含税列表框";
// Items: the roundings, in the order of SheetRounding.
inline constexpr std::string_view kRoundingList = "抹零列表框";
inline constexpr std::string_view kPreviewLabel = "报价单金额预览";
inline constexpr std::string_view kOkButton = "报价单选项确定按钮";
inline constexpr std::string_view kCancelButton = "报价单选项取消按钮";

}  // namespace sheet_terms_window

WindowDef BuildSaveQuoteWindowLayout();
WindowDef BuildQuoteHistoryWindowLayout();
WindowDef BuildRepricingWindowLayout();
// The customer's sheet's terms: tax and the rounding of the amount due.
WindowDef BuildSheetTermsWindowLayout();

}  // namespace quotexa
