#pragma once

#include <memory>

#include "records/UserInfo.h"

// The current user as the post screens read it when they load. Without a stored user the
// screens still work, on an empty record: nothing is their own and commands carry no user.
class ZQPostUser {
  public:
    static std::shared_ptr<UserInfo> load();
    // Whether a record's author is this user.
    static bool isOwn(const UserInfo& user, const kit::Value& authorId);
};
