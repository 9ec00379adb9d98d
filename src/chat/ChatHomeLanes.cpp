/*
 * Builds the current user's XML commands and starts each on the lane that reads its reply. The
 * constructor fixes, lane by lane, which reply elements are read and, for the three lists, which
 * FriendInfo field takes each one. The request methods then only compose the command text and
 * start the matching lane, whose replies reach the screen registered through observe. Deletions
 * bypass the lanes: each has a request of its own and answers through a callback, so cancelLists
 * does not touch them.
 */
#include "chat/ChatHomeLanes.h"

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "net/ReplyCode.h"
#include "net/XmlCommand.h"
#include "net/ZQUrlRequest.h"
#include "records/ZQRtInfo.h"
#include "store/ZQFileCenter.h"

namespace {

constexpr const char* friendsNotification = "getFriendList";
constexpr const char* recentNotification = "getRecentChatList";
constexpr const char* requestsNotification = "getRecieveList";
constexpr const char* acceptNotification = "getAcceptResult";
constexpr const char* redPointNotification = "parserChatAllPoint";
constexpr double redPointTimeout = 30.0;

// A command of the current user, started with its userId.
XmlCommand userCommand(const char* opType) {
    // With no stored user the command still goes out, its userId field holding an empty Value, so
    // callers need no check of their own.
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    XmlCommand command(opType);
    command.field("userId", user ? user->userId : kit::Value());
    return command;
}

}  // namespace

ChatHomeLanes::ChatHomeLanes() {
    using Element = FriendListLane::Element;
    // Each Element pairs a reply element's name with the FriendInfo member it fills. The id, name
    // and head go into all three lists, the sex into friends and requests.
    const Element userId{"userId", &FriendInfo::c_userId};
    const Element userName{"userName", &FriendInfo::c_userName};
    const Element userHead{"userHead", &FriendInfo::c_userHead};
    const Element userSex{"userSex", &FriendInfo::c_userSex};
    friendLane = std::make_shared<FriendListLane>(
        ChatLane::Kind{friendsNotification},
        std::vector<Element>{userId, userName, userHead, userSex, {"userSign", &FriendInfo::c_userSign}});
    friendLane->keepsNames = true;
    recentLane = std::make_shared<FriendListLane>(ChatLane::Kind{recentNotification},
                                                  std::vector<Element>{userId,
                                                                       userName,
                                                                       userHead,
                                                                       {"message", &FriendInfo::c_message},
                                                                       {"regTime", &FriendInfo::c_regTime},
                                                                       {"isRead", &FriendInfo::c_isRead}});
    // A request's "msg" fills c_message, the same field as a conversation's "message", so a row
    // can take its detail text from one field in both panes.
    receFriLane = std::make_shared<FriendListLane>(ChatLane::Kind{requestsNotification},
                                                   std::vector<Element>{userId,
                                                                        userName,
                                                                        userHead,
                                                                        userSex,
                                                                        {"msg", &FriendInfo::c_message},
                                                                        {"state", &FriendInfo::c_State}});
    acceptLane = std::make_shared<ChatLane>(ChatLane::Kind{acceptNotification}, std::set<std::string>{"rt"});
    // This is the one lane given a timeout, 30.0; the others name only their notification.
    hintLane =
        std::make_shared<ChatLane>(ChatLane::Kind{redPointNotification, redPointTimeout, false},
                                   std::set<std::string>{"hasFriendVerify", "hasNewMsg", "hasNewFriend"});
}

void ChatHomeLanes::requestFriendList() {
    friendLane->start(userCommand("getFriendList").field("type", "1").text());
}

void ChatHomeLanes::requestRecentList() {
    recentLane->start(userCommand("getMessageSession").text());
}

void ChatHomeLanes::requestReceiveList() {
    receFriLane->start(userCommand("getVerifyFriendList").text());
}

void ChatHomeLanes::requestPane(std::int64_t pane) {
    // A pane number other than 0, 1 or 2 starts nothing and is not reported.
    if (pane == recentPane) {
        requestRecentList();
    } else if (pane == friendsPane) {
        requestFriendList();
    } else if (pane == requestsPane) {
        requestReceiveList();
    }
}

void ChatHomeLanes::requestRedPoint() {
    hintLane->start(userCommand("getAllRedPoint").text());
}

void ChatHomeLanes::requestAccept(const kit::Value& friendId) {
    acceptLane->start(userCommand("acceptFriend").field("friendId", friendId).text());
}

void ChatHomeLanes::requestDelete(std::int64_t pane, const kit::Value& friendId, Deleted deleted) {
    // Every pane but the recent one deletes a friend request, so callers must rule out the friends
    // pane first.
    const char* opType = pane == recentPane ? "delSession" : "delVerifyMsg";
    auto request = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(
        userCommand(opType).field("friendId", friendId).text(), std::nullopt, opType, false);
    // The callback owns `deleted`, since this method returns before the answer is in. `deleted` is
    // called unchecked and must hold a function.
    request->requestResult([deleted = std::move(deleted)](const ZQError& error, const auto&,
                                                          const std::shared_ptr<ZQRtInfo>& record) {
        // The deletion counts as accepted only when the transport reported 0, a record was read
        // and its rt is 0. The order matters: a missing record stops the test before rt is read
        // through it.
        deleted(error.code == 0 && record && ReplyCode::of(record->rt) == 0);
    });
}

void ChatHomeLanes::observe(const std::shared_ptr<void>& owner) {
    for (ChatLane* lane : std::initializer_list<ChatLane*>{
             friendLane.get(), recentLane.get(), receFriLane.get(), acceptLane.get(), hintLane.get()}) {
        lane->observe(owner);
    }
}

void ChatHomeLanes::cancelLists() {
    // The accept and red point lanes keep running, as they carry no list.
    friendLane->cancel();
    receFriLane->cancel();
    recentLane->cancel();
}
