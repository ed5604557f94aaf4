/*
 * Keeps the counter's quotes: saving the grid as a quote, listing, opening, deleting, exporting
 * and importing saved quotes, and checking a quote's channel prices and warranties against today's
 * catalogue. All store work goes through WithStore, which opens the store lazily on a worker under
 * storeMutex and lands the result back on the window thread. program.quotes holds the shared
 * state: current is the window's quote identity without rows, saved is the last stored or opened
 * quote, pickedBrands holds a brand per grid row, and historyLines mirrors the history list. The
 * grid's controls are the quote's contents; QuoteFromWindow reads them and RestoreRows writes
 * them.
 */
#include "logic/saved_quotes.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "config/settings_files.h"
#include "db/database_commands.h"
#include "logic/build_check_view.h"
#include "logic/catalogue_connection.h"
#include "logic/export_commands.h"
#include "logic/list_filling.h"
#include "logic/platform_selection.h"
#include "logic/program.h"
#include "logic/quote_sheet.h"
#include "logic/recalculation.h"
#include "model/window_system.h"
#include "platform/output_file.h"
#include "platform/save_file_whole.h"
#include "quote/conversions.h"
#include "quotes/open_quote_store.h"
#include "quotes/quote_file.h"
#include "ui/main_window_layout.h"
#include "ui/quote_windows_layout.h"

namespace quotexa {

namespace {

namespace save = save_quote_window;
namespace history = quote_history_window;
namespace reprice = repricing_window;

constexpr std::string_view kSaveTitle = "保存报价单";
constexpr std::string_view kHistoryTitle = "报价记录";
constexpr std::string_view kRepriceTitle = "重新定价";

std::string MainText(WindowSystem& windows, std::string_view control) {
    return windows.GetText(MainControl(control));
}

// The store the settings name, opened by the first call (on a worker, under
// the store's lock).
QuoteStore& Store(QuoteKeeping& quotes) {
    // The store is opened once; on later calls quotes.store is set and no new notice is made. The
    // caller holds storeMutex, so two workers do not both open it.
    if (!quotes.store) {
        OpenedQuoteStore opened = OpenQuoteStore(*quotes.settings);
        quotes.store = std::move(opened.store);
        quotes.storeNotice = std::move(opened.notice.message);
    }
    return *quotes.store;
}

// Runs `call` with the store on a worker and lands its result with `land`
// on the window thread, after the store's one-time notice if there is one.
// Nothing starts when the store's setting cannot be read: that is said.
template <typename Call, typename Land>
void WithStore(Program& program, Call call, Land land) {
    QuoteKeeping& quotes = program.quotes;
    // Without readable store settings nothing is started, and settingsMessage, filled by
    // ReadQuoteStoreSettings, is shown instead.
    if (!quotes.settings) {
        program.windows.ShowMessageBox(quotes.settingsMessage, kHistoryTitle);
        return;
    }
    program.windows.StartThread(
        [&program, call = std::move(call), land = std::move(land)]() mutable {
            ExpectWorkerThread(program.windows);
            std::string notice;
            auto result = [&] {
                // The lock covers both opening the store and the call itself, so store operations
                // from overlapping workers run one at a time.
                std::lock_guard<std::mutex> lock(program.quotes.storeMutex);
                QuoteStore& store = Store(program.quotes);
                // std::exchange takes the notice and empties it, so only the first landing after
                // the store opens shows it.
                notice = std::exchange(program.quotes.storeNotice, {});
                return call(store);
            }();
            // The notice is shown before land runs, so it comes ahead of whatever message the
            // landing shows.
            program.windows.RunOnWindowThread([&] {
                if (!notice.empty()) program.windows.ShowMessageBox(notice, kHistoryTitle);
                land(std::move(result));
            });
        });
}

std::string_view StatusText(QuoteStatus status) {
    // Any status other than Issued shows as a draft.
    return status == QuoteStatus::Issued ? "已出单" : "草稿";
}

// The identity and the counter's texts of a quote, without its rows: what
// the window keeps of the quote beside the grid.
SavedQuote IdentityOf(const SavedQuote& quote) {
    SavedQuote identity = quote;
    // Rows, totals and capitals live in the grid's controls, and QuoteFromWindow refills them from
    // there.
    identity.rows.clear();
    identity.channelTotal.clear();
    identity.retailTotal.clear();
    identity.channelCapitals.clear();
    identity.retailCapitals.clear();
    return identity;
}

// The history line the user chose, or nothing (then says so).
std::optional<QuoteSummary> ChosenLine(Program& program) {
    const int item = program.windows.GetCurrentItem(QuoteHistoryControl(history::kList));
    const std::vector<QuoteSummary>& lines = program.quotes.historyLines;
    // A current item of -1 (no selection) or an index beyond historyLines gives the message and no
    // line.
    if (item < 0 || item >= static_cast<int>(lines.size())) {
        program.windows.ShowMessageBox("请先在列表中选一张报价单。", kHistoryTitle);
        return std::nullopt;
    }
    return lines[static_cast<std::size_t>(item)];
}

void ShowStoreError(Program& program, const StoreError& error, std::string_view title) {
    program.windows.ShowMessageBox(error.message, title);
}

void FillHistoryList(Program& program, std::vector<QuoteSummary> lines) {
    ListRows rows;
    rows.reserve(lines.size());
    for (const QuoteSummary& line : lines) {
        // Each list row shows the number with its revision, the save time in local time (savedAt
        // counts seconds on the system clock), the customer, the retail total and the status.
        rows.push_back(
            {DisplayNumber(line.number, line.revision),
             LocalTime(std::chrono::system_clock::time_point(std::chrono::seconds(line.savedAt)),
                       "%Y-%m-%d %H:%M"),
             line.customerName, line.retailTotal, std::string(StatusText(line.status))});
    }
    program.windows.SetListRows(QuoteHistoryControl(history::kList), std::move(rows), true);
    // historyLines is replaced together with the list, so list item i and historyLines[i] refer to
    // the same quote, which ChosenLine relies on.
    program.quotes.historyLines = std::move(lines);
}

// The rows of the quote, each in its category's place of the grid; the
// pictures, notices and the build check's flags of the former picks go.
void RestoreRows(Program& program, const SavedQuote& quote) {
    WindowSystem& windows = program.windows;
    for (const ComponentCategory category : kAllCategories) {
        const CategoryInfo& info = Info(category);
        const SavedQuoteRow* row = nullptr;
        for (const SavedQuoteRow& candidate : quote.rows) {
            // Rows are matched by the category's sort code; the first match wins, and a category
            // with no row is emptied.
            if (candidate.category == info.sortCode) {
                row = &candidate;
                break;
            }
        }
        windows.SetText(MainControl(info.modelLabel), row ? row->model : "");
        windows.SetText(MainControl(info.channelPriceLabel), row ? row->channelPrice : "");
        windows.SetText(MainControl(info.warrantyLabel), row ? row->warranty : "");
        windows.SetText(MainControl(info.retailPriceBox), row ? row->retailPrice : "");
        // The quantity is overwritten only when the quote has that row; for an absent row the
        // quantity box keeps its text.
        if (row != nullptr) windows.SetText(MainControl(info.quantityBox), row->quantity);
        if (!info.noticeLabel.empty()) windows.SetText(MainControl(info.noticeLabel), "");
        windows.SetPicture(MainControl(info.pictureLabel), "");
        program.quotes.pickedBrands[RowIndex(category)] = row ? row->brand : "";
        // Empty flags are remembered for every category, so UpdateBuildCheck below does not use
        // the former picks' flags.
        RememberPickedFlags(program, category, "", "");
    }
    // Recalculation comes after all rows are written, so the totals and capitals match the
    // restored grid.
    RecalculateQuote(windows);
    UpdateBuildCheck(program);
    program.sheetTerms.terms = quote.terms;
    program.quotes.current = IdentityOf(quote);
    // current gets the identity only and saved gets the whole quote; MarkQuoteIssued compares the
    // grid against saved.
    program.quotes.saved = quote;
}

// The catalogue's products for the quote's rows; nothing when the catalogue
// could not be asked (which is not the same as every model withdrawn).
std::optional<std::vector<CatalogueProduct>> LookUpInCatalogue(const SavedQuote& quote,
                                                               const ConnectionSettings& settings) {
    DbConnection connection = OpenConnection(settings);
    if (!connection) return std::nullopt;
    const std::string statement = RepriceStatement(quote, connection);
    std::vector<CatalogueProduct> products;
    // An empty statement returns an empty list without querying, so CompareWithCatalogue receives
    // no products.
    if (statement.empty()) return products;
    if (!ExecuteStatement(connection, statement)) return std::nullopt;
    DbResult result = StoreResult(connection);
    if (!result) return std::nullopt;
    MoveFirst(result);
    for (std::vector<std::string>& cells : ReadRemainingRows(result, kRepriceColumns)) {
        // Each result row's first five cells, in kRepriceColumns' order, become one
        // CatalogueProduct.
        products.push_back({std::move(cells[0]), std::move(cells[1]), std::move(cells[2]),
                            std::move(cells[3]), std::move(cells[4])});
    }
    FreeResult(result);
    CloseConnection(connection);
    return products;
}

}  // namespace

void OnRepricingWindowCreated(Program& program) {
    WindowSystem& windows = program.windows;
    const SavedQuote& quote = program.quotes.repricedQuote;
    const Repricing& repricing = program.quotes.repricing;
    // A quote not yet saved has no number and is headed by a generic phrase instead.
    const std::string number =
        quote.number.empty() ? "本报价单" : DisplayNumber(quote.number, quote.revision);
    windows.SetText(RepricingControl(reprice::kHeadingLabel),
                    number + " 与今日目录相比（采用前，报价单不变）：");
    ListRows rows;
    for (const RepricedRow& moved : repricing.rows) {
        // Only changed rows are listed; a withdrawn row shows the withdrawn text in place of the
        // price and an empty warranty.
        if (!moved.changed) continue;
        // moved.row indexes repricedQuote.rows, the quote that CompareWithCatalogue was given.
        const SavedQuoteRow& row = quote.rows[moved.row];
        const std::optional<ComponentCategory> category = CategoryOfSortCode(row.category);
        // A sort code with no known category is shown as the code itself.
        const std::string part = category ? std::string(Info(*category).pageTitle) : row.category;
        if (moved.withdrawn) {
            rows.push_back({part, row.model, std::string(kWithdrawnText), ""});
            continue;
        }
        const auto change = [](const std::string& was, const std::string& now) {
            // An unchanged value shows once, and a changed one as old → new, for example 1200 →
            // 1150.
            return was == now ? now : was + " → " + now;
        };
        rows.push_back({part, row.model, change(moved.oldChannelPrice, moved.newChannelPrice),
                        change(moved.oldWarranty, moved.newWarranty)});
    }
    windows.SetListRows(RepricingControl(reprice::kList), std::move(rows), true);
    // profitChange is a text: a plus sign is added only when it is non-empty, does not start with
    // a minus and is not exactly 0. Example: 50 shows as +50, -30 stays -30, and 0 stays 0.
    const bool gains = !repricing.profitChange.empty() && repricing.profitChange[0] != '-' &&
                       repricing.profitChange != "0";
    windows.SetText(
        RepricingControl(reprice::kProfitLabel),
        "利润变化：" + std::string(gains ? "+" : "") + repricing.profitChange + "（零售价不变时）");
}

void ReadQuoteStoreSettings(Program& program) {
    // On failure the store settings stay unset, which WithStore and the save and history routines
    // check before they start.
    QuoteResult<QuoteStoreSettings> settings = QuoteStoreSettingsOfThisProcess(program.settings);
    if (settings.ok()) {
        program.quotes.settings = std::move(settings.value);
    } else {
        program.quotes.settingsMessage = settings.error.message;
    }
}

void RememberPickedBrand(Program& program, ComponentCategory category, std::string brand) {
    // Kept by row index; QuoteFromWindow copies it into each saved row and RestoreRows sets it
    // back.
    program.quotes.pickedBrands[RowIndex(category)] = std::move(brand);
}

SavedQuote QuoteFromWindow(Program& program) {
    using namespace main_window;
    WindowSystem& windows = program.windows;
    // Starting from current keeps the quote's identity, customer details and status; rows and
    // totals are then read from the controls.
    SavedQuote quote = program.quotes.current;
    const std::string platform =
        CurrentItemText(windows, MainControl(kPlatformList), kPlatformNameColumn);
    // An empty platform selection keeps the platform the quote already had.
    if (!platform.empty()) quote.platform = platform;
    quote.terms = program.sheetTerms.terms;
    quote.rows.clear();
    for (const ComponentCategory category : kAllCategories) {
        const CategoryInfo& info = Info(category);
        SavedQuoteRow row;
        row.model = MainText(windows, info.modelLabel);
        row.retailPrice = MainText(windows, info.retailPriceBox);
        // Same rule as the quote sheet: a row with neither a model nor a retail price is not
        // saved.
        if (row.model.empty() && row.retailPrice.empty()) continue;
        row.category = std::string(info.sortCode);
        row.brand = program.quotes.pickedBrands[RowIndex(category)];
        row.channelPrice = MainText(windows, info.channelPriceLabel);
        row.warranty = MainText(windows, info.warrantyLabel);
        row.quantity = MainText(windows, info.quantityBox);
        quote.rows.push_back(std::move(row));
    }
    quote.channelTotal = MainText(windows, kChannelTotalBox);
    quote.retailTotal = MainText(windows, kRetailTotalBox);
    quote.channelCapitals = MainText(windows, kChannelCapitalsLabel);
    quote.retailCapitals = MainText(windows, kRetailCapitalsLabel);
    return quote;
}

void PutQuoteOnSheet(const Program& program, QuoteSheet& sheet) {
    const SavedQuote& current = program.quotes.current;
    // An unsaved quote leaves the sheet's time-based number and no customer.
    if (current.number.empty()) return;
    sheet.number = DisplayNumber(current.number, current.revision);
    sheet.customerName = current.customerName;
    sheet.validUntil = current.validUntil;
}

void MarkQuoteIssued(Program& program) {
    const SavedQuote& current = program.quotes.current;
    // Only a saved draft can become issued; an unsaved quote or one already issued is left alone.
    if (current.number.empty() || current.status == QuoteStatus::Issued) return;
    // Changed since it was saved: the sheet that left is not the saved one,
    // which stays a draft until it is saved again.
    if (!SameContents(QuoteFromWindow(program), program.quotes.saved)) return;
    // number and revision are copied because the call runs later on a worker, when current may
    // have changed.
    const std::string number = current.number;
    const int revision = current.revision;
    WithStore(
        program,
        [number, revision](QuoteStore& store) { return store.MarkIssued(number, revision); },
        [&program](QuoteResult<SavedQuote> issued) {
            if (!issued.ok()) return ShowStoreError(program, issued.error, kSaveTitle);
            SavedQuote& held = program.quotes.current;
            // The status changes only if the window still holds the same revision, so a quote
            // opened in the meantime is not marked.
            if (held.number == issued.value.number && held.revision == issued.value.revision) {
                held.status = QuoteStatus::Issued;
                program.quotes.saved.status = QuoteStatus::Issued;
            }
        });
}

// ---- the save window ----

void OpenSaveQuoteWindow(Program& program) {
    // saving is set while a save runs on a worker and cleared when it lands, so a second save
    // cannot start before the first ends.
    if (program.quotes.saving) {
        program.windows.ShowMessageBox("上一次保存还没有完成，请稍候再保存。", kSaveTitle);
        return;
    }
    program.windows.OpenWindow(WindowId::SaveQuoteWindow, true);
}

void OnSaveQuoteWindowCreated(Program& program) {
    WindowSystem& windows = program.windows;
    const SavedQuote& current = program.quotes.current;
    // A quote with a number shows it with its revision and status; otherwise the window shows the
    // new-quote text.
    std::string number(save::kNewQuoteText);
    if (!current.number.empty()) {
        number = "编号：" + DisplayNumber(current.number, current.revision) + "（" +
                 std::string(StatusText(current.status)) + "）";
    }
    windows.SetText(SaveQuoteControl(save::kNumberLabel), number);
    windows.SetText(SaveQuoteControl(save::kNameBox), current.customerName);
    windows.SetText(SaveQuoteControl(save::kPhoneBox), current.phone);
    windows.SetText(SaveQuoteControl(save::kNoteBox), current.note);
    windows.SetFocus(SaveQuoteControl(save::kNameBox));
}

void SaveQuoteFromWindow(Program& program) {
    WindowSystem& windows = program.windows;
    // What the counter typed is the window's quote from now on, saved or not.
    SavedQuote& current = program.quotes.current;
    current.customerName = windows.GetText(SaveQuoteControl(save::kNameBox));
    current.phone = windows.GetText(SaveQuoteControl(save::kPhoneBox));
    current.note = windows.GetText(SaveQuoteControl(save::kNoteBox));
    // The quote is read after the typed fields are put into current, so the saved quote carries
    // them.
    const SavedQuote quote = QuoteFromWindow(program);
    // The window closes before the settings check, so when the setting is missing the message
    // appears with the window already gone.
    windows.CloseWindow(WindowId::SaveQuoteWindow);
    if (!program.quotes.settings) {
        windows.ShowMessageBox(program.quotes.settingsMessage, kSaveTitle);
        return;
    }
    program.quotes.saving = true;
    WithStore(
        program, [quote](QuoteStore& store) { return store.Save(quote); },
        [&program](QuoteResult<SavedQuote> saved) {
            program.quotes.saving = false;
            if (!saved.ok()) return ShowStoreError(program, saved.error, kSaveTitle);
            // The store's result may carry a new number or revision, so current and saved take it
            // from there.
            program.quotes.current = IdentityOf(saved.value);
            program.quotes.saved = saved.value;
            program.windows.ShowMessageBox(
                "报价单已保存，编号 " + DisplayNumber(saved.value.number, saved.value.revision) +
                    "。",
                kSaveTitle);
        });
}

void CloseSaveQuoteWindow(Program& program) {
    program.windows.CloseWindow(WindowId::SaveQuoteWindow);
}

// ---- the history window ----

void OpenQuoteHistory(Program& program) {
    if (!program.quotes.settings) {
        program.windows.ShowMessageBox(program.quotes.settingsMessage, kHistoryTitle);
        return;
    }
    program.windows.OpenWindow(WindowId::QuoteHistoryWindow, true);
}

void OnQuoteHistoryCreated(Program& program) {
    // historyLines is emptied first, so ChosenLine finds no line until the first search lands.
    program.quotes.historyLines.clear();
    program.windows.SetFocus(QuoteHistoryControl(history::kSearchBox));
    SearchQuoteHistory(program);
}

void SearchQuoteHistory(Program& program) {
    const std::string typed = program.windows.GetText(QuoteHistoryControl(history::kSearchBox));
    // Each search takes a ticket, and only the latest one's answer fills the list, so a slow
    // earlier search cannot overwrite a later one.
    const ListRequests::Ticket ticket = program.quotes.historyRequests.Start();
    WithStore(
        program, [typed](QuoteStore& store) { return store.Search(typed, history::kListedQuotes); },
        [&program, ticket](QuoteResult<std::vector<QuoteSummary>> found) {
            // Typed on since: a later search answers.
            if (!program.quotes.historyRequests.IsLatest(ticket)) return;
            program.quotes.historyRequests.Answered(ticket);
            if (!found.ok()) return ShowStoreError(program, found.error, kHistoryTitle);
            FillHistoryList(program, std::move(found.value));
        });
}

void OpenChosenQuote(Program& program) {
    const std::optional<QuoteSummary> line = ChosenLine(program);
    if (!line) return;
    WithStore(
        program,
        [line = *line](QuoteStore& store) { return store.Open(line.number, line.revision); },
        [&program](QuoteResult<SavedQuote> opened) {
            if (!opened.ok()) return ShowStoreError(program, opened.error, kHistoryTitle);
            // The history window closes only when the open succeeds; on an error it stays open for
            // another choice.
            program.windows.CloseWindow(WindowId::QuoteHistoryWindow);
            RestoreQuote(program, std::move(opened.value));
        });
}

void DeleteChosenQuote(Program& program) {
    const std::optional<QuoteSummary> line = ChosenLine(program);
    if (!line) return;
    const std::string shown = DisplayNumber(line->number, line->revision);
    if (!program.windows.AskToContinue("删除报价单 " + shown + "？删除后不能恢复，编号也不会再用。",
                                       kHistoryTitle)) {
        return;
    }
    WithStore(
        program,
        [line = *line](QuoteStore& store) { return store.Delete(line.number, line.revision); },
        [&program, number = line->number, revision = line->revision](StoreError error) {
            if (error) return ShowStoreError(program, error, kHistoryTitle);
            SavedQuote& current = program.quotes.current;
            // The window's quote was that revision: it is unsaved from now on.
            if (current.number == number && current.revision == revision) {
                SavedQuote unsaved;
                unsaved.customerName = current.customerName;
                unsaved.phone = current.phone;
                unsaved.note = current.note;
                current = std::move(unsaved);
                program.quotes.saved = SavedQuote{};
            }
            // The list is searched again with the current search text, which drops the deleted
            // line.
            SearchQuoteHistory(program);
        });
}

void ExportChosenQuote(Program& program) {
    const std::optional<QuoteSummary> line = ChosenLine(program);
    if (!line) return;
    const std::optional<std::string> path = program.windows.ShowSaveDialog(
        QuoteHistoryControl(history::kFileDialog),
        SaveDialogSettings{
            .title = "导出报价单",
            .filters = {{"报价单文件(*.quote.json)", "*.quote.json"}, {"所有文件(*.*)", "*.*"}},
            .defaultExtension = "quote.json",
            .initialFolder = SaveDialogInitialFolder(),
            .proposedName = DisplayNumber(line->number, line->revision)});
    if (!path) return;
    WithStore(
        program,
        [line = *line, path = *path](QuoteStore& store) {
            // The whole quote is opened from the store, because the list holds only summaries.
            QuoteResult<SavedQuote> opened = store.Open(line.number, line.revision);
            if (!opened.ok()) return opened.error;
            if (!SaveFileWhole(path, QuoteFileText(opened.value))) {
                // A failed write becomes a NotWritable store error carrying the path, so it is
                // reported like the store's own errors.
                return StoreError{StoreProblem::NotWritable, std::string(kSaveFailedText), path};
            }
            return StoreError{};
        },
        [&program](StoreError error) {
            if (error) return ShowStoreError(program, error, kHistoryTitle);
            program.windows.ShowMessageBox("报价单已导出。", kHistoryTitle);
        });
}

void ImportQuoteFile(Program& program) {
    const std::optional<std::string> path = program.windows.ShowOpenDialog(
        QuoteHistoryControl(history::kFileDialog),
        SaveDialogSettings{
            .title = "导入报价单",
            .filters = {{"报价单文件(*.quote.json)", "*.quote.json"}, {"所有文件(*.*)", "*.*"}},
            .defaultExtension = "",
            .initialFolder = SaveDialogInitialFolder(),
            .proposedName = ""});
    if (!path) return;
    WithStore(
        program,
        [path = *path](QuoteStore& store) -> QuoteResult<SavedQuote> {
            QuoteResult<SavedQuote> read = ReadQuoteFile(path);
            // A file that cannot be read returns its error without touching the store.
            if (!read.ok()) return read;
            return store.Import(read.value);
        },
        [&program](QuoteResult<SavedQuote> imported) {
            if (!imported.ok()) return ShowStoreError(program, imported.error, kHistoryTitle);
            program.windows.ShowMessageBox(
                "已导入报价单 " + DisplayNumber(imported.value.number, imported.value.revision) +
                    "。",
                kHistoryTitle);
            SearchQuoteHistory(program);
        });
}

void CloseQuoteHistory(Program& program) {
    program.windows.CloseWindow(WindowId::QuoteHistoryWindow);
}

// ---- opening and re-pricing ----

void RestoreQuote(Program& program, SavedQuote quote) {
    using namespace main_window;
    WindowSystem& windows = program.windows;
    const ControlRef platforms = MainControl(kPlatformList);
    int platformItem = -1;
    // Finds the first platform item whose name column equals the quote's platform, or -1 when none
    // matches.
    for (int item = 0; item < windows.GetItemCount(platforms); ++item) {
        if (windows.GetItemText(platforms, item, kPlatformNameColumn) == quote.platform) {
            platformItem = item;
            break;
        }
    }
    // quote is captured by value, so it outlives this call if PickPlatform runs the continuation
    // later.
    const auto putRowsAndReprice = [&program, quote] {
        RestoreRows(program, quote);
        // Repricing after opening is silent: with false, only differences open the repricing
        // window.
        RepriceQuote(program, false);
    };
    // Only a found platform that differs from the current one is selected first, and the rows are
    // then put by the continuation PickPlatform is given; otherwise the rows are put at once.
    if (platformItem >= 0 && platformItem != windows.GetCurrentItem(platforms)) {
        windows.SetCurrentItem(platforms, platformItem);
        PickPlatform(program, putRowsAndReprice);
        return;
    }
    putRowsAndReprice();
}

void RepriceQuote(Program& program, bool sayWhenUnchanged) {
    WindowSystem& windows = program.windows;
    SavedQuote quote = QuoteFromWindow(program);
    // With no rows there is nothing to compare, and the message shows only when asked for.
    if (quote.rows.empty()) {
        if (sayWhenUnchanged) windows.ShowMessageBox("报价单中还没有配件。", kRepriceTitle);
        return;
    }
    // Catalogue settings are read on the window thread and copied into the worker.
    const ConnectionSettings settings = ReadCatalogueSettings(program);
    windows.StartThread([&program, quote = std::move(quote), settings, sayWhenUnchanged] {
        ExpectWorkerThread(program.windows);
        std::optional<std::vector<CatalogueProduct>> found = LookUpInCatalogue(quote, settings);
        // Every outcome lands on the window thread; a missing catalogue and an unchanged quote
        // stay silent unless sayWhenUnchanged is set.
        program.windows.RunOnWindowThread([&] {
            WindowSystem& shown = program.windows;
            if (!found) {
                if (sayWhenUnchanged) {
                    shown.ShowMessageBox("连不上配件目录，现在不能按今日价格核对。", kRepriceTitle);
                }
                return;
            }
            Repricing repricing = CompareWithCatalogue(quote, *found);
            if (!repricing.anyChange) {
                if (sayWhenUnchanged) {
                    shown.ShowMessageBox("报价单中的渠道价和保修与今日目录一致。", kRepriceTitle);
                }
                return;
            }
            // repricedQuote keeps the quote exactly as compared, so the repricing rows' indexes
            // stay valid for the window and for AcceptRepricing.
            program.quotes.repricedQuote = quote;
            program.quotes.repricing = std::move(repricing);
            shown.OpenWindow(WindowId::RepricingWindow, true);
        });
    });
}

void AcceptRepricing(Program& program, bool retailToo) {
    WindowSystem& windows = program.windows;
    const SavedQuote& before = program.quotes.repricedQuote;
    // The changes apply to the quote as compared, not to the grid as it is now; only the channel
    // price, the warranty and, optionally, the retail price controls are written.
    const SavedQuote after = ApplyRepricing(before, program.quotes.repricing);
    for (const RepricedRow& moved : program.quotes.repricing.rows) {
        // Withdrawn rows stay in the grid unchanged; unchanged rows and rows of unknown categories
        // are skipped.
        if (!moved.changed || moved.withdrawn) continue;
        const SavedQuoteRow& row = after.rows[moved.row];
        const std::optional<ComponentCategory> category = CategoryOfSortCode(row.category);
        if (!category) continue;
        const CategoryInfo& info = Info(*category);
        windows.SetText(MainControl(info.channelPriceLabel), row.channelPrice);
        windows.SetText(MainControl(info.warrantyLabel), row.warranty);
        if (retailToo && !row.retailPrice.empty()) {
            // The retail price moves by the channel price's change, which keeps the margin: retail
            // 1500 with channel 1200 → 1150 gives 1450. An empty retail price stays empty.
            const double retail = TextToNumber(row.retailPrice) +
                                  TextToNumber(moved.newChannelPrice) -
                                  TextToNumber(moved.oldChannelPrice);
            windows.SetText(MainControl(info.retailPriceBox), NumberToText(retail));
        }
    }
    windows.CloseWindow(WindowId::RepricingWindow);
    // The totals and the build check follow the new texts.
    RecalculateQuote(windows);
    UpdateBuildCheck(program);
}

void RejectRepricing(Program& program) {
    program.windows.CloseWindow(WindowId::RepricingWindow);
}

}  // namespace quotexa
