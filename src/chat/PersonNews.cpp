/*
 * Carries tie changes between screens over the notification center: tell posts under a name chosen
 * by the tie, with the person's id as text in the object and the flag in userInfo, and observe
 * unpacks the same two fields for its callback.
 */
#include "chat/PersonNews.h"

#include "kit/foundation/NotificationCenter.h"

namespace {

const char* nameOf(PersonNews::Tie tie) {
    return tie == PersonNews::Tie::follow ? "PersonFollowChanged" : "PersonFriendshipChanged";
}

}  // namespace

void PersonNews::tell(Tie tie, const kit::Value& personId, bool holds) {
    kit::NotificationCenter::defaultCenter().postNotificationName(nameOf(tie), kit::Value(personId.text()),
                                                                  kit::Value(holds));
}

void PersonNews::observe(const std::shared_ptr<void>& owner, Tie tie, Changed changed) {
    kit::NotificationCenter::defaultCenter().addObserver(
        owner, nameOf(tie), [changed = std::move(changed)](const kit::Notification& notification) {
            changed(notification.object.text(), notification.userInfo.boolValue());
        });
}
