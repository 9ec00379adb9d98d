#pragma once

#include <string>

#include "kit/foundation/Value.h"

// The records chat's writes change, each written once at a time whichever screen sends it
// (PendingWrites); the controls that would write one are gated on the same name. Texts and
// pictures make new records: they go side by side.
namespace ChatWrites {

// A follow or its withdrawal.
inline std::string followOf(const kit::Value& personId) {
    return "follow/" + personId.text();
}
// Every write of the user's tie to a person as a friend: a friend request sent, a friendship
// ended, the person's own request accepted or deleted. One record, so none of them crosses another
// and every control that would send one waits for the one in flight.
inline std::string friendshipWith(const kit::Value& personId) {
    return "friendship/" + personId.text();
}
// Told to every screen showing the person once the server took a follow or a friendship, or their
// end (RecordNews).
inline constexpr const char* followNews = "PersonFollowChanged";
inline constexpr const char* friendshipNews = "PersonFriendshipChanged";

// A conversation's deletion.
inline std::string conversationOf(const kit::Value& personId) {
    return "conversation/" + personId.text();
}

// Texts not taken after their chat was left wait for the next chat of the same conversation
// (UnsentDrafts).
inline std::string draftsOfFriendChat(const std::string& friendId) {
    return "friendChat/" + friendId;
}
inline std::string draftsOfRoom(const std::string& socId) {
    return "room/" + socId;
}

}  // namespace ChatWrites
