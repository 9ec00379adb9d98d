#pragma once

#include <cstdint>
#include <map>
#include <string>

// The texts of an input bar (a chat's, a reply bar) that are not sent yet: the one in the bar and
// those waiting behind it. A text that fails comes back as a draft of its own, in the order the
// texts were written, ahead of what was being typed, so each goes out again as it was and none is
// glued to another. The bar shows the oldest; each send brings in the next.
class TypedDrafts {
  public:
    // The place of a text in the order written, one order for every bar: a text sent from one
    // screen may come back in the bar of another.
    using Order = std::uint64_t;
    // Failed texts by their place in the order written.
    using Texts = std::map<Order, std::string>;

    struct Sent {
        Order order;
        // What the bar shows after the send.
        std::string bar;
    };

    struct Left {
        Texts failed;
        // What the bar shows after: what was being typed.
        std::string bar;
    };

    // The bar's text leaves.
    Sent send();
    // The user emptied the bar and sent nothing: what the bar shows now, the next draft if any.
    std::string dropped();
    // The text sent as `order` failed while the bar shows `bar`: what the bar shows now.
    std::string failed(Order order, std::string text, const std::string& bar);
    // The bar's screen goes while the bar shows `bar`: every failed text leaves it, the one in the
    // bar as it reads now and those waiting behind it.
    Left leave(const std::string& bar);

  private:
    // What is being typed comes after every text written before it.
    static constexpr Order typing = UINT64_MAX;

    // The bar takes the oldest draft waiting.
    std::string takeOldest();

    // The order of the draft in the bar; `typing` for a new text.
    Order inBar_ = typing;
    Texts waiting_;
};
