#pragma once

#include <cstdint>
#include <optional>

// The steps of one run out of the step counter's running count (steps since midnight). A run
// is made of running segments: each begins at Go or continue and ends after a pause. A count
// of nothing means the counter has not reported yet; a segment begun then takes the first
// count that arrives as its start, so the day's earlier steps are never credited to the run.
class RunStepAccount {
  public:
    using Count = std::optional<std::int64_t>;

    // Go: a new run starts from no steps, a resumed run keeps the steps it had.
    void beginRun(Count count, bool keepSteps);
    // Continue.
    void beginSegment(Count count);
    // Closes the running segment into the run's steps; nothing when none is open.
    void endSegment(Count count);

    // The run's steps so far, the open segment included.
    std::int64_t stepsSoFar(Count count);

    // Steps of the closed segments (a resumed run starts from its stored steps).
    std::int64_t stepNumbers = 0;
    // The count at which the open segment began.
    Count totalSteps;

  private:
    std::int64_t openSegmentSteps(Count count);

    bool segmentOpen_ = false;
};
