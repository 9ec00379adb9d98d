#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/RunLoop.h"

namespace kit {

// A run-loop timer, one-shot or repeating. The run loop keeps a valid timer alive; the
// callback is not called after invalidate().
class Timer : public std::enable_shared_from_this<Timer> {
  public:
    using Callback = std::function<void(Timer&)>;

    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback);

    void invalidate();
    bool isValid() const { return valid_; }
    double interval() const { return interval_; }
    double fireDate() const { return fireDate_; }

  private:
    Timer(double interval, bool repeats, Callback callback);
    void arm();
    void fire();

    double interval_;
    bool repeats_;
    Callback callback_;
    bool valid_ = true;
    double fireDate_ = 0;
    RunLoop::TimerToken token_ = 0;
};

}  // namespace kit
