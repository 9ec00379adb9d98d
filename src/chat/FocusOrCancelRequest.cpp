/*
 * Sends one follow or unfollow command and hands the outcome to the caller's block. initWithFocus
 * creates the request and sends it at once; the connection answers through the two NetWork
 * methods, which check the id and end in deliver, with a parsed record or with nullptr.
 */
#include "chat/FocusOrCancelRequest.h"

#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "store/ZQFileCenter.h"

FocusOrCancelRequest::FocusOrCancelRequest() : userInfo(ZQFileCenter::sharedFileCenter().loadUserInfo()) {}

std::shared_ptr<FocusOrCancelRequest> FocusOrCancelRequest::initWithFocus(bool focus,
                                                                          const kit::Value& focusPersonId,
                                                                          ReplyContext context) {
    // The private constructor rules out std::make_shared. A shared_ptr must own the object before
    // send runs, because weak_from_this gives an empty pointer otherwise.
    std::shared_ptr<FocusOrCancelRequest> request(new FocusOrCancelRequest());
    if (focus) {
        request->send(request->focusConnect, "addFollows", focusConnectId, focusPersonId, std::move(context));
    } else {
        request->send(request->cancelConnect, "delFollows", cancelConnectId, focusPersonId,
                      std::move(context));
    }
    return request;
}

void FocusOrCancelRequest::send(std::shared_ptr<UseUrlConnect>& slot, const char* opType,
                                const char* connectId, const kit::Value& personId, ReplyContext context) {
    if (slot) {
        slot->cancelConnect();
    }
    std::string command = XmlCommand(opType)
                              .field("userId", userInfo ? userInfo->userId : kit::Value())
                              .field("friendId", personId)
                              .text();
    slot = UseUrlConnect::initConnecWithRequestXml(command, std::nullopt, weak_from_this(), connectId,
                                                   std::move(context));
    // Set before connecting: a caller may drop the returned pointer at once, and this object must
    // outlive that to receive the answer.
    slot->holdWhileInFlight(weak_from_this());
    slot->connect();
}

bool FocusOrCancelRequest::isOwnConnectId(const std::string& connectId) {
    return connectId == focusConnectId || connectId == cancelConnectId;
}

void FocusOrCancelRequest::NetWorkFinished(const kit::Value& result, const std::string& connectId) {
    if (isOwnConnectId(connectId)) {
        auto record = std::make_shared<ZQRtInfo>();
        ZQObjectReflectToCategory::getObjectData(*record, result);
        deliver(record);
    }
}

void FocusOrCancelRequest::NetWorkTimeoutWithConnectId(const std::string& connectId) {
    if (isOwnConnectId(connectId)) {
        deliver(nullptr);
    }
}

void FocusOrCancelRequest::deliver(const std::shared_ptr<ZQRtInfo>& result) const {
    // Runs a copy, so the block may replace or clear the member while it is running. With no block
    // attached the result is dropped.
    if (Block block = focusOrCancelRequestBlock) {
        block(result);
    }
}
