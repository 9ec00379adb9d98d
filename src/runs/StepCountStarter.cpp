/*
 * Keeps one start function for the process, which install replaces and startFromDate calls, so the
 * caller at launch needs no knowledge of the step counter.
 */
#include "runs/StepCountStarter.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessMemory.h"

StepCountStarter::Start& StepCountStarter::installed() {
    static kit::ProcessLocal<Start> start;
    return *start;
}

void StepCountStarter::install(Start start) {
    installed() = std::move(start);
}

bool StepCountStarter::startFromDate(double fromDate) {
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (!installed()) {
        kit::Log::line("no step counter to start");
        return false;
    }
    installed()(fromDate);
    return true;
}
