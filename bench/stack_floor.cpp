// The floor of the program's stack: what Qt Widgets and Qt WebEngine cost on
// their own. An 800 x 580 window with two web views where the program has its
// two browser boxes, each opening the page given, and nothing else: no
// catalogue, no lists, no fonts or translations of the program's own.
//
//   stack_floor [--page URL] [--page URL] [--memory-after-loaded-ms N]
//
// Prints on standard output, as key=value lines, the moment main was entered
// and the moment the window was first painted (monotonic clock, nanoseconds,
// the clock the parent reads before starting the process), then ends. With
// --memory-after-loaded-ms it stays until both pages have loaded and N
// milliseconds more have passed, then prints the proportional memory (Pss) of
// its process and of the web engine's helpers, then ends.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "process_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

long long Nanoseconds(Clock::time_point moment) {
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count());
}

// Where the program's main window has its two browser boxes.
constexpr QRect kBrowserRects[] = {{376, 27, 300, 160}, {506, 259, 280, 250}};

// The window; calls back once, after its first paint.
class FloorWindow : public QWidget {
public:
    explicit FloorWindow(std::function<void()> painted) : painted_(std::move(painted)) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (painted_) std::exchange(painted_, nullptr)();
    }

private:
    std::function<void()> painted_;
};

struct Options {
    std::vector<QString> pages;
    int memoryAfterLoadedMs = -1;  // no memory figures
};

Options ReadOptions(int argc, char* argv[]) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--page") == 0 && hasValue) {
            options.pages.push_back(QString::fromUtf8(argv[++i]));
        } else if (std::strcmp(argv[i], "--memory-after-loaded-ms") == 0 && hasValue) {
            options.memoryAfterLoadedMs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: stack_floor [--page URL] [--page URL] "
                         "[--memory-after-loaded-ms N]\n");
            std::exit(2);
        }
    }
    if (options.pages.size() > std::size(kBrowserRects)) {
        std::fputs("stack_floor: at most two pages\n", stderr);
        std::exit(2);
    }
    return options;
}

void PrintMemoryAndEnd() {
    const quotexa::bench::TotalMemory memory = quotexa::bench::ProcessTreeMemory(getpid());
    std::printf("own_pss_bytes=%llu\nhelpers_pss_bytes=%llu\nhelpers=%d\n",
                static_cast<unsigned long long>(memory.ownProportionalBytes),
                static_cast<unsigned long long>(memory.helpers.proportionalBytes),
                memory.helpers.processes);
    std::fflush(stdout);
    std::_Exit(0);  // as the program ends: the helpers end with their parent
}

}  // namespace

int main(int argc, char* argv[]) {
    const Clock::time_point entered = Clock::now();
    const Options options = ReadOptions(argc, argv);
    // What Qt WebEngine needs of every program that embeds it in widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);

    const bool measureMemory = options.memoryAfterLoadedMs >= 0;
    FloorWindow window([entered, measureMemory] {
        std::printf("painted_monotonic_ns=%lld\nmain_entered_monotonic_ns=%lld\n",
                    Nanoseconds(Clock::now()), Nanoseconds(entered));
        std::fflush(stdout);
        if (!measureMemory) std::_Exit(0);
    });
    window.resize(800, 580);

    int pagesLoading = 0;
    const auto pageDone = [&pagesLoading, &options](bool ok) {
        if (!ok) {
            std::fputs("stack_floor: a page did not load\n", stderr);
            std::_Exit(1);
        }
        if (--pagesLoading == 0) {
            QTimer::singleShot(options.memoryAfterLoadedMs, PrintMemoryAndEnd);
        }
    };
    for (std::size_t i = 0; i < std::size(kBrowserRects); ++i) {
        auto* view = new QWebEngineView(&window);
        view->setGeometry(kBrowserRects[i]);
        if (i < options.pages.size()) {
            if (measureMemory) {
                ++pagesLoading;
                QObject::connect(view, &QWebEngineView::loadFinished, view, pageDone);
            }
            view->setUrl(QUrl(options.pages[i]));
        }
    }
    if (measureMemory && pagesLoading == 0) {
        QTimer::singleShot(options.memoryAfterLoadedMs, PrintMemoryAndEnd);
    }
    window.show();
    return QApplication::exec();
}
