/*
 * Runs posted tasks and timers on one thread by a replaceable clock. Tasks enter through enqueue
 * under mutex_, and a turn drains them before it fires the due timers. Scheduling, cancelling and
 * firing touch timers_ without the lock, so they belong to the loop's thread. run() and runUntil()
 * repeat turns until one finds nothing to do and then wait for posts, while advance() steps a
 * manual clock from timer to timer.
 */
#include "kit/foundation/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

namespace kit {

RunLoop::RunLoop() : clock_(std::make_shared<SystemClock>()) {}

// Never destroyed: detached workers (picture downloads) may still post to it while the process
// exits.
RunLoop& RunLoop::main() {
    static RunLoop* const loop = new RunLoop;
    return *loop;
}

void RunLoop::reset(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
    tasks_.clear();
    arrivals_.clear();
    holdingArrivals_ = false;
    timersSuspended_ = false;
    // nextToken_ is not set back, so a token kept from before the reset cannot cancel a timer
    // scheduled after it.
    timers_.clear();
    stopped_ = false;
}

ManualClock* RunLoop::manualClock() const {
    return dynamic_cast<ManualClock*>(clock_.get());
}

void RunLoop::post(Task task) {
    enqueue(std::move(task), false);
}

void RunLoop::arrive(Task task) {
    enqueue(std::move(task), true);
}

void RunLoop::enqueue(Task task, bool fromNetwork) {
    {
        std::lock_guard lock(mutex_);
        // While arrivals are held, a post() from the loop's own thread still goes straight to
        // tasks_; an arrive() from that same thread waits apart.
        if (holdingArrivals_ && (fromNetwork || std::this_thread::get_id() != loopThread_)) {
            arrivals_.push_back(std::move(task));
            return;
        }
        tasks_.push_back(std::move(task));
    }
    posted_.notify_all();
}

void RunLoop::holdArrivals(bool hold) {
    {
        std::lock_guard lock(mutex_);
        holdingArrivals_ = hold;
        // The calling thread is recorded as the loop's; enqueue compares posters against it.
        loopThread_ = std::this_thread::get_id();
    }
    if (!hold) {
        admitArrivals();
    }
}

bool RunLoop::admitArrivals() {
    {
        std::lock_guard lock(mutex_);
        if (arrivals_.empty()) {
            return false;
        }
        // Arrivals join behind the tasks already queued and keep their own order.
        std::move(arrivals_.begin(), arrivals_.end(), std::back_inserter(tasks_));
        arrivals_.clear();
    }
    posted_.notify_all();
    return true;
}

bool RunLoop::hasPostedTasks() {
    std::lock_guard lock(mutex_);
    return !tasks_.empty();
}

std::optional<double> RunLoop::nextTimerTime() const {
    if (timers_.empty() || timersSuspended_) {
        return std::nullopt;
    }
    return timers_.begin()->first;
}

RunLoop::TimerToken RunLoop::schedule(double fireTime, Task task) {
    // Tokens start at 1, which lets Timer use 0 for "not scheduled". Timers with equal fire times
    // fire in the order they were scheduled, as a multimap keeps equal keys in insertion order.
    TimerToken token = nextToken_++;
    timers_.emplace(fireTime, std::make_pair(token, std::move(task)));
    return token;
}

void RunLoop::cancel(TimerToken token) {
    // The map is ordered by time, so a token has to be searched for; one that has already fired is
    // not found and nothing happens.
    auto found = std::find_if(timers_.begin(), timers_.end(),
                              [token](const auto& entry) { return entry.second.first == token; });
    if (found != timers_.end()) {
        timers_.erase(found);
    }
}

bool RunLoop::runPostedTasks() {
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        // The batch runs outside the lock, so a task may post without deadlock. What it posts
        // lands in the emptied tasks_ and waits for the next batch.
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        task();
    }
    return !batch.empty();
}

bool RunLoop::fireDueTimers(double upTo) {
    bool fired = false;
    while (!timersSuspended_ && !timers_.empty() && timers_.begin()->first <= upTo) {
        // Taken out of the map before the call, because the task may schedule or cancel timers
        // itself. The loop condition looks at the map afresh each time, so a new timer due by upTo
        // fires in this same call.
        Task task = std::move(timers_.begin()->second.second);
        timers_.erase(timers_.begin());
        task();
        fired = true;
    }
    return fired;
}

bool RunLoop::runOnce() {
    bool ranTasks = runPostedTasks();
    bool firedTimers = fireDueTimers(now());
    return ranTasks || firedTimers;
}

void RunLoop::waitForPosts(double realSeconds) {
    std::unique_lock lock(mutex_);
    // What other threads post (a request's reply) mostly comes within a fraction of a
    // millisecond: looking for it for a moment spares the loop a sleep and a wake-up.
    const auto until = std::chrono::steady_clock::now() + std::min(std::chrono::duration<double>(realSeconds),
                                                                   std::chrono::duration<double>(200e-6));
    while (tasks_.empty() && std::chrono::steady_clock::now() < until) {
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    }
    posted_.wait_for(lock, std::chrono::duration<double>(realSeconds), [this] { return !tasks_.empty(); });
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double realSecondsLimit) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSecondsLimit);
    while (true) {
        while (runOnce()) {
        }
        // Asked only once the loop has run dry, and at least once even with a limit of zero.
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        double wait = 0.01;
        // A manual clock's fire times say nothing about real time, so they do not shorten the
        // wait.
        if (!manualClock() && !timers_.empty()) {
            wait = std::clamp(timers_.begin()->first - now(), 0.0, wait);
        }
        waitForPosts(wait);
    }
}

void RunLoop::advance(double seconds) {
    ManualClock* clock = manualClock();
    if (!clock) {
        return;
    }
    double target = clock->now() + seconds;
    while (true) {
        runPostedTasks();
        std::optional<double> next = nextTimerTime();
        if (!next || *next > target) {
            break;
        }
        // From 10, advance(5) with a timer every 2 seconds stops at 12 and 14 and ends at 15. The
        // max keeps an overdue timer from turning the clock back.
        clock->setNow(std::max(clock->now(), timers_.begin()->first));
        fireDueTimers(clock->now());
    }
    clock->setNow(target);
    while (runOnce()) {
    }
}

void RunLoop::run() {
    stopped_ = false;
    while (!stopped_) {
        while (runOnce()) {
        }
        double wait = 0.05;
        if (!timers_.empty()) {
            wait = std::clamp(timers_.begin()->first - now(), 0.0, wait);
        }
        waitForPosts(wait);
    }
}

void RunLoop::stop() {
    // Set by a task, so the flag changes on the loop's thread and the post wakes a waiting loop.
    post([this] { stopped_ = true; });
}

}  // namespace kit
