/*
 * Adds up a run's steps from differences between counter readings.
 */
#include "runs/RunStepAccount.h"

void RunStepAccount::beginRun(Count count, bool keepSteps) {
    if (!keepSteps) {
        stepNumbers = 0;
    }
    beginSegment(count);
}

void RunStepAccount::beginSegment(Count count) {
    totalSteps = count;
    segmentOpen_ = true;
}

void RunStepAccount::endSegment(Count count) {
    if (!segmentOpen_) {
        return;
    }
    stepNumbers += openSegmentSteps(count);
    segmentOpen_ = false;
}

std::int64_t RunStepAccount::stepsSoFar(Count count) {
    return stepNumbers + (segmentOpen_ ? openSegmentSteps(count) : 0);
}

std::int64_t RunStepAccount::openSegmentSteps(Count count) {
    if (!count) {
        return 0;
    }
    // A segment begun without a count starts here: if 5200 arrives first it yields 0 steps, and a
    // later 5260 yields 60.
    if (!totalSteps) {
        totalSteps = count;
    }
    return *count - *totalSteps;
}
