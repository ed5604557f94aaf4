/*
 * Builds the definitions of four modal windows as plain data: saving a quote, the quote history,
 * repricing, and the sheet terms. Each builder starts from Window, which gives the window a
 * Created event and puts the Esc key first among its controls. It then appends labels, edit boxes,
 * list views and buttons from small helpers, each placed at a fixed rectangle. The builders share
 * no state, and each call returns a fresh definition.
 */
#include "ui/quote_windows_layout.h"

#include <string>
#include <utility>
#include <vector>

namespace quotexa {

namespace {

// Fields not set here keep the ControlDef defaults; text defaults to empty.
ControlDef Place(ControlKind kind, std::string_view name, Rect rect, std::string_view text = {}) {
    ControlDef control;
    control.kind = kind;
    control.name = std::string(name);
    control.rect = rect;
    control.text = std::string(text);
    return control;
}

ControlDef Button(std::string_view name, Rect rect, std::string_view text) {
    ControlDef button = Place(ControlKind::Button, name, rect, text);
    // This assignment replaces the event list, so a caller that needs other events sets them after
    // this call.
    button.events = {EventKind::Clicked};
    return button;
}

ControlDef Box(std::string_view name, Rect rect) {
    ControlDef box = Place(ControlKind::EditBox, name, rect);
    box.border = true;
    box.tabStop = true;
    return box;
}

ControlDef List(std::string_view name, Rect rect, std::vector<ListColumn> columns) {
    ControlDef list = Place(ControlKind::ListView, name, rect);
    list.columns = std::move(columns);
    // 14 is larger than kWindowFontHeight (12), the height used by controls without one of their
    // own.
    list.fontHeight = 14;
    return list;
}

WindowDef Window(WindowId id, std::string_view caption, Rect rect) {
    WindowDef window;
    window.id = id;
    window.caption = std::string(caption);
    window.rect = rect;
    window.events = {EventKind::Created};
    // The key has an empty rectangle and is given only a shortcut and a Clicked event, so pressing
    // Esc arrives as a click on kEscapeKey.
    ControlDef escape = Place(ControlKind::Key, kEscapeKey, {});
    escape.shortcuts = {"Esc"};
    escape.events = {EventKind::Clicked};
    window.controls.push_back(std::move(escape));
    return window;
}

}  // namespace

WindowDef BuildSaveQuoteWindowLayout() {
    using namespace save_quote_window;
    WindowDef window = Window(WindowId::SaveQuoteWindow, "保存报价单", {220, 180, 368, 236});
    auto& controls = window.controls;
    controls.push_back(Place(ControlKind::Label, kNumberLabel, {12, 12, 340, 20}, kNewQuoteText));
    controls.push_back(Place(ControlKind::Label, "客户名称标签", {12, 44, 76, 20}, "客户名称："));
    controls.push_back(Box(kNameBox, {92, 42, 260, 22}));
    controls.push_back(Place(ControlKind::Label, "客户电话标签", {12, 76, 76, 20}, "电话："));
    controls.push_back(Box(kPhoneBox, {92, 74, 260, 22}));
    controls.push_back(Place(ControlKind::Label, "报价备注标签", {12, 108, 76, 20}, "备注："));
    // The note box is taller than the single-line boxes, so it can show several lines.
    ControlDef note = Box(kNoteBox, {92, 106, 260, 52});
    note.multiLine = true;
    controls.push_back(std::move(note));
    ControlDef save = Button(kSaveButton, {172, 168, 86, 28}, "保存");
    save.shortcuts = {"Ctrl+S"};
    controls.push_back(std::move(save));
    controls.push_back(Button(kCancelButton, {266, 168, 86, 28}, "取消"));
    return window;
}

WindowDef BuildQuoteHistoryWindowLayout() {
    using namespace quote_history_window;
    WindowDef window = Window(WindowId::QuoteHistoryWindow, "报价记录", {120, 90, 648, 446});
    auto& controls = window.controls;
    controls.push_back(Place(ControlKind::Label, "报价查找标签", {10, 13, 300, 20},
                             "查找（编号、客户、电话尾号或型号）："));
    // Box gives no events, so TextChanged is added to let the history be searched as the user
    // types.
    ControlDef search = Box(kSearchBox, {310, 10, 320, 22});
    search.events = {EventKind::TextChanged};
    controls.push_back(std::move(search));
    controls.push_back(
        List(kList, {10, 40, 620, 320},
             {{"编号", 200}, {"保存时间", 130}, {"客户", 130}, {"零售合计", 90}, {"状态", 60}}));
    controls.push_back(Button(kOpenButton, {10, 372, 90, 28}, "打开"));
    controls.push_back(Button(kDeleteButton, {108, 372, 90, 28}, "删除"));
    controls.push_back(Button(kExportButton, {206, 372, 90, 28}, "导出…"));
    controls.push_back(Button(kImportButton, {304, 372, 90, 28}, "导入…"));
    controls.push_back(Button(kCloseButton, {540, 372, 90, 28}, "关闭"));
    // The file dialog has no rectangle and stays hidden; there is only this one, for both the
    // export and the import buttons.
    ControlDef dialog = Place(ControlKind::FileDialog, kFileDialog, {});
    dialog.visible = false;
    controls.push_back(std::move(dialog));
    return window;
}

WindowDef BuildRepricingWindowLayout() {
    using namespace repricing_window;
    WindowDef window = Window(WindowId::RepricingWindow, "按今日目录重新定价", {120, 90, 648, 426});
    auto& controls = window.controls;
    // The heading and the profit label below have no text at build time.
    controls.push_back(Place(ControlKind::Label, kHeadingLabel, {10, 10, 620, 20}));
    // The widths sum to 616, inside the list's 620.
    controls.push_back(List(kList, {10, 36, 620, 282},
                            {{"配件", 70}, {"型号", 250}, {"渠道价", 150}, {"保修", 146}}));
    controls.push_back(Place(ControlKind::Label, kProfitLabel, {10, 326, 620, 20}));
    controls.push_back(Button(kAcceptButton, {10, 352, 110, 28}, "采用"));
    controls.push_back(
        Button(kAcceptWithRetailButton, {128, 352, 200, 28}, "采用，零售价随渠道价调整"));
    controls.push_back(Button(kRejectButton, {540, 352, 90, 28}, "不采用"));
    return window;
}

WindowDef BuildSheetTermsWindowLayout() {
    using namespace sheet_terms_window;
    WindowDef window = Window(WindowId::SheetTermsWindow, "报价单选项", {220, 160, 428, 316});
    auto& controls = window.controls;
    controls.push_back(Place(ControlKind::Label, "含税标签", {10, 10, 190, 20}, "税"));
    ControlDef tax = List(kTaxList, {10, 34, 190, 150}, {{"税", 170}});
    // Each list reports changes of its current item; the preview label starts empty.
    tax.events = {EventKind::CurrentItemChanged};
    controls.push_back(std::move(tax));
    controls.push_back(Place(ControlKind::Label, "抹零标签", {210, 10, 200, 20}, "应付金额"));
    ControlDef rounding = List(kRoundingList, {210, 34, 200, 150}, {{"抹零", 180}});
    rounding.events = {EventKind::CurrentItemChanged};
    controls.push_back(std::move(rounding));
    controls.push_back(Place(ControlKind::Label, kPreviewLabel, {10, 192, 400, 46}));
    controls.push_back(Button(kOkButton, {230, 248, 86, 28}, "确定"));
    controls.push_back(Button(kCancelButton, {324, 248, 86, 28}, "取消"));
    return window;
}

}  // namespace quotexa
