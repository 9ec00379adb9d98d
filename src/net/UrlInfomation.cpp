#include "net/UrlInfomation.h"

#include "net/XmlCommand.h"
#include "net/ZQObjectReflectToCategory.h"
#include "store/ZQFileCenter.h"

UrlInfomation::UrlInfomation() : userInfo_(ZQFileCenter::sharedFileCenter().loadUserInfo()) {}

std::shared_ptr<UrlInfomation> UrlInfomation::init() {
    std::shared_ptr<UrlInfomation> fetcher(new UrlInfomation());
    fetcher->requestInformation();
    return fetcher;
}

std::shared_ptr<UrlInfomation> UrlInfomation::initWithPersonId() {
    return init();
}

void UrlInfomation::requestInformation() {
    request("0");
}

void UrlInfomation::requestPersonInformation(const std::string& personId) {
    request(personId);
}

void UrlInfomation::request(const std::string& friendId) {
    if (infomationConnect_) {
        infomationConnect_->cancelConnect();
    }
    std::string command = XmlCommand("getAllInformationById")
                              .field("userId", userInfo_ ? userInfo_->userId : kit::Value())
                              .field("friendId", friendId)
                              .text();
    infomationConnect_ = UseUrlConnect::initConnecWithRequestXml3(command, std::nullopt, shared_from_this(),
                                                                  std::string(connectId));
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
        urlInfomationBlock_(nullptr);
    }
}
