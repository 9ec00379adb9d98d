#include "account/SmsCountdown.h"

#include <string>

SmsCountdown::SmsCountdown(kit::Label& label, std::function<void()> ended)
    : label_(label), ended_(std::move(ended)) {}

SmsCountdown::~SmsCountdown() {
    if (timer_) {
        timer_->invalidate();
    }
}

SmsCountdown::Run SmsCountdown::start() {
    if (timer_) {
        timer_->invalidate();
    }
    secondsLeft_ = firstSecond;
    showSeconds(secondsLeft_);
    label_.hidden = false;
    // The timer goes with this countdown (see the destructor), so it may call it directly.
    timer_ = kit::Timer::scheduled(1.0, true, [this](kit::Timer&) { tick(); });
    return ++run_;
}

// The label shows 59 until the second tick; the tick that shows 0 ends the wait, 60 s after the start.
void SmsCountdown::tick() {
    const std::int64_t shown = secondsLeft_;
    showSeconds(shown);
    --secondsLeft_;
    if (shown == 0) {
        stop();
    }
}

void SmsCountdown::stop() {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    label_.hidden = true;
    ended_();
}

void SmsCountdown::stop(Run run) {
    if (isRunning() && run == run_) {
        stop();
    }
}

void SmsCountdown::showSeconds(std::int64_t seconds) {
    label_.setText(std::to_string(seconds) + " 秒");
}
