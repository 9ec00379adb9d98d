/*
 * Asks the server for one person's record and hands the result to urlInfomationBlock_. request()
 * builds the command, replaces the previous connection and names this object as delegate; the
 * answer or the time-out then comes back through the NetWork methods. Both drop what arrives while
 * no block is set, so the block has to be in place by then.
 */
#include "net/UrlInfomation.h"

#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "store/ZQFileCenter.h"

UrlInfomation::UrlInfomation() : userInfo_(ZQFileCenter::sharedFileCenter().loadUserInfo()) {}

std::shared_ptr<UrlInfomation> UrlInfomation::init(ReplyContext context) {
    std::shared_ptr<UrlInfomation> fetcher(new UrlInfomation());
    // Sent from here and not from the constructor: weak_from_this() is empty until a shared_ptr
    // owns the object.
    fetcher->requestInformation(std::move(context));
    return fetcher;
}

std::shared_ptr<UrlInfomation> UrlInfomation::initWithPersonId(ReplyContext context) {
    return init(std::move(context));
}

void UrlInfomation::requestInformation(ReplyContext context) {
    request("0", std::move(context));
}

void UrlInfomation::requestPersonInformation(const std::string& personId, ReplyContext context) {
    request(personId, std::move(context));
}

void UrlInfomation::request(const std::string& friendId, ReplyContext context) {
    // Every request uses the same connectId, so the id could not tell an older reply from the
    // newer one; the older connection is cancelled first.
    if (infomationConnect_) {
        infomationConnect_->cancelConnect();
    }
    std::string command = XmlCommand("getAllInformationById")
                              .field("userId", userInfo_ ? userInfo_->userId : kit::Value())
                              .field("friendId", friendId)
                              .text();
    infomationConnect_ = UseUrlConnect::initConnecWithRequestXml(command, std::nullopt, weak_from_this(),
                                                                 std::string(connectId), std::move(context));
    infomationConnect_->holdWhileInFlight(weak_from_this());
    infomationConnect_->connect();
}

void UrlInfomation::NetWorkFinished(const kit::Value& result, const std::string& replyConnectId) {
    if (replyConnectId != connectId || !urlInfomationBlock_) {
        return;
    }
    auto info = std::make_shared<ZQAllInformationInfo>();
    ZQObjectReflectToCategory::getObjectData(*info, result);
    urlInfomationBlock_(info);
}

void UrlInfomation::NetWorkTimeoutWithConnectId(const std::string& replyConnectId) {
    if (replyConnectId == connectId && urlInfomationBlock_) {
        // Null marks the time-out; an answer passes a new object instead, so the block must test
        // for null before using it.
        urlInfomationBlock_(nullptr);
    }
}
