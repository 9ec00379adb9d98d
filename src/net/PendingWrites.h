#pragma once

#include <memory>
#include <set>
#include <string>

// The fields and records being written now: while a write of one is in flight, a second write of
// the same is not sent, so two of them never cross at the server. Every start and end of a write
// is posted as `changedNotification` with the record's name as its object, so every control that
// would write the record can show whether it takes taps. Main thread only.
class PendingWrites {
  public:
    static constexpr const char* changedNotification = "PendingWritesChanged";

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

    // True while a write of `written` is in flight.
    static bool has(const std::string& written);
    // Starts a write of `written`: nothing when one is in flight already.
    static std::unique_ptr<Hold> begin(const std::string& written);

  private:
    static std::set<std::string>& inFlight();
    static void changed(const std::string& written);
};
