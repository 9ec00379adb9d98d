#pragma once

#include <string>

#include "kit/foundation/Value.h"

// What push routing asks of the one-to-one chat while it is on screen.
class ChatPushRole {
  public:
    virtual ~ChatPushRole() = default;
    // `c_userId` of the friend the chat is with; nil when it has none.
    virtual kit::Value chatFriendUserId() const = 0;
    // Reloads the conversation when the id is the friend's.
    virtual void pushNotifiUpdataMessage(const std::string& userId) = 0;
};
