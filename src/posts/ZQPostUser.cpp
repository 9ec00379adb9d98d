/*
 * Reads the stored user for the post screens, putting an empty record in place of a missing one,
 * so callers can use the result without a null check.
 */
#include "posts/ZQPostUser.h"

#include "kit/foundation/Log.h"
#include "store/ZQFileCenter.h"

std::shared_ptr<UserInfo> ZQPostUser::load() {
    if (auto user = ZQFileCenter::sharedFileCenter().loadUserInfo()) {
        return user;
    }
    kit::Log::line("post screens: no current user stored");
    return std::make_shared<UserInfo>();
}

bool ZQPostUser::isOwn(const UserInfo& user, const kit::Value& authorId) {
    // Without the first test an empty user id would match a record whose author id is empty too.
    return !user.userId.isEmptyText() && authorId.text() == user.userId.text();
}
