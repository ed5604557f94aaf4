/*
 * Runs a routine on the thread that owns the context object: directly when already there,
 * otherwise through a blocking queued call that passes any exception back to the caller.
 */
#include "qt/gui_thread.h"

#include <QMetaObject>
#include <QThread>
#include <exception>

namespace quotexa {

GuiThread::GuiThread() : context_(std::make_unique<QObject>()) {}

GuiThread::~GuiThread() = default;

bool GuiThread::IsCurrent() const {
    return QThread::currentThread() == context_->thread();
}

bool GuiThread::Run(const std::function<void()>& routine) {
    if (IsCurrent()) {
        routine();
        return true;
    }
    bool ran = false;
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        context_.get(),
        [&] {
            // Set inside the queued call, so it stays false only when Qt drops the call unrun, and
            // error then stays empty.
            ran = true;
            try {
                routine();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error) std::rethrow_exception(error);
    return ran;
}

}  // namespace quotexa
