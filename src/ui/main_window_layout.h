// The layout of MainWindow as data: the catalogue tab control with the
// platform page, a page per category and the hidden settings page, the quote
// grid with a row per category, the totals, the export buttons, the browser
// boxes and the status bar. Everything per category follows from the category
// table, and what lies under the grid is placed from the grid's end. The
// per-category controls are named in CategoryTable; the names below are the
// other controls the program's routines address.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/category_table.h"
#include "model/control_model.h"
#include "model/vendor.h"

namespace quotexa {

namespace main_window {

// The catalogue tab control and its page indices.
inline constexpr std::string_view kTabControl = "光驱选择夹";
inline constexpr int kPlatformPage = 0;
// After the platform page and one page per category.
inline constexpr int kSettingsPage = static_cast<int>(kCategoryCount) + 1;
inline constexpr int kPageCount = kSettingsPage + 1;

// Platform page.
inline constexpr std::string_view kPlatformList = "平台列表框";
inline constexpr std::string_view kPlatformDescriptionBox = "平台说明框";
inline constexpr std::string_view kPlatformPageBrowser = "超文本浏览框1";
inline constexpr std::string_view kNoticesButton = "最新通知";
inline constexpr std::string_view kOffersButton = "优惠信息";
inline constexpr std::string_view kAboutUsButton = "关于我们";
// Platform-list columns: the platform's name (shown) and its description (hidden).
inline constexpr int kPlatformNameColumn =
    ColumnIndex(kPlatformListColumns, ColumnUse::PlatformName);
inline constexpr int kPlatformDescriptionColumn =
    ColumnIndex(kPlatformListColumns, ColumnUse::PlatformDescription);

// The CPU page's stand-in for a brand list: the CPU brand follows from the platform.
inline constexpr std::string_view kCpuAutoMatchList = "超级列表框1";

// Totals under the quote grid.
inline constexpr std::string_view kChannelTotalBox = "合计";
inline constexpr std::string_view kRetailTotalBox = "合计1";
inline constexpr std::string_view kProfitBox = "利润";
inline constexpr std::string_view kChannelCapitalsLabel = "金额大写";
inline constexpr std::string_view kRetailCapitalsLabel = "金额大写1";

// Export buttons and the save-file dialog they use.
inline constexpr std::string_view kCopyChannelButton = "复制渠道价";
inline constexpr std::string_view kCopyRetailButton = "复制零售价";
inline constexpr std::string_view kSaveChannelButton = "保存渠道价";
inline constexpr std::string_view kSaveRetailButton = "保存零售价";
inline constexpr std::string_view kSaveFileDialog = "通用对话框1";

// The customer's quote sheet: print it, save it as PDF, copy it as a picture.
// They sit in the strip under the grid, right of the clearing hint, which the
// layout leaves empty.
inline constexpr std::string_view kPrintSheetButton = "打印报价单";
inline constexpr std::string_view kSaveSheetButton = "报价单存PDF";
inline constexpr std::string_view kCopySheetButton = "报价单复制为图片";

// The build check's verdict, in the strip under the grid right of the sheet
// buttons, which the layout leaves empty: a coloured mark and a key whose
// caption is the verdict and which shows the findings (Ctrl+J). The four
// marks share one place and one is shown at a time; they are in the order of
// the verdict's levels: passed, caveats, problems, not checked.
inline constexpr std::string_view kBuildCheckButton = "装机检查";
inline constexpr std::array<std::string_view, 4> kBuildCheckMarks = {
    "装机检查通过标记", "装机检查注意标记", "装机检查问题标记", "装机检查未检查标记"};
inline constexpr std::string_view kBuildCheckCaption = "装机检查：";
inline constexpr std::string_view kBuildCheckNotChecked = "未检查";

// Keys without a face for saved quotes, in every page of the main window:
// save the quote, the history of saved quotes, and re-price the quote
// against today's catalogue.
inline constexpr std::string_view kSaveQuoteKey = "保存报价键";
inline constexpr std::string_view kQuoteHistoryKey = "报价记录键";
inline constexpr std::string_view kRepriceKey = "重新定价键";
// The customer's sheet's terms: tax and the rounding of the amount due.
inline constexpr std::string_view kSheetTermsKey = "报价单选项键";

// Model search on every category page: a small button in the gap between the
// product list and the picture (Ctrl+F and F3 click it), and a search box
// that opens over the product list's header row. Their names follow the
// page's title: 显卡型号查找 and 显卡型号查找框.
std::string ModelSearchButton(ComponentCategory category);
std::string ModelSearchBox(ComponentCategory category);
std::string ModelSearchButton(const CategoryInfo& info);
std::string ModelSearchBox(const CategoryInfo& info);
std::optional<ComponentCategory> CategoryOfModelSearchButton(std::string_view name);
std::optional<ComponentCategory> CategoryOfModelSearchBox(std::string_view name);

// The browser box beside the quote grid, and the status bar.
inline constexpr std::string_view kQuoteSideBrowser = "超文本浏览框2";
inline constexpr std::string_view kStatusBar = "状态条";
inline constexpr int kStatusPart = 0;

// Settings page (hidden): every setting is the text of one of these boxes,
// read afresh at each use.
inline constexpr std::string_view kStatusTextBox = "状态条信息框";
inline constexpr std::string_view kServerAddressBox = "服务器地址框";
inline constexpr std::string_view kServerAccountBox = "服务器帐号框";
inline constexpr std::string_view kServerPasswordBox = "服务器密码框";
inline constexpr std::string_view kServerPortBox = "服务器端口框";
inline constexpr std::string_view kProgramTitleBox = "软件标题框";

// Paths, on the vendor's web server, of the two browser boxes' start pages.
inline constexpr std::string_view kPlatformPageStartPath = "/zov_001.htm";
inline constexpr std::string_view kQuoteSideStartPath = "/zov_zov.htm";

}  // namespace main_window

// MainWindow with every control in its initial state; the vendor supplies the
// start-page host and the settings page's host names and phone numbers.
WindowDef BuildMainWindowLayout(const Vendor& vendor);

// The same for another table of categories, in grid order (their page
// indices 1 to N): what a window made for more or fewer categories looks like.
WindowDef BuildMainWindowLayout(const Vendor& vendor, std::span<const CategoryInfo> categories);

}  // namespace quotexa
