/*
 * Sets up the main window's first state when it is created, and clears the program-wide texts at
 * exit. SettingsNotice sums up the settings files' messages in one status-bar line.
 */
#include "logic/program.h"

#include "logic/build_check_view.h"
#include "logic/saved_quotes.h"
#include "logic/sheet_terms.h"
#include "logic/startup_loaders.h"
#include "model/window_system.h"
#include "ui/main_window_layout.h"

namespace quotexa {

std::optional<std::string> SettingsNotice(const std::vector<std::string>& messages) {
    // No messages gives nullopt, so the status bar falls back to the status text box.
    if (messages.empty()) return std::nullopt;
    std::string notice = "设置文件有误：" + messages.front();
    if (messages.size() > 1) {
        // With three messages, the notice is the first message followed by a count of 2 more.
        notice += "（另有 " + std::to_string(messages.size() - 1) + " 处，见程序的标准错误输出）";
    }
    return notice;
}

void OnMainWindowCreated(Program& program) {
    using namespace main_window;
    WindowSystem& windows = program.windows;
    // A settings notice takes the place of the usual status text.
    windows.SetStatusText(MainControl(kStatusBar), kStatusPart,
                          SettingsNotice(program.settings.messages)
                              .value_or(windows.GetText(MainControl(kStatusTextBox))));
    StartStartupLoaders(program);
    // The copy is the box's text, not the notice that may be showing in the status bar.
    program.texts.statusBarText = windows.GetText(MainControl(kStatusTextBox));
    // The main window's caption is set from the title box.
    windows.SetText(WindowRef(WindowId::MainWindow),
                    windows.GetText(MainControl(kProgramTitleBox)));
    program.texts.programTitle = windows.GetText(MainControl(kProgramTitleBox));
    LoadBuildCheckRules(program);
    ReadQuoteStoreSettings(program);
    ReadTaxRates(program);
    RecallSheetTerms(program);
}

void RunExitRoutine(Program& program) {
    // Assigning a default ProgramTexts empties all three strings.
    program.texts = ProgramTexts{};
}

}  // namespace quotexa
