#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kit {

// The console log: one line each, no levels. Never given a password, key, setting, request or
// reply body. Tests may capture the lines to check what was (not) written.
class Log {
  public:
    using Sink = std::function<void(std::string_view)>;

    static void line(std::string_view text);
    // Replaces where lines go (stderr when reset with nullptr); returns the previous sink.
    static Sink setSink(Sink sink);
};

}  // namespace kit
