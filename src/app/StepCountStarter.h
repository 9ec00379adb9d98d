#pragma once

#include <functional>

// Launch starts the step count through this seam: the runs subsystem installs the start of its
// shared StepCounter here when it registers its screens, so the frame needs no link to it.
class StepCountStarter {
  public:
    // Called with the start date (seconds since 1970).
    using Start = std::function<void(double fromDate)>;

    static void install(Start start);
    // False (and a log line) when no step counter has been installed.
    static bool startFromDate(double fromDate);

  private:
    static Start& installed();
};
