/*
 * Polls one circle's messages: a start stores the id, fetches at once and sets a repeating timer
 * whose ticks fetch again. Replies arrive in NetWorkFinished, which drops foreign ids and
 * refusals, converts the rest and passes the list to the receiver. The id, timer, connection and
 * receiver are shared state, so a new start takes over from the polling before it.
 */
#include "chat/ZQChatRoomUpData.h"

#include "kit/foundation/ProcessMemory.h"
#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"

const std::shared_ptr<ZQChatRoomUpData>& ZQChatRoomUpData::defaultZQUpDataChatRoom() {
    static kit::ProcessLocal<std::shared_ptr<ZQChatRoomUpData>> shared(
        [] { return std::make_shared<ZQChatRoomUpData>(); });
    return *shared;
}

void ZQChatRoomUpData::startUpDataChat(const std::string& circleId,
                                       const std::shared_ptr<kit::LoadCover>& cover) {
    socId_ = circleId;
    cancelFetch();
    if (upDataTimer_) {
        upDataTimer_->invalidate();
        upDataTimer_.reset();
    }
    upDataChatInfo(cover);
    // The timer callback holds only a weak pointer, so it does not keep the poller alive, and a
    // tick after its end does nothing.
    std::weak_ptr<ZQChatRoomUpData> weak = weak_from_this();
    upDataTimer_ = kit::Timer::scheduled(interval, true, [weak](kit::Timer&) {
        if (auto poller = weak.lock()) {
            poller->upDataChatInfo();
        }
    });
}

void ZQChatRoomUpData::stopUpdataChat() {
    cancelFetch();
    if (upDataTimer_) {
        upDataTimer_->invalidate();
        upDataTimer_.reset();
    }
}

void ZQChatRoomUpData::stopUpdataChatOf(const void* owner) {
    // Once another screen has installed its receiver the owners differ, so a screen that closes
    // late leaves its successor's polling running.
    if (owner_ == owner) {
        stopUpdataChat();
    }
}

void ZQChatRoomUpData::cancelFetch() {
    if (chatConnect_) {
        chatConnect_->cancelConnect();
        chatConnect_.reset();
    }
}

void ZQChatRoomUpData::upDataChatInfo(const std::shared_ptr<kit::LoadCover>& cover) {
    // One fetch at a time: a request still unanswered at the next tick is cancelled and replaced.
    cancelFetch();
    XmlCommand command("findChatSociatyList");
    command.field("socId", socId_);
    chatConnect_ = UseUrlConnect::initConnecWithRequestXml(
        command.text(), std::nullopt, weak_from_this(), connectId, ReplyContext::of(*this).covering(cover));
    chatConnect_->connect();
}

void ZQChatRoomUpData::NetWorkFinished(const kit::Value& result, const std::string& replyConnectId) {
    if (replyConnectId != connectId) {
        return;
    }
    // A refused list is no list: the room keeps what it shows.
    if (ZQObjectReflectToCategory::isRefusal(result)) {
        return;
    }
    messageArray_ = ZQObjectReflectToCategory::getObjectData(std::make_shared<ZQPersonInfo>(), result);
    if (zQChatRoomUpDataBlock_) {
        // A copy, so a receiver that replaces itself while it runs stays valid.
        Receiver receiver = zQChatRoomUpDataBlock_;
        receiver(messageArray_);
    }
}
