#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/services/Pedometer.h"

// The one pedometer wrapper of the process: the steps taken since a start date, kept as text.
// The pedometer reports on its own thread; the count is stored on the main loop, so the run
// screen always reads a whole value. Main thread only, apart from the pedometer's handler.
class StepCounter {
  public:
    static StepCounter& defaultStepCounter();

    // Clears the count and (re)starts the updates from the date (seconds since 1970); does
    // nothing more on a device that cannot count steps.
    void startPedometerUpdatesFromDate(double date);

    // Steps since the start date as decimal text; nothing before the first update.
    const std::optional<std::string>& numberOfSteps() const { return numberOfSteps_; }
    // The same as a number.
    std::optional<std::int64_t> count() const;

  private:
    StepCounter() = default;
    void storeUpdate(std::uint64_t generation, const kit::PedometerData& data);

    std::unique_ptr<kit::Pedometer> pedometer_;
    std::optional<std::string> numberOfSteps_;
    // Updates posted by an earlier start are dropped when they reach the loop after a restart.
    std::uint64_t generation_ = 0;
};
