#pragma once

#include <memory>
#include <string>

#include "activities/ActivityInfo.h"
#include "kit/foundation/Value.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"

class JoinActivityViewController;

// A free sign-up sent from an activity's page: a write, kept (KeptWrites) until the server
// answers, so that its answer counts after the user left the page: an accepted sign-up marks the
// activity joined; it, a refusal and a time-out are told over the screen in front. It reports to
// the page of its activity while one is there. A second sign-up for the same activity waits until the first
// is answered.
class FreeSignUp : public UseUrlConnectDelegate, public std::enable_shared_from_this<FreeSignUp> {
  public:
    static constexpr const char* connectId = "requestJoin";

    // Sends the sign-up, unless one for the activity is under way; false when refused.
    static bool send(const std::shared_ptr<ActivityInfo>& activity, const kit::Value& userId,
                     const std::string& phone, std::weak_ptr<JoinActivityViewController> page);
    // A page opened for an activity whose sign-up is under way hears of it from now on.
    static void attach(const std::shared_ptr<JoinActivityViewController>& page);

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

  private:
    FreeSignUp(std::shared_ptr<ActivityInfo> activity, std::weak_ptr<JoinActivityViewController> page);
    static std::shared_ptr<FreeSignUp> underWayFor(const kit::Value& activityId);

    void start(const kit::Value& userId, const std::string& phone);
    void answered(std::int64_t rt);

    std::shared_ptr<ActivityInfo> activity_;
    std::weak_ptr<JoinActivityViewController> page_;
    std::shared_ptr<UseUrlConnect> connect_;
};
