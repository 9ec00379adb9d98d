#pragma once

#include <cstdint>
#include <optional>

// What the sign-up form shows for the result code of an order reply, and what the code does to
// the coupon. The two order commands share their codes but for the last two.
class OrderReplyMessage {
  public:
    struct Message {
        const char* title;
        const char* text;
    };

    // What the form tells of an activity the user has joined already.
    static Message repeatedSignUp();
    // Nothing for a code that shows no dialog.
    static std::optional<Message> forReply(bool alipay, std::int64_t rt);
    // The server refused the coupon the order carried.
    static bool dropsCoupon(std::int64_t rt);
};
