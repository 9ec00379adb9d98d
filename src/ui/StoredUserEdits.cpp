/*
 * Saves the edit before posting, so observers that redraw read the stored user already merged.
 */
#include "ui/StoredUserEdits.h"

#include "store/ZQFileCenter.h"

void StoredUserEdits::store(const UserInfo& edited, const std::string& written) {
    ZQFileCenter::sharedFileCenter().saveUserInfo(edited);
    kit::NotificationCenter::defaultCenter().postNotificationName(savedNotification, kit::Value(written));
}
