#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/clients/QQLoginDelegate.h"
#include "kit/clients/QQOAuth.h"
#include "kit/foundation/Notification.h"
#include "kit/foundation/Value.h"
#include "net/InFlightRequests.h"
#include "net/RequestFlight.h"
#include "share/ZQThirdInfo.h"

// Learns who the user is at WeChat or QQ and hands that identity to the caller's block, and
// tells whether WeChat and QQ can be used on this phone. One instance for the process, which a
// kill forgets. Main thread only; the two WeChat web requests run on transfer threads and fail
// after 15 s of the run loop's clock without an answer; logout ends a road under way (the wait
// for WeChat's or QQ's hand-back and its web requests) with every other request
// (InFlightRequests).
class ZQThirdLogin : public kit::QQLoginDelegate, public std::enable_shared_from_this<ZQThirdLogin> {
  public:
    using Block = std::function<void(const ZQThirdInfo& info)>;
    // How long a WeChat web step may go unanswered on the run loop's clock.
    static constexpr double webTimeoutSeconds = 15.0;

    static const std::shared_ptr<ZQThirdLogin>& defaultThirdLoginManager();

    // Replaces the block the next road ends with; it stays set after use.
    void getThirdLoginUserInfoSccuss(Block block) { zQThirdLoginBLock = std::move(block); }
    void weixinLogin();
    void qqLogin();

    // Installed and supporting the library's interface; an outdated WeChat also gets a toast.
    bool checkWX() const;
    // The same answer without the toast, for a check the user did not ask for.
    bool isWXUsable() const;
    bool checkQQ() const;

    Block zQThirdLoginBLock;
    std::vector<std::string> permissions;

    void loginFinished() override;
    void userInfoReceived(const kit::QQUserInfoResponse& response) override;

    // Steps of the WeChat road, public for the notification and the transfers.
    void getAccessTokenWithCode(const kit::Notification& notification);
    void getUserInfoWxToken(const std::string& accessToken, const std::string& openId);

    ZQThirdLogin() = default;

  private:
    using JsonStep = std::function<void(const kit::Value& json)>;

    // Logout ends the road under way: registered once a road starts, until logout.
    void enrolRoad();
    void sendCodeRequest();
    // GETs the address off the main thread and hands a well-formed answer without an error
    // code to the next step on the main thread; anything else ends the road.
    void fetchJson(const std::string& url, const std::string& stepName, JsonStep next);
    // The web request under way ends: answered, timed out or given up (its transfer cancelled).
    void endWebRequest();
    static void endWebRequestOf(const std::weak_ptr<ZQThirdLogin>& weakSelf);
    // Starting one road ends the other, whose answer would otherwise be taken for this one's.
    void abandonWeChat();
    void abandonQQ();
    void finish(const ZQThirdInfo& info) const;
    static std::string webApiUrl(const std::string& pathAndQuery);
    static std::string escaped(const std::string& value);
    static std::string makeState();

    std::shared_ptr<kit::QQOAuth> tencentOAuth_;
    std::optional<std::string> wxState_;
    RequestFlight webFlight_;
    std::optional<InFlightRequests::Ticket> roadTicket_;
};
