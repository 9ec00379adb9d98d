#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kit/foundation/Timer.h"
#include "kit/ui/Label.h"

// The wait before another SMS may be asked for: its label counts the seconds down from 59 once a
// second, and when the wait ends or is stopped the label goes and the screen gets its button
// back. Each start is a run of its own, so that an answer stops only the run it was sent with.
class SmsCountdown {
  public:
    using Run = std::uint64_t;
    static constexpr std::int64_t firstSecond = 59;

    // `label` shows the seconds; `ended` gives the screen's button back.
    SmsCountdown(kit::Label& label, std::function<void()> ended);
    ~SmsCountdown();
    SmsCountdown(const SmsCountdown&) = delete;
    SmsCountdown& operator=(const SmsCountdown&) = delete;

    // Starts again from 59, whatever runs now; the run started.
    Run start();
    // Ends the wait, whichever run counts.
    void stop();
    // Ends the wait only while `run` is the one counting.
    void stop(Run run);
    bool isRunning() const { return timer_ != nullptr; }

  private:
    void tick();
    void showSeconds(std::int64_t seconds);

    kit::Label& label_;
    std::function<void()> ended_;
    std::shared_ptr<kit::Timer> timer_;
    std::int64_t secondsLeft_ = 0;
    Run run_ = 0;
};
