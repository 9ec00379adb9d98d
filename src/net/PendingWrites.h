#pragma once

#include <memory>
#include <set>
#include <string>

// The fields and records being written now: while a write of one is in flight, a second write of
// the same is not sent, so two of them never cross at the server. Main thread only.
class PendingWrites {
  public:
    // A write of one field or record in flight, until this is destroyed.
    class Hold {
      public:
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        friend class PendingWrites;
        explicit Hold(std::string written) : written_(std::move(written)) {}

        std::string written_;
    };

    // True while a write of `written` is in flight: the control that would send another takes no
    // taps.
    static bool has(const std::string& written);
    // Starts a write of `written`: nothing when one is in flight already.
    static std::unique_ptr<Hold> begin(const std::string& written);

  private:
    static std::set<std::string>& inFlight();
};
