/*
 * Restarts the pedometer from a date and carries each reading over to the main loop, where it is
 * stored as text and announced by a notification.
 */
#include "runs/StepCounter.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/RunLoop.h"

StepCounter& StepCounter::defaultStepCounter() {
    static kit::ProcessLocal<StepCounter> shared([] { return StepCounter(); });
    return *shared;
}

void StepCounter::startPedometerUpdatesFromDate(double date) {
    // Cleared before the availability check, so a device that cannot count shows no count instead
    // of an old one.
    numberOfSteps_.reset();
    std::uint64_t generation = ++generation_;
    if (!kit::Pedometer::isStepCountingAvailable()) {
        return;
    }
    if (!pedometer_) {
        pedometer_ = std::make_unique<kit::Pedometer>();
    }
    // The handler keeps the generation of its own start: after a second start, a late reading
    // still carries 1 while generation_ is 2, and storeUpdate drops it.
    pedometer_->startPedometerUpdatesFromDate(date, [this, generation](const kit::PedometerData& data) {
        kit::RunLoop::main().post([this, generation, data] { storeUpdate(generation, data); });
    });
}

std::optional<std::int64_t> StepCounter::count() const {
    if (!numberOfSteps_) {
        return std::nullopt;
    }
    return std::stoll(*numberOfSteps_);
}

void StepCounter::storeUpdate(std::uint64_t generation, const kit::PedometerData& data) {
    if (generation != generation_) {
        return;
    }
    numberOfSteps_ = std::to_string(data.numberOfSteps);
    kit::Log::line("steps from " + std::to_string(data.startDate) + " to " + std::to_string(data.endDate));
    // Posted after the count is stored, so an observer that reads it at once gets the new value.
    kit::NotificationCenter::defaultCenter().postNotificationName("NotificationStepChange");
}
