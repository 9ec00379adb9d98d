/*
 * Carries a taken support through the default NotificationCenter: the post's id travels as the
 * notification's object and the new state as its userInfo, and the observer unpacks the two for
 * the listener in that order.
 */
#include "posts/PostSupportNews.h"

#include "kit/foundation/NotificationCenter.h"

namespace {

constexpr const char* supportTaken = "PostSupportTaken";

}  // namespace

void PostSupportNews::tell(const kit::Value& postId, bool supported) {
    kit::NotificationCenter::defaultCenter().postNotificationName(supportTaken, postId,
                                                                  kit::Value(supported));
}

void PostSupportNews::listen(const std::shared_ptr<void>& owner, Listener listener) {
    kit::NotificationCenter::defaultCenter().addObserver(
        owner, supportTaken, [listener = std::move(listener)](const kit::Notification& news) {
            listener(news.object, news.userInfo.boolValue());
        });
}
