#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "kit/foundation/Clock.h"

namespace kit {

// The main thread's run loop. Everything the application does runs here; other threads only
// post() into it. Timers fire by the loop's clock: with a manual clock they fire only when a
// test or the simulator advances it.
class RunLoop {
  public:
    using Task = std::function<void()>;
    using TimerToken = std::uint64_t;

    static RunLoop& main();

    // Replaces the clock and drops every pending task and timer (a fresh start for a test).
    void reset(std::shared_ptr<Clock> clock);
    Clock& clock() const { return *clock_; }
    double now() const { return clock_->now(); }
    // The manual clock, or nullptr when the loop runs on the system clock.
    ManualClock* manualClock() const;

    // Thread-safe: runs the task on the loop's next turn.
    void post(Task task);
    // Thread-safe: as post(), but the task is an answer from the network even when the loop's own
    // thread hands it over, so it waits apart like one while arrivals are held.
    void arrive(Task task);
    // While held, what other threads post (replies, loaded pictures) waits apart until admitted,
    // so it is taken only when the simulator lets time pass. The caller is the loop's thread.
    void holdArrivals(bool hold);
    // Moves the arrivals waiting apart to the loop's next turn; returns whether there were any.
    bool admitArrivals();
    bool hasPostedTasks();

    // Called once at fire time (clock time); the token cancels it.
    TimerToken schedule(double fireTime, Task task);
    void cancel(TimerToken token);

    // One turn: the posted tasks, then every timer that is due. Returns whether anything ran.
    bool runOnce();
    // Turns until the condition holds, waiting in real time for posts from other threads for at
    // most the given number of real seconds. Returns the condition's last answer.
    bool runUntil(const std::function<bool()>& condition, double realSecondsLimit = 10.0);
    // Moves a manual clock forward, firing the timers on the way at their own times.
    void advance(double seconds);
    // Runs on the system clock until stop() (the program's main loop).
    void run();
    void stop();

    std::size_t pendingTimerCount() const { return timers_.size(); }
    // A suspended application's timers stay due while the clock moves on; on resuming, the
    // overdue ones fire at the next turn. Posted tasks run all the while.
    void suspendTimers(bool suspended) { timersSuspended_ = suspended; }
    // The clock time of the earliest timer, or nothing when none is scheduled or they are suspended.
    std::optional<double> nextTimerTime() const;

  private:
    RunLoop();
    bool runPostedTasks();
    bool fireDueTimers(double upTo);
    void waitForPosts(double realSeconds);
    void enqueue(Task task, bool fromNetwork);

    std::shared_ptr<Clock> clock_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Task> tasks_;
    std::deque<Task> arrivals_;
    bool holdingArrivals_ = false;
    std::thread::id loopThread_;
    std::multimap<double, std::pair<TimerToken, Task>> timers_;
    TimerToken nextToken_ = 1;
    bool stopped_ = false;
    bool timersSuspended_ = false;
};

}  // namespace kit
