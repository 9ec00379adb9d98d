/*
 * Holds the requests of the chat home in two kinds. Three lists and the red-point hints are reads
 * and go through channels, which the caller must give an owner and an observer before it starts
 * them. Accepting and deleting are writes: each goes out as a request of its own and answers
 * through a block, so cancelling the lists does not touch it. All commands are built by
 * userCommand, which puts the current user's id first.
 */
#include "chat/ChatHomeChannels.h"

#include <array>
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
constexpr const char* redPointNotification = "parserChatAllPoint";
constexpr double redPointTimeout = 30.0;

// A command of the current user, started with its userId.
XmlCommand userCommand(const char* opType) {
    auto user = ZQFileCenter::sharedFileCenter().loadUserInfo();
    XmlCommand command(opType);
    // Without a stored user the command is still built, with a default kit::Value as the id.
    command.field("userId", user ? user->userId : kit::Value());
    return command;
}

}  // namespace

ChatHomeChannels::ChatHomeChannels() {
    using Element = FriendListChannel::Element;
    // The elements shared by the lists are named once here. Each channel then lists what its own
    // reply carries, pairing an element name with the FriendInfo field that receives its text.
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
    // This reply calls the text msg where the recent list calls it message; both end up in
    // c_message, so rows of either list read the same field.
    receFriChannel = std::make_shared<FriendListChannel>(
        ChatChannel::Kind{requestsNotification}, std::vector<Element>{userId,
                                                                      userName,
                                                                      userHead,
                                                                      userSex,
                                                                      {"msg", &FriendInfo::c_message},
                                                                      {"state", &FriendInfo::c_State}});
    // A plain channel without a list: the three flags reach the screen one by one through
    // onElementRead. The false lets an older request run on when a new one starts, but its bytes
    // are ignored, so only the newest answer counts.
    hintChannel =
        std::make_shared<ChatChannel>(ChatChannel::Kind{redPointNotification, redPointTimeout, false},
                                      std::set<std::string>{"hasFriendVerify", "hasNewMsg", "hasNewFriend"});
}

void ChatHomeChannels::requestFriendList(const std::shared_ptr<kit::LoadCover>& cover) {
    friendChannel->start(userCommand("getFriendList").field("type", "1").text(), cover);
}

void ChatHomeChannels::requestRecentList(const std::shared_ptr<kit::LoadCover>& cover) {
    recentChannel->start(userCommand("getMessageSession").text(), cover);
}

void ChatHomeChannels::requestReceiveList(const std::shared_ptr<kit::LoadCover>& cover) {
    receFriChannel->start(userCommand("getVerifyFriendList").text(), cover);
}

void ChatHomeChannels::requestPane(std::int64_t pane, const std::shared_ptr<kit::LoadCover>& cover) {
    if (pane == recentPane) {
        requestRecentList(cover);
    } else if (pane == friendsPane) {
        requestFriendList(cover);
    } else if (pane == requestsPane) {
        // A pane that is none of the three sends nothing, and the cover passed in is not kept.
        requestReceiveList(cover);
    }
}

void ChatHomeChannels::requestRedPoint() {
    // Sent without a cover, so it can run in the background of whatever the screen shows.
    hintChannel->start(userCommand("getAllRedPoint").text());
}

void ChatHomeChannels::requestAccept(const kit::Value& friendId, ReplyContext context, Answered answered) {
    write("acceptFriend", friendId, std::move(context), std::move(answered));
}

void ChatHomeChannels::requestDelete(std::int64_t pane, const kit::Value& friendId, ReplyContext context,
                                     Answered answered) {
    // Only the recent pane deletes a session. Every other value, the friends pane included, sends
    // delVerifyMsg, so the caller has to pass the pane the row really belongs to.
    write(pane == recentPane ? "delSession" : "delVerifyMsg", friendId, std::move(context),
          std::move(answered));
}

void ChatHomeChannels::write(const char* opType, const kit::Value& friendId, ReplyContext context,
                             Answered answered) {
    // The opType serves twice, as the command's own type and as an argument of the request. The
    // context is moved in, so each write needs one of its own.
    auto request =
        ZQUrlRequest<ZQRtInfo>::initWithRequestBody(userCommand(opType).field("friendId", friendId).text(),
                                                    std::nullopt, opType, false, std::move(context));
    request->requestResult([answered = std::move(answered)](const ZQError& error, const auto&,
                                                            const std::shared_ptr<ZQRtInfo>& record) {
        // An empty answer means that no usable reply came: an error code other than 0, or no
        // record. Otherwise the block gets the server's code, which can also be a refusal, so
        // having a value does not yet mean success.
        if (error.code != 0 || !record) {
            answered(std::nullopt);
        } else {
            answered(ReplyCode::of(record->rt));
        }
    });
}

// Plain pointers for a short loop; the shared pointers in this object keep the channels alive. A
// channel added later must be listed here too, or it gets neither owner nor observer.
std::array<ChatChannel*, 4> ChatHomeChannels::all() const {
    return {friendChannel.get(), recentChannel.get(), receFriChannel.get(), hintChannel.get()};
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

// The hint channel is left out, so a red-point request under way still delivers its flags after
// the lists are cancelled.
void ChatHomeChannels::cancelLists() {
    friendChannel->cancel();
    receFriChannel->cancel();
    recentChannel->cancel();
}
