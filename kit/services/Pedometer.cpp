/*
 * Keeps one shared step history and tells each started pedometer its new total whenever steps are
 * delivered. Delivery only queues the total; a thread per pedometer takes it off the queue and
 * calls the handler. The device mutex guards the history and the list of started pedometers, the
 * member mutex guards one pedometer's queue and stop flag, and where both are held the device's is
 * taken first.
 */
#include "kit/services/Pedometer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kit/foundation/RunLoop.h"

namespace kit {

namespace {
struct StepEvent {
    double time;
    std::int64_t steps;
};

// The device's side, shared by every pedometer; deliverSteps may come from any thread.
struct StepDevice {
    std::mutex mutex;
    bool available = true;
    std::vector<StepEvent> history;
    std::vector<Pedometer*> started;

    // The caller holds the device mutex. The date is inclusive: with 5 steps at 100 and 7 at 200,
    // a date of 100 gives 12 and 150 gives 7.
    std::int64_t stepsSince(double date) const {
        std::int64_t total = 0;
        for (const auto& event : history) {
            if (event.time >= date) {
                total += event.steps;
            }
        }
        return total;
    }
};

// Never destroyed: pedometers held by other statics stop against it at exit.
StepDevice& device() {
    static auto* shared = new StepDevice;
    return *shared;
}
}  // namespace

Pedometer::~Pedometer() {
    stopPedometerUpdates();
}

bool Pedometer::isStepCountingAvailable() {
    std::lock_guard lock(device().mutex);
    return device().available;
}

void Pedometer::setStepCountingAvailable(bool available) {
    std::lock_guard lock(device().mutex);
    device().available = available;
}

void Pedometer::resetDevice() {
    std::lock_guard lock(device().mutex);
    device().available = true;
    device().history.clear();
}

void Pedometer::startPedometerUpdatesFromDate(double date, Handler handler) {
    stopPedometerUpdates();
    if (!isStepCountingAvailable()) {
        return;
    }
    fromDate_ = date;
    handler_ = std::move(handler);
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        pending_.clear();
    }
    thread_ = std::thread([this] { runUpdates(); });
    std::lock_guard lock(device().mutex);
    device().started.push_back(this);
}

void Pedometer::stopPedometerUpdates() {
    {
        // Leaving the list first means no delivery can queue more, or read fromDate_, while a
        // restart changes it.
        std::lock_guard lock(device().mutex);
        std::erase(device().started, this);
    }
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joined with no mutex held, since the thread needs mutex_ to see stopping_ and a running
    // handler may itself deliver steps.
    thread_.join();
}

bool Pedometer::isUpdating() const {
    return thread_.joinable();
}

void Pedometer::deliverSteps(std::int64_t steps) {
    double now = RunLoop::main().now();
    std::lock_guard lock(device().mutex);
    device().history.push_back({now, steps});
    for (Pedometer* pedometer : device().started) {
        pedometer->enqueue({pedometer->fromDate_, now, device().stepsSince(pedometer->fromDate_)});
    }
}

void Pedometer::enqueue(const PedometerData& data) {
    {
        std::lock_guard lock(mutex_);
        pending_.emplace_back(data, PendingWork::begin());
    }
    changed_.notify_all();
}

void Pedometer::runUpdates() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        // Checked before the queue, so updates still waiting at a stop are not handed over.
        if (stopping_) {
            return;
        }
        auto [data, counted] = std::move(pending_.front());
        pending_.pop_front();
        // Unlocked so that deliveries can go on queueing while the handler runs.
        lock.unlock();
        handler_(data);
        counted.end();
        lock.lock();
    }
}

}  // namespace kit
