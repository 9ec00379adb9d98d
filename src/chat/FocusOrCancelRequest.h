#pragma once

#include <functional>
#include <memory>
#include <string>

#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"
#include "records/UserInfo.h"
#include "records/ZQRtInfo.h"

// One follow or unfollow of a person by the current user, sent when made. Its transport keeps it
// alive until the result is delivered, so callers need not hold it; the result comes only while
// its context holds. A follow is a write: callers send it with ReplyContext::writeBy(owner,
// ChatWrites::followOf(personId)), so one person is followed or unfollowed once at a time.
class FocusOrCancelRequest : public UseUrlConnectDelegate,
                             public std::enable_shared_from_this<FocusOrCancelRequest> {
  public:
    // The reply's record, or nullptr after a connection failure or time-out.
    using Block = std::function<void(const std::shared_ptr<ZQRtInfo>& result)>;

    static constexpr const char* focusConnectId = "AddFocus";
    static constexpr const char* cancelConnectId = "CancelFocus";

    // addFollows when `focus`, else delFollows.
    static std::shared_ptr<FocusOrCancelRequest> initWithFocus(bool focus, const kit::Value& focusPersonId,
                                                               ReplyContext context);

    // Attach right after making the request, in the same turn of the run loop.
    void NetWorkOfRequestFocusBlock(Block block) { focusOrCancelRequestBlock = std::move(block); }

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

    std::shared_ptr<UseUrlConnect> focusConnect;
    std::shared_ptr<UseUrlConnect> cancelConnect;
    std::shared_ptr<UserInfo> userInfo;
    Block focusOrCancelRequestBlock;

  private:
    FocusOrCancelRequest();
    void send(std::shared_ptr<UseUrlConnect>& slot, const char* opType, const char* connectId,
              const kit::Value& personId, ReplyContext context);
    static bool isOwnConnectId(const std::string& connectId);
    void deliver(const std::shared_ptr<ZQRtInfo>& result) const;
};
