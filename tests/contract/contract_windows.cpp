/*
 * Builds the two window definitions the contract opens and answers lookups into them. MainWindow
 * and InfoWindow assemble ControlDef values through Control, which copies a reference's name into
 * a fresh definition, and OnPage, which moves a definition onto a tab page. ContractWindows
 * returns new copies of both windows on each call, while DefinitionOf searches one copy built on
 * its first use. PngBytes hands out a fixed image as a byte string.
 */
#include "contract/contract_windows.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace quotexa::contract {

namespace {

// Fields not set here keep their ControlDef defaults; each caller sets the rest on the returned
// copy.
ControlDef Control(ControlKind kind, const ControlRef& ref, Rect rect, std::string text = {},
                   std::vector<EventKind> events = {}) {
    ControlDef def;
    def.kind = kind;
    def.name = ref.name;
    def.rect = rect;
    def.text = std::move(text);
    def.events = std::move(events);
    return def;
}

// Takes the definition by value and hands it back with the page set, so it can wrap a Control call
// inline.
ControlDef OnPage(int page, ControlDef def) {
    def.page = page;
    return def;
}

WindowDef MainWindow() {
    WindowDef window;
    window.id = WindowId::MainWindow;
    window.caption = "主窗口";
    window.rect = {0, 0, 668, 530};  // outer size: a client area of 660 x 500
    window.events = {EventKind::Created};
    auto& controls = window.controls;

    // Pages are listed in index order 0 to 3. Entry 1 has its last flag off and entry 2 its first,
    // which matches kDisabledPage and kHiddenPage. Entries 0 and 3 are on show.
    ControlDef tabs = Control(ControlKind::TabControl, kTabs, {5, 5, 330, 240});
    tabs.pages = {{"平台选择", true, true},
                  {"主板", true, false},
                  {"系统信息", false, true},
                  {"内存", true, true}};
    controls.push_back(std::move(tabs));

    // Page controls sit below the strip of page titles.
    ControlDef list = OnPage(0, Control(ControlKind::ListView, kList, {4, 27, 320, 200}, {},
                                        {EventKind::CurrentItemChanged}));
    // The third column has zero width, so it holds text that is not seen; kListColumns counts it.
    list.columns = {{"价 格", 80}, {"型    号", 200}, {"图片", 0}};
    controls.push_back(std::move(list));
    // The three page controls share the spot at {10, 40}. No two of pages 1, 2 and 3 show
    // together, so a click on one never lands on another.
    controls.push_back(
        OnPage(kDisabledPage, Control(ControlKind::Button, kBoardButton, {10, 40, 100, 25}, "主板",
                                      {EventKind::Clicked})));
    controls.push_back(
        OnPage(kHiddenPage, Control(ControlKind::EditBox, kPortBox, {10, 40, 100, 22}, "3306",
                                    {EventKind::TextChanged})));
    controls.push_back(
        OnPage(kOtherPage, Control(ControlKind::Button, kMemoryButton, {10, 40, 100, 25}, "内存",
                                   {EventKind::Clicked})));

    // It carries its item in the definition and lists no event, so picking that item reports
    // nothing.
    ControlDef fixed = Control(ControlKind::ListView, kFixedList, {345, 5, 150, 80});
    fixed.columns = {{"品牌选择", 120}};
    fixed.items = {"已自动匹配"};
    controls.push_back(std::move(fixed));
    ControlDef plain = Control(ControlKind::ListView, kPlainList, {505, 5, 150, 80});
    plain.columns = {{"品牌", 120}};
    controls.push_back(std::move(plain));

    ControlDef quantity = Control(ControlKind::EditBox, kQuantityBox, {345, 95, 80, 22}, "1",
                                  {EventKind::TextChanged});
    quantity.border = true;
    quantity.tabStop = true;
    controls.push_back(std::move(quantity));
    // It has the same kind and event as the quantity box and differs from it only in the read-only
    // flag and the missing border.
    ControlDef readOnly = Control(ControlKind::EditBox, kReadOnlyBox, {435, 95, 80, 22}, "只读",
                                  {EventKind::TextChanged});
    readOnly.readOnly = true;
    controls.push_back(std::move(readOnly));
    // The starting text holds a CRLF line break, which the multi-line flag lets the box show.
    ControlDef notes = Control(ControlKind::EditBox, kNotesBox, {525, 95, 130, 60},
                               "第一行\r\n第二行", {EventKind::TextChanged});
    notes.multiLine = true;
    notes.border = true;
    controls.push_back(std::move(notes));

    controls.push_back(Control(ControlKind::Button, kCopyButton, {345, 165, 100, 28}, "复制渠道价",
                               {EventKind::Clicked}));
    // It is disabled in its definition rather than at run time, so IsDisabled can report it even
    // while the window is closed.
    ControlDef locked = Control(ControlKind::Button, kLockedButton, {455, 165, 100, 28},
                                "保存渠道价", {EventKind::Clicked});
    locked.disabled = true;
    controls.push_back(std::move(locked));

    controls.push_back(Control(ControlKind::Label, kModelLabel, {5, 255, 160, 120}, "型号",
                               {EventKind::DoubleClicked}));
    controls.push_back(Control(ControlKind::TransparentLabel, kPictureLabel, {175, 255, 160, 120}));
    controls.push_back(Control(ControlKind::BrowserBox, kBrowser, {345, 205, 310, 170}));

    // It spans the whole 660-pixel client width along the bottom 20 pixels of the 500-pixel-high
    // client area.
    ControlDef status = Control(ControlKind::StatusBar, kStatusBar, {0, 480, 660, 20}, "就绪");
    status.dockedAtBottom = true;
    controls.push_back(std::move(status));

    // A dialog has no face: it is hidden and has an empty rect, so OnShow-style layout checks skip
    // it.
    ControlDef dialog = Control(ControlKind::FileDialog, kDialog, {});
    dialog.visible = false;
    controls.push_back(std::move(dialog));
    // A key has an empty rect and no widget to click. It is reached only through its first
    // shortcut, which QtBackend::Click presses on the window.
    ControlDef key = Control(ControlKind::Key, kSaveKey, {}, "", {EventKind::Clicked});
    key.shortcuts = {"Ctrl+S"};
    controls.push_back(std::move(key));
    return window;
}

WindowDef InfoWindow() {
    WindowDef window;
    window.id = WindowId::InfoWindow;
    window.caption = "信息窗口";
    window.rect = {100, 100, 588, 430};
    window.events = {EventKind::Created};
    auto& controls = window.controls;
    controls.push_back(
        Control(ControlKind::Button, kBackButton, {0, 0, 100, 30}, "返 回", {EventKind::Clicked}));
    controls.push_back(Control(ControlKind::Button, kNoticesButton, {100, 0, 100, 30},
                               "最 新 通 知", {EventKind::Clicked}));
    controls.push_back(
        Control(ControlKind::BrowserBox, kInfoBrowser, {5, 35, 570, 330}, kInfoStartAddress));
    ControlDef status = Control(ControlKind::StatusBar, kInfoStatusBar, {8, 8, 500, 20}, "欢迎");
    status.dockedAtBottom = true;
    controls.push_back(std::move(status));
    return window;
}

}  // namespace

std::vector<WindowDef> ContractWindows() {
    return {MainWindow(), InfoWindow()};
}

// Builds the windows once, on the first call, and returns references into that static copy, which
// stay valid for the rest of the program. A name not found in the given window throws
// std::out_of_range.
const ControlDef& DefinitionOf(const ControlRef& control) {
    static const std::vector<WindowDef> windows = ContractWindows();
    for (const WindowDef& window : windows) {
        if (window.id != control.window) continue;
        if (const ControlDef* def = window.Find(control.name)) return *def;
    }
    throw std::out_of_range("no such control in the contract's windows: " + control.name);
}

// Copies the fixed bytes into a std::string built from the iterator range, so zero bytes are kept
// as they are.
std::string PngBytes() {
    static constexpr std::array<unsigned char, 73> kBytes = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd,
        0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
        0xcf, 0xc0, 0x00, 0x44, 0x0c, 0x10, 0x0a, 0x00, 0x1f, 0xee, 0x03, 0xfd, 0x8b, 0x5f, 0x14,
        0xd4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return {kBytes.begin(), kBytes.end()};
}

}  // namespace quotexa::contract
