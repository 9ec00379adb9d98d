#pragma once

#include <cstdint>
#include <optional>

// The order of the store's saves and of the reads whose answers save: what a read's answer saves
// never undoes a field saved after the read was sent, so an answer that left the server before a
// write was taken cannot bring back what the write replaced. Main thread only.
class SaveOrder {
  public:
    using Moment = std::uint64_t;

    // A moment later than every one given before.
    static Moment next();

    // While it lives, what the store saves is the answer to a read sent at `sentAt`; with nothing,
    // the answer to a write, which always counts.
    class Answering {
      public:
        explicit Answering(std::optional<Moment> sentAt);
        ~Answering();
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;

      private:
        std::optional<Moment> outer_;
    };

    // When the read being answered now was sent; nothing outside a read's answer.
    static std::optional<Moment> readSentAt();
};
