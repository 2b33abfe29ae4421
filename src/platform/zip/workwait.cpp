/*
 * Runs `work` on a new std::thread while the calling thread loops: it polls, pumps events without
 * user input when it is the application's thread, then waits up to kPollInterval on a condition
 * variable for the worker's done flag. The cursor and close filter live only for that loop, so
 * both are undone before the worker is joined. Exceptions from either side are stored, and the
 * work's is rethrown ahead of the poll's.
 */
#include "workwait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// The longest wait between polls; the condition variable wakes sooner when the worker ends, so the
// last turn does not wait it out.
constexpr auto kPollInterval = std::chrono::milliseconds(100);

// A window closed in the middle of the work would pull its state away from
// under it: close requests are refused until the work is done.
class RefuseClose : public QObject
{
protected:
    // Returning true with the event ignored keeps the close from reaching the window; every other
    // event passes on.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};

class WaitCursor
{
public:
    // Only a QGuiApplication has a cursor to set; otherwise m_shown stays false and nothing is
    // restored.
    WaitCursor()
        : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown;
};

} // namespace

void waitForWork(const std::function<void()> &work, const std::function<void()> &poll)
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // done is set under the mutex for the wait_for predicate; failure is read only after
        // join().
        std::lock_guard lock(mutex);
        done = true;
        ended.notify_all();
    });

    // Whatever happens here, the worker is waited for before this returns.
    std::exception_ptr pollFailure;
    // Once a poll has thrown, later polls are skipped, but the loop still runs until the worker
    // ends.
    auto pollSafely = [&] {
        if (pollFailure)
            return;
        try {
            poll();
        } catch (...) {
            pollFailure = std::current_exception();
        }
    };

    QCoreApplication *app = QCoreApplication::instance();
    const bool pumping = app && QThread::currentThread() == app->thread();
    {
        const WaitCursor cursor;
        RefuseClose refuseClose;
        if (pumping)
            app->installEventFilter(&refuseClose);
        for (;;) {
            pollSafely();
            if (pumping)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            std::unique_lock lock(mutex);
            if (ended.wait_for(lock, kPollInterval, [&] { return done; }))
                break;
        }
        if (pumping)
            app->removeEventFilter(&refuseClose);
    }
    worker.join();
    pollSafely();
    if (failure)
        std::rethrow_exception(failure);
    if (pollFailure)
        std::rethrow_exception(pollFailure);
}
