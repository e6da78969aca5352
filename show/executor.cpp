/*
 * Implements the three executors' ordering of work.
 */
#include "show/executor.h"

#include <algorithm>

ThreadExecutor::ThreadExecutor()
{
    // With one thread, pieces never overlap.
    pool_.setMaxThreadCount(1);
}

ThreadExecutor::~ThreadExecutor()
{
    pool_.clear();
    pool_.waitForDone();
}

void ThreadExecutor::post(std::function<void()> work, Priority priority)
{
    // The pool starts higher priorities first, so asked-for work (1) overtakes waiting work done
    // ahead (0).
    pool_.start(std::move(work), priority == Priority::Asked ? 1 : 0);
}

void ImmediateExecutor::post(std::function<void()> work, Priority)
{
    work();
}

void ManualExecutor::post(std::function<void()> work, Priority priority)
{
    queue_.push_back({std::move(work), priority});
}

bool ManualExecutor::runNext()
{
    if (queue_.empty())
        return false;
    auto next = std::find_if(queue_.begin(), queue_.end(),
                             [](const Piece& p) { return p.priority == Priority::Asked; });
    if (next == queue_.end())
        next = queue_.begin();
    // The work is moved out and erased before it runs, because the work may post more and a push
    // would invalidate the iterator.
    const std::function<void()> work = std::move(next->work);
    queue_.erase(next);
    work();
    return true;
}

void ManualExecutor::runAll()
{
    while (runNext()) {
    }
}
