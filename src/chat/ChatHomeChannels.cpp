#include "chat/ChatHomeChannels.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chat/ChatWrites.h"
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
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    XmlCommand command(opType);
    command.field("userId", user ? user->userId : kit::Value());
    return command;
}

}  // namespace

ChatHomeChannels::ChatHomeChannels() {
    using Element = FriendListChannel::Element;
    const Element userId{"userId", &FriendInfo::c_userId};
    const Element userName{"userName", &FriendInfo::c_userName};
    const Element userHead{"userHead", &FriendInfo::c_userHead};
    const Element userSex{"userSex", &FriendInfo::c_userSex};
    friendChannel = std::make_shared<FriendListChannel>(
        ChatChannel::Kind{friendsNotification},
        std::vector<Element>{userId, userName, userHead, userSex, {"userSign", &FriendInfo::c_userSign}});
    friendChannel->keepsNames = true;
    recentChannel = std::make_shared<FriendListChannel>(
        ChatChannel::Kind{recentNotification}, std::vector<Element>{userId,
                                                                    userName,
                                                                    userHead,
                                                                    {"message", &FriendInfo::c_message},
                                                                    {"regTime", &FriendInfo::c_regTime},
                                                                    {"isRead", &FriendInfo::c_isRead}});
    receFriChannel = std::make_shared<FriendListChannel>(
        ChatChannel::Kind{requestsNotification}, std::vector<Element>{userId,
                                                                      userName,
                                                                      userHead,
                                                                      userSex,
                                                                      {"msg", &FriendInfo::c_message},
                                                                      {"state", &FriendInfo::c_State}});
    acceptChannel = std::make_shared<ChatChannel>(
        ChatChannel::Kind{acceptNotification, XmlPostConnection::timeoutSeconds, false, true},
        std::set<std::string>{"rt"});
    hintChannel =
        std::make_shared<ChatChannel>(ChatChannel::Kind{redPointNotification, redPointTimeout, false},
                                      std::set<std::string>{"hasFriendVerify", "hasNewMsg", "hasNewFriend"});
}

void ChatHomeChannels::requestFriendList() {
    friendChannel->start(userCommand("getFriendList").field("type", "1").text());
}

void ChatHomeChannels::requestRecentList() {
    recentChannel->start(userCommand("getMessageSession").text());
}

void ChatHomeChannels::requestReceiveList() {
    receFriChannel->start(userCommand("getVerifyFriendList").text());
}

void ChatHomeChannels::requestPane(std::int64_t pane) {
    if (pane == recentPane) {
        requestRecentList();
    } else if (pane == friendsPane) {
        requestFriendList();
    } else if (pane == requestsPane) {
        requestReceiveList();
    }
}

void ChatHomeChannels::requestRedPoint() {
    hintChannel->start(userCommand("getAllRedPoint").text());
}

void ChatHomeChannels::requestAccept(const kit::Value& friendId) {
    acceptChannel->startWriting(userCommand("acceptFriend").field("friendId", friendId).text(),
                                ChatWrites::friendRequestOf(friendId));
}

void ChatHomeChannels::requestDelete(std::int64_t pane, const kit::Value& friendId, ReplyContext context,
                                     Deleted deleted) {
    const char* opType = pane == recentPane ? "delSession" : "delVerifyMsg";
    auto request =
        ZQUrlRequest<ZQRtInfo>::initWithRequestBody(userCommand(opType).field("friendId", friendId).text(),
                                                    std::nullopt, opType, false, std::move(context));
    request->requestResult([deleted = std::move(deleted)](const ZQError& error, const auto&,
                                                          const std::shared_ptr<ZQRtInfo>& record) {
        deleted(error.code == 0 && record && ReplyCode::of(record->rt) == 0);
    });
}

std::array<ChatChannel*, 5> ChatHomeChannels::all() const {
    return {friendChannel.get(), recentChannel.get(), receFriChannel.get(), acceptChannel.get(),
            hintChannel.get()};
}

void ChatHomeChannels::ownedBy(const std::weak_ptr<const void>& owner) {
    for (ChatChannel* channel : all()) {
        channel->ownedBy(owner);
    }
}

void ChatHomeChannels::observe(const std::shared_ptr<void>& owner) {
    for (ChatChannel* channel : all()) {
        channel->observe(owner);
    }
}

void ChatHomeChannels::cancelLists() {
    friendChannel->cancel();
    receFriChannel->cancel();
    recentChannel->cancel();
}
