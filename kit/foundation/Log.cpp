/*
 * Writes each line to the installed sink, or to stderr while there is none, under one mutex that
 * also covers replacing the sink.
 */
#include "kit/foundation/Log.h"

#include <iostream>
#include <mutex>

namespace kit {

namespace {
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::line(std::string_view text) {
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        // Runs with the mutex held, so a sink must not log or replace the sink itself.
        currentSink()(text);
    } else {
        std::cerr << text << '\n';
    }
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace kit
