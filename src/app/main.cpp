// Program entry: the main window on the Qt window system, start-up through
// its Created event, the message loop, and an end that waits for nobody.
//
// Closing the main window ends the process at once with exit code 0. Worker
// threads may still be running then (a loader retrying against an unreachable
// server, a load waiting for a window operation that the ended loop will
// never carry out): after the exit routine the process ends without joining
// them and without destroying anything they use.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/desktop_options.h"
#include "app/screenshot_run.h"
#include "config/settings_files.h"
#include "logic/program.h"
#include "logic/program_assembly.h"
#include "logic/startup_loaders.h"
#include "qt/app_icon.h"
#include "qt/qt_translations.h"
#include "qt/qt_window.h"
#include "qt/qt_window_system.h"
#include "qt/web_engine_setup.h"
#include "ui/main_window_layout.h"

namespace quotexa {
namespace {

// The settings page as tests and the demo may adjust it before start-up reads it.
void ApplyOptionsToSettings(WindowSystem& windows, const DesktopOptions& options) {
    if (options.cataloguePort) {
        windows.SetText(MainControl(main_window::kServerPortBox), *options.cataloguePort);
    }
}

void CloseMainWindow(QtWindowSystem& windows) {
    if (QtWindow* window = windows.Window(WindowId::MainWindow)) window->close();
}

// QUOTEXA_EXIT_WHEN_LOADED=1, for the start-up benchmark: once every list
// the start-up loaders fill holds its rows, prints that moment and the moment
// main was entered on the monotonic clock (nanoseconds, the clock the parent
// reads before starting the process) and closes the main window.
void ExitWhenLoaded(QtWindowSystem& windows, std::chrono::steady_clock::time_point entered) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setTimerType(Qt::PreciseTimer);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, poll, [&windows, entered, poll] {
        for (const StartupLoader& loader : StartupLoaderOrder()) {
            const std::string_view list =
                loader.category ? Info(*loader.category).brandList : main_window::kPlatformList;
            if (windows.GetItemCount(MainControl(list)) == 0) return;
        }
        poll->stop();
        const auto nanoseconds = [](std::chrono::steady_clock::time_point moment) {
            return static_cast<long long>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch())
                    .count());
        };
        std::printf("loaded_monotonic_ns=%lld\nmain_entered_monotonic_ns=%lld\n",
                    nanoseconds(std::chrono::steady_clock::now()), nanoseconds(entered));
        CloseMainWindow(windows);
    });
    poll->start();
}

[[noreturn]] void EndProcess(Program& program, int exitCode) {
    RunExitRoutine(program);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

// The settings files' messages, said before anything else can stop the
// program: whoever edited a file sees what was wrong with it.
ProgramSettings ReadSettings() {
    ProgramSettings settings = LoadProgramSettings(ProcessEnvironment());
    for (const std::string& message : settings.messages) {
        std::fprintf(stderr, "quotexa: %s\n", message.c_str());
    }
    std::fflush(stderr);
    return settings;
}

int Run(int argc, char* argv[]) {
    const auto entered = std::chrono::steady_clock::now();
    const std::vector<std::string> arguments(argv, argv + argc);
    if (const std::optional<CommandLineAnswer> answer =
            AnswerCommandLine(arguments, ProcessEnvironment())) {
        std::fputs(answer->text.c_str(), answer->toErrorOutput ? stderr : stdout);
        return answer->exitCode;
    }
    ProgramSettings settings = ReadSettings();
    PrepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setWindowIcon(ApplicationIcon());
    InstallQtChineseTranslations();
    // The main window's end is the program's end; nothing else quits it.
    QApplication::setQuitOnLastWindowClosed(false);

    const DesktopOptions options = ReadDesktopOptions();
    QtWindowSystem windows(ProgramWindows(settings.vendor));
    Program program(windows, std::move(settings));

    windows.SetEventHandler(
        ProgramEventHandler(program, [&](const ControlRef& control, EventKind event) {
            if (IsStartUpEvent(control, event)) ApplyOptionsToSettings(windows, options);
            return true;
        }));
    windows.SetWindowClosedHandler([](WindowId window) {
        if (window == WindowId::MainWindow) QCoreApplication::exit(0);
    });

    int exitCode = 0;
    windows.OpenWindow(WindowId::MainWindow, false);
    if (options.closeAfter) {
        QTimer::singleShot(static_cast<int>(options.closeAfter->count()), &application, [&windows] {
            // Marks the moment, for whoever measures how soon the process ends.
            std::fputs("quotexa: closing the main window\n", stderr);
            std::fflush(stderr);
            CloseMainWindow(windows);
        });
    }
    if (qEnvironmentVariable("QUOTEXA_EXIT_WHEN_LOADED") == "1") ExitWhenLoaded(windows, entered);
    std::unique_ptr<ScreenshotRun> screenshot;
    if (options.screenshotPath) {
        screenshot = std::make_unique<ScreenshotRun>(windows, *options.screenshotPath,
                                                     options.screenshotDelay, options.demoPicks,
                                                     [&windows, &exitCode](bool saved) {
                                                         if (!saved) exitCode = 1;
                                                         CloseMainWindow(windows);
                                                     });
        screenshot->Start();
    }

    QApplication::exec();
    EndProcess(program, exitCode);
}

}  // namespace
}  // namespace quotexa

int main(int argc, char* argv[]) {
    return quotexa::Run(argc, argv);
}
