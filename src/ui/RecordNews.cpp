#include "ui/RecordNews.h"

#include "kit/foundation/NotificationCenter.h"

void RecordNews::tell(const char* news, const kit::Value& recordId, bool holds) {
    // By its text: one record is one id, whether the reply gave it as a number or a text.
    kit::NotificationCenter::defaultCenter().postNotificationName(news, kit::Value(recordId.text()),
                                                                  kit::Value(holds));
}

void RecordNews::listen(const std::shared_ptr<void>& owner, const char* news, Listener listener) {
    kit::NotificationCenter::defaultCenter().addObserver(
        owner, news, [listener = std::move(listener)](const kit::Notification& notification) {
            listener(notification.object, notification.userInfo.boolValue());
        });
}
