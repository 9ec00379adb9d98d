#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "kit/foundation/PendingWork.h"

namespace kit {

struct PedometerData {
    double startDate = 0;  // seconds since 1970
    double endDate = 0;
    std::int64_t numberOfSteps = 0;
};

// The phone's pedometer. Started from a date, it reports the steps taken since that date each
// time the device counts new steps. The handler runs on the pedometer's own thread, never on
// the main loop: a handler that touches application state posts to the loop itself.
//
// Tests and the simulator walk with deliverSteps(n): the device remembers every step with the
// loop's time, so a pedometer started from midnight also counts steps delivered before start.
class Pedometer {
  public:
    using Handler = std::function<void(const PedometerData&)>;

    Pedometer() = default;
    ~Pedometer();
    Pedometer(const Pedometer&) = delete;
    Pedometer& operator=(const Pedometer&) = delete;

    static bool isStepCountingAvailable();
    static void setStepCountingAvailable(bool available);

    // Does nothing on a device that cannot count steps. A second start replaces the first.
    void startPedometerUpdatesFromDate(double date, Handler handler);
    // Waits for a handler call in progress; not to be called from the handler.
    void stopPedometerUpdates();
    bool isUpdating() const;

    // The device's user takes `steps` steps now; every started pedometer hears of it.
    static void deliverSteps(std::int64_t steps);
    // Forgets the step history and makes step counting available again (a fresh device).
    static void resetDevice();

  private:
    void enqueue(const PedometerData& data);
    void runUpdates();

    double fromDate_ = 0;
    Handler handler_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // Each update with the count of it as work in flight, until the handler has it.
    std::deque<std::pair<PedometerData, PendingWork::Ticket>> pending_;
    bool stopping_ = false;
};

}  // namespace kit
