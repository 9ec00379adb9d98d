#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/ActivityInfo.h"
#include "kit/foundation/Value.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"

class JoinActivityViewController;

// A free sign-up sent from an activity's page: a write, kept (KeptWrites) until the server
// answers, so that its answer counts after the user left the page; it, a refusal and a time-out
// are told over the screen in front. It reports to the page of its activity while one is there. An
// accepted sign-up stays kept until logout: its activity is joined (JoinedActivity) even in a list
// fetched before the server recorded it. A second sign-up for the same activity waits until the
// first is answered, and none goes once one was accepted.
class FreeSignUp : public UseUrlConnectDelegate, public std::enable_shared_from_this<FreeSignUp> {
  public:
    static constexpr const char* connectId = "requestJoin";

    // Sends the sign-up, unless one for the activity is under way; the page's sign-up cover stays
    // up until it ends.
    static void send(const std::shared_ptr<ActivityInfo>& activity, const kit::Value& userId,
                     const std::string& phone, std::weak_ptr<JoinActivityViewController> page);
    // A page opened for an activity whose sign-up is under way hears of it from now on, its cover
    // up until it ends.
    static void attach(const std::shared_ptr<JoinActivityViewController>& page);
    // A sign-up of the activity was accepted since the user logged in.
    static bool isAccepted(const kit::Value& activityId);
    static std::vector<std::shared_ptr<ActivityInfo>> acceptedActivities();

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

  private:
    FreeSignUp(std::shared_ptr<ActivityInfo> activity, std::weak_ptr<JoinActivityViewController> page);
    // The sign-up of the activity kept: under way, or accepted.
    static std::shared_ptr<FreeSignUp> keptFor(const kit::Value& activityId);

    void start(const kit::Value& userId, const std::string& phone);
    void answered(std::int64_t rt);

    std::shared_ptr<ActivityInfo> activity_;
    std::weak_ptr<JoinActivityViewController> page_;
    std::shared_ptr<UseUrlConnect> connect_;
    // The sign-up's cover on the page it reports to, let go at its answer, its failure or logout.
    std::shared_ptr<const void> pageCover_;
    bool accepted_ = false;
};
