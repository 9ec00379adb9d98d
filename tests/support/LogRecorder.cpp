/*
 * Puts itself in as the log sink and copies each line into a list under a lock, which the queries
 * search under the same lock.
 */
#include "tests/support/LogRecorder.h"

#include <algorithm>

LogRecorder::LogRecorder() {
    previousSink_ = kit::Log::setSink([this](std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    });
}

LogRecorder::~LogRecorder() {
    // Puts back the sink found at construction, so recorders that overlap must go in the reverse
    // order of their making.
    kit::Log::setSink(previousSink_);
}

std::vector<std::string> LogRecorder::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogRecorder::hasLine(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

bool LogRecorder::holds(const std::string& part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

void LogRecorder::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}
