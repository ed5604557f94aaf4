/*
 * Drives a screenshot run as a queue of steps, each a readiness test and an action, polled by a
 * timer on the GUI thread. The constructor always queues a first step that waits for the start-up
 * lists, then may append the demo picks. Start stamps the step clock and starts polling. Poll acts
 * on at most one ready step per tick and gives up waiting after a fixed bound. Once the queue is
 * empty it stops polling and, after the render delay, TakePicture saves the PNG and hands the
 * outcome to the done callback.
 */
#include "app/screenshot_run.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstdio>

#include "model/category_table.h"
#include "qt/edit_box.h"
#include "qt/list_view.h"
#include "qt/qt_text.h"
#include "qt/qt_window_system.h"
#include "qt/tab_control.h"
#include "quote/conversions.h"
#include "ui/main_window_layout.h"

namespace quotexa {

namespace {

using namespace std::chrono_literals;

// How long one step may wait, e.g. for the lists of an unreachable catalogue.
constexpr std::chrono::milliseconds kStepBound = 30s;
// Ten checks a second; each check looks only at widget state, so waiting costs little.
constexpr std::chrono::milliseconds kPollInterval = 100ms;

// The retail price a demo quote asks: the channel price and a little more.
constexpr double kDemoMargin = 1.08;

}  // namespace

ScreenshotRun::ScreenshotRun(QtWindowSystem& windows, std::string path,
                             std::chrono::milliseconds delay, bool demoPicks,
                             std::function<void(bool saved)> done)
    : windows_(windows), path_(std::move(path)), delay_(delay), done_(std::move(done)) {
    // A missing control or one of another widget type yields null, so every use checks the
    // pointer.
    const auto list = [this](std::string_view name) {
        return dynamic_cast<ListView*>(windows_.Widget(MainControl(name)));
    };
    const auto tabs = [this] {
        return dynamic_cast<TabControl*>(windows_.Widget(MainControl(main_window::kTabControl)));
    };
    // The start-up loaders have filled their lists and unlocked their pages.
    steps_.push_back({[list, tabs] {
                          const ListView* platforms = list(main_window::kPlatformList);
                          if (platforms == nullptr || platforms->ItemCount() == 0) return false;
                          for (const CategoryInfo& info : CategoryTable) {
                              // Only the categories whose brands the start-up loaders fill are
                              // awaited; the others fill later, from picks.
                              if (info.brandSource != BrandSource::StartupLoader) continue;
                              const ListView* brands = list(info.brandList);
                              if (brands == nullptr || brands->ItemCount() == 0 ||
                                  !tabs()->IsPageEnabled(info.pageIndex)) {
                                  return false;
                              }
                          }
                          return true;
                      },
                      [] {}});
    // Demo steps go behind the waiting step, so no pick happens before the start-up lists exist.
    if (demoPicks) AddDemoPicks();
    poll_.setInterval(static_cast<int>(kPollInterval.count()));
    // The timer itself is the connection's context, so the slot can never outlive the run that
    // owns the timer.
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Poll(); });
}

void ScreenshotRun::AddDemoPicks() {
    const auto list = [this](std::string_view name) {
        return dynamic_cast<ListView*>(windows_.Widget(MainControl(name)));
    };
    const auto tabs = [this] {
        return dynamic_cast<TabControl*>(windows_.Widget(MainControl(main_window::kTabControl)));
    };
    // The user's way to a list: its page first, then a click on the item.
    const auto pick = [list, tabs](int page, std::string_view name, int item) {
        // Switching the page first matters, since a pick on a hidden page is not how a user
        // reaches the list.
        tabs()->setCurrentIndex(page);
        if (ListView* view = list(name)) view->PickItem(item);
    };
    // The waits read a list that is enabled again as having finished with the previous pick.
    const auto idle = [list](std::string_view name) {
        const ListView* view = list(name);
        return view != nullptr && view->isEnabled();
    };
    const auto filled = [list](std::string_view name) {
        const ListView* view = list(name);
        return view != nullptr && view->ItemCount() > 0;
    };
    const CategoryInfo& board = Info(ComponentCategory::Motherboard);
    const CategoryInfo& cpu = Info(ComponentCategory::Cpu);

    // The platform pick needs no wait, because the first step has already seen the platform list
    // filled.
    steps_.push_back({[] { return true; },
                      [pick] { pick(main_window::kPlatformPage, main_window::kPlatformList, 0); }});
    // The board's brands and both the board and CPU pages must be ready before the board brand is
    // picked.
    steps_.push_back({[=] {
                          return idle(main_window::kPlatformList) && filled(board.brandList) &&
                                 tabs()->IsPageEnabled(board.pageIndex) &&
                                 tabs()->IsPageEnabled(cpu.pageIndex);
                      },
                      [=] { pick(board.pageIndex, board.brandList, 0); }});
    // Once board products have loaded, the first board and the first CPU product are picked in one
    // act.
    steps_.push_back({[=] { return idle(board.brandList) && filled(board.productList); },
                      [=] {
                          pick(board.pageIndex, board.productList, 0);
                          pick(cpu.pageIndex, cpu.productList, 0);
                      }});
    for (const CategoryInfo& info : CategoryTable) {
        if (info.brandSource != BrandSource::StartupLoader) continue;
        // Each start-up category gets two steps: its first brand at once, then its first product
        // when the brand list is enabled again.
        steps_.push_back({[] { return true; }, [=] { pick(info.pageIndex, info.brandList, 0); }});
        steps_.push_back({[=] { return idle(info.brandList); },
                          [=] { pick(info.pageIndex, info.productList, 0); }});
    }
    // Retail prices typed into the grid, then the motherboard's page on show.
    steps_.push_back(
        {[] { return true; },
         [this, tabs, board] {
             for (const CategoryInfo& info : CategoryTable) {
                 // A label that is empty or not a number reads as 0 and is skipped by the check
                 // below.
                 const double channel =
                     TextToNumber(windows_.GetText(MainControl(info.channelPriceLabel)));
                 auto* box =
                     dynamic_cast<LineEditBox*>(windows_.Widget(MainControl(info.retailPriceBox)));
                 if (channel <= 0 || box == nullptr) continue;
                 box->setFocus();
                 box->selectAll();
                 // Focus, select-all and insert stand in for a user typing over the box; a channel
                 // price of 1000 gives round(1080.0), so "1080".
                 box->insert(ToQString(NumberToText(std::round(channel * kDemoMargin))));
             }
             // The motherboard page is left on show for the picture.
             tabs()->setCurrentIndex(board.pageIndex);
         }});
}

void ScreenshotRun::Start() {
    // The bound for the first step counts from here, not from construction.
    stepStarted_ = std::chrono::steady_clock::now();
    poll_.start();
}

void ScreenshotRun::Poll() {
    while (!steps_.empty()) {
        Step& step = steps_.front();
        if (!step.ready()) {
            // The bound is measured per step, because stepStarted_ is reset after every act.
            if (std::chrono::steady_clock::now() - stepStarted_ < kStepBound) return;
            std::fprintf(stderr, "quotexa: screenshot: waited %lld s in vain, taking it as it is\n",
                         static_cast<long long>(kStepBound.count() / 1000));
            // Dropping the remaining steps still leads to a picture, taken of the window as it
            // stands.
            steps_.clear();
            break;
        }
        // The action is moved out before pop_front destroys the step that `step` refers to.
        const std::function<void()> act = std::move(step.act);
        steps_.pop_front();
        act();
        stepStarted_ = std::chrono::steady_clock::now();
        return;  // one step per tick: the picks' events and workers go on between
    }
    poll_.stop();
    // With the timer as the context object, the delayed picture is dropped if the run is destroyed
    // first.
    QTimer::singleShot(static_cast<int>(delay_.count()), &poll_, [this] { TakePicture(); });
}

void ScreenshotRun::TakePicture() {
    QWidget* window = windows_.Window(WindowId::MainWindow);
    bool saved = false;
    if (window != nullptr) {
        // The screen's pixels include what the web views drew themselves.
        QPixmap picture;
        // Grabbing by window id asks the screen for its pixels; a null pixmap falls back to
        // rendering the widget.
        if (QScreen* screen = window->screen()) picture = screen->grabWindow(window->winId());
        if (picture.isNull()) picture = window->grab();
        saved = picture.save(QString::fromStdString(path_), "PNG");
    }
    if (!saved)
        std::fprintf(stderr, "quotexa: could not save the screenshot to %s\n", path_.c_str());
    // done_ is called exactly once per picture attempt, whether or not the file was written.
    done_(saved);
}

}  // namespace quotexa
