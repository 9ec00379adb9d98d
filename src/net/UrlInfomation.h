#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/UseUrlConnect.h"
#include "records/UserInfo.h"
#include "records/ZQAllInformationInfo.h"

// Fetches a person's home record ("getAllInformationById") for the current user or another
// person. Sends the current user's request when made; kept alive by its transport while a
// request is in flight.
class UrlInfomation : public UseUrlConnectDelegate, public std::enable_shared_from_this<UrlInfomation> {
  public:
    // The filled record whatever its rt, or nil when the request failed.
    using Block = std::function<void(const std::shared_ptr<ZQAllInformationInfo>& info)>;

    static constexpr std::string_view connectId = "getAllInformationById";

    static std::shared_ptr<UrlInfomation> init();
    // The same as init(); callers follow it at once with requestPersonInformation().
    static std::shared_ptr<UrlInfomation> initWithPersonId();

    // Each replaces the request still in flight, which then delivers nothing.
    void requestInformation();
    void requestPersonInformation(const std::string& personId);

    void netWorkGetInfomation(Block block) { urlInfomationBlock_ = std::move(block); }

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

  private:
    UrlInfomation();
    void request(const std::string& friendId);

    std::shared_ptr<UseUrlConnect> infomationConnect_;
    std::shared_ptr<UserInfo> userInfo_;
    Block urlInfomationBlock_;
};
