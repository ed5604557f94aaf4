// The two windows the window-system contract runs on: one control of every
// kind the layouts use, each in the states that matter to the contract
// (disabled, read-only, on a disabled, hidden or other tab page, fixed
// items, a zero-width column). Controls on show at the same time are placed
// apart, so that a click meant for one lands on no other.
#pragma once

#include <string>
#include <vector>

#include "model/control_model.h"

namespace quotexa::contract {

// ---- the main window (opened non-modal for every test) ----
inline const ControlRef kMainWindow = WindowRef(WindowId::MainWindow);
inline const ControlRef kTabs = MainControl("选择夹");
// Pages: 0 and 3 on show, 1 disabled, 2 hidden.
inline constexpr int kPageCount = 4;
inline constexpr int kDisabledPage = 1;
inline constexpr int kHiddenPage = 2;
inline constexpr int kOtherPage = 3;
// On page 0; columns: price, model, and a zero-width one that holds text.
inline const ControlRef kList = MainControl("产品列表");
inline constexpr int kListColumns = 3;
inline const ControlRef kBoardButton = MainControl("主板按钮");   // on the disabled page
inline const ControlRef kPortBox = MainControl("端口框");         // on the hidden page
inline const ControlRef kMemoryButton = MainControl("内存按钮");  // on the other page
inline const ControlRef kFixedList = MainControl("固定列表");     // one fixed item, no event
inline const ControlRef kPlainList = MainControl("无事件列表");   // no event
inline const ControlRef kQuantityBox = MainControl("数量框");
inline const ControlRef kReadOnlyBox = MainControl("只读框");
inline const ControlRef kNotesBox = MainControl("备注框");  // multi-line
inline const ControlRef kCopyButton = MainControl("复制渠道价");
inline const ControlRef kLockedButton = MainControl("保存渠道价");  // disabled in its definition
inline const ControlRef kModelLabel = MainControl("主板型号");      // reports double clicks
inline const ControlRef kPictureLabel = MainControl("透明标签");    // a transparent label
inline const ControlRef kBrowser = MainControl("浏览框");           // no start address
inline const ControlRef kStatusBar = MainControl("状态条");
inline const ControlRef kDialog = MainControl("通用对话框1");
inline const ControlRef kSaveKey = MainControl("存报价键");  // Ctrl+S, no face

// ---- the info window (opened by the tests that need it) ----
inline const ControlRef kInfoWindow = WindowRef(WindowId::InfoWindow);
inline const ControlRef kBackButton = InfoControl("返回");
inline const ControlRef kNoticesButton = InfoControl("最新通知");
inline const ControlRef kInfoBrowser = InfoControl("信息浏览框");
inline const ControlRef kInfoStatusBar = InfoControl("状态条");
// Nothing listens on port 9 of loopback: the page fails at once.
inline constexpr const char* kInfoStartAddress = "http://127.0.0.1:9/zov_tz.htm";

std::vector<WindowDef> ContractWindows();

// The definition of one of the contract's controls.
const ControlDef& DefinitionOf(const ControlRef& control);

// A complete 2 x 2 PNG image, for the picture labels.
std::string PngBytes();

}  // namespace quotexa::contract
