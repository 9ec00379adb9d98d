#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "kit/foundation/Log.h"

// Records every log line while it lives. Worker threads (picture loaders, reply parsing) log
// while a test reads on the main thread, so the lines are only ever read under the lock.
class LogRecorder {
  public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // A copy of the lines logged so far.
    std::vector<std::string> lines() const;
    // Whether a line logged so far is exactly that text.
    bool hasLine(const std::string& line) const;
    // Whether a line logged so far holds that text.
    bool holds(const std::string& part) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    kit::Log::Sink previousSink_;
};
