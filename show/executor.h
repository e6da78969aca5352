#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// Where slow work runs (decoding a picture, reading a script, looking at files): on a thread of
// its own in the program; at once, where the window's thread has nothing else to do (a show
// drawn offscreen); or when a test says so, one piece at a time, so that every order in which
// pieces of work can end is a case a test can play.
//
// Work hands its result back to the window's thread through a Delivery.
class Executor {
public:
    // Work asked for by the user runs before work done ahead for later.
    enum class Priority { Ahead, Asked };

    virtual ~Executor() = default;
    virtual void post(std::function<void()> work, Priority priority) = 0;
};

// Runs work on one thread of its own, one piece at a time, asked-for work first. Destroyed, it
// drops the pieces that have not started and waits for the one that runs.
class ThreadExecutor final : public Executor {
public:
    ThreadExecutor();
    ~ThreadExecutor() override;
    void post(std::function<void()> work, Priority priority) override;

private:
    QThreadPool pool_;
};

// Runs work at once, on the thread that posts it.
class ImmediateExecutor final : public Executor {
public:
    void post(std::function<void()> work, Priority priority) override;
};

// Keeps work until the test runs it, asked-for work first and otherwise in the order it came.
// Destroyed, it drops what it holds.
class ManualExecutor final : public Executor {
public:
    void post(std::function<void()> work, Priority priority) override;

    qsizetype pending() const { return static_cast<qsizetype>(queue_.size()); }
    // Runs the next piece of work; false when there is none.
    bool runNext();
    // Runs work until none is left, also the work that running posts.
    void runAll();

private:
    struct Piece {
        std::function<void()> work;
        Priority priority;
    };
    std::deque<Piece> queue_;
};

// Carries results from work, wherever it runs, to an object on the window's thread, or nowhere
// once that object is gone: work may end after the one who asked for it.
//
// On the object's own thread the result is handed over at once; from another thread it is
// queued to the object's event loop.
class Delivery {
public:
    explicit Delivery(QObject* receiver)
        : receiver_(receiver)
        , thread_(receiver->thread())
    {}

    // The receiver is going: nothing is handed over from now on. Called on its thread.
    void close()
    {
        const std::lock_guard lock(mutex_);
        receiver_ = nullptr;
    }

    template <typename Function>
    void deliver(Function&& function)
    {
        if (QThread::currentThread() == thread_) {
            // Only this thread closes: nothing can change under the call.
            if (receiver_)
                function();
            return;
        }
        const std::lock_guard lock(mutex_);
        if (receiver_)
            QMetaObject::invokeMethod(receiver_, std::forward<Function>(function),
                                      Qt::QueuedConnection);
    }

private:
    std::mutex mutex_;
    QObject* receiver_;
    QThread* thread_;
};
