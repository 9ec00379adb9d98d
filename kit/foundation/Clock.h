#pragma once

#include <memory>

namespace kit {

// Where the application reads the time: seconds since 1970-01-01 UTC, with fractions.
// The program runs on the system clock; tests and the simulator on a manual clock that only
// moves when told to, so a countdown or a time-out is reached without sleeping.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class SystemClock : public Clock {
  public:
    double now() const override;
};

class ManualClock : public Clock {
  public:
    // 2026-01-05 09:00:00 UTC: a fixed, ordinary weekday morning.
    static constexpr double defaultStart = 1767603600.0;

    explicit ManualClock(double start = defaultStart) : now_(start) {}
    double now() const override { return now_; }
    void setNow(double seconds) { now_ = seconds; }

  private:
    double now_;
};

}  // namespace kit
