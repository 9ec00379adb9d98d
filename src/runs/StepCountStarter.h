#pragma once

#include <functional>

// The start of the step count at launch: registering the run screens installs the start of the
// shared StepCounter here; until then launch starts nothing.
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
