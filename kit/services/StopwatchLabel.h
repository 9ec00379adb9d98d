#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Timer.h"
#include "kit/ui/Label.h"

namespace kit {

// A label that counts time up from zero on the run loop's clock and shows it as "HH:mm:ss"
// (hours go past 23). Its text changes as each whole second is reached while it counts.
class StopwatchLabel : public Label {
  public:
    explicit StopwatchLabel(Rect frame = {});
    ~StopwatchLabel() override;

    void start();
    void pause();
    // Back to zero; a counting stopwatch goes on counting from there.
    void reset();
    void addTimeCounted(double seconds);

    bool isCounting() const { return startedAt_.has_value(); }
    // Seconds counted so far, with fractions.
    double timeCounted() const;

    static std::string format(double seconds);

  private:
    void refresh();

    double counted_ = 0;
    std::optional<double> startedAt_;
    std::shared_ptr<Timer> tick_;
};

}  // namespace kit
