/*
 * Carries news about records between screens over the default notification center. The yes-or-no
 * calls, tell and listen, wrap the value calls. The record's id travels as the notification's
 * object and the news itself as its userInfo.
 */
#include "ui/RecordNews.h"

#include "kit/foundation/NotificationCenter.h"

void RecordNews::tell(const char* news, const kit::Value& recordId, bool holds) {
    tellValue(news, recordId, kit::Value(holds));
}

void RecordNews::tellValue(const char* news, const kit::Value& recordId, kit::Value value) {
    // By its text: one record is one id, whether the reply gave it as a number or a text.
    kit::NotificationCenter::defaultCenter().postNotificationName(news, kit::Value(recordId.text()),
                                                                  std::move(value));
}

void RecordNews::listen(const std::shared_ptr<void>& owner, const char* news, Listener listener) {
    listenToValue(owner, news,
                  [listener = std::move(listener)](const kit::Value& recordId, const kit::Value& value) {
                      listener(recordId, value.boolValue());
                  });
}

void RecordNews::listenToValue(const std::shared_ptr<void>& owner, const char* news, ValueListener listener) {
    // No record id is given when observing, so the listener has to compare the id it receives with
    // its own, as text, because tellValue posts it that way.
    kit::NotificationCenter::defaultCenter().addObserver(
        owner, news, [listener = std::move(listener)](const kit::Notification& notification) {
            listener(notification.object, notification.userInfo);
        });
}
