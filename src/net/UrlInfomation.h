#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Weakly.h"
#include "net/ReplyContext.h"
#include "net/UseUrlConnect.h"
#include "records/UserInfo.h"
#include "records/ZQAllInformationInfo.h"

// Fetches a person's home record ("getAllInformationById") for the current user or another
// person. Sends the current user's request when made; kept alive by its transport while a
// request is in flight, whose answer reaches the block only while its context holds.
class UrlInfomation : public UseUrlConnectDelegate, public std::enable_shared_from_this<UrlInfomation> {
  public:
    // The filled record whatever its rt, or nil when the request failed.
    using Block = std::function<void(const std::shared_ptr<ZQAllInformationInfo>& info)>;

    static constexpr std::string_view connectId = "getAllInformationById";

    // The current user's record, asked at once for `context`.
    static std::shared_ptr<UrlInfomation> init(ReplyContext context);
    // The same as init(); callers follow it at once with requestPersonInformation().
    static std::shared_ptr<UrlInfomation> initWithPersonId(ReplyContext context);

    // Each replaces the request still in flight, which then delivers nothing.
    void requestInformation(ReplyContext context);
    void requestPersonInformation(const std::string& personId, ReplyContext context);

    void netWorkGetInfomation(Block block) { urlInfomationBlock_ = std::move(block); }
    // A block called with the live owner first, `function(owner, info)`, and not at all once the
    // owner is gone.
    template <class Owner, class Function>
    requires requires(Owner& owner) { owner.shared_from_this(); }
    void netWorkGetInfomation(Owner& owner, Function function) {
        netWorkGetInfomation(Block(kit::weakly(&owner, std::move(function))));
    }

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

  private:
    UrlInfomation();
    void request(const std::string& friendId, ReplyContext context);

    std::shared_ptr<UseUrlConnect> infomationConnect_;
    std::shared_ptr<UserInfo> userInfo_;
    Block urlInfomationBlock_;
};
