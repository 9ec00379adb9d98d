#pragma once

#include <map>
#include <string>
#include <vector>

#include "account/MinePushRole.h"
#include "chat/ChatHomePushRole.h"
#include "chat/ChatPushRole.h"
#include "circles/GuildInfoReceiver.h"
#include "kit/foundation/Value.h"
#include "kit/ui/ViewController.h"
#include "ui/ChatPaneReceiver.h"
#include "ui/GuildInteractionPushRole.h"
#include "ui/PersonInfoReceiver.h"
#include "ui/RunPictureReceiver.h"
#include "ui/SocIdReceiver.h"

// Stands in for a real screen in tests that check what other screens hand it: it answers to
// the class name it stands for, keeps what callers hand it (passInfo, passSocId, passFlag,
// passId, the run picture ...), plays every push role by recording the calls, and registers itself in its
// role the way the real screen of that name does.
class PlaceholderViewController : public kit::ViewController,
                                  public GuildInteractionPushRole,
                                  public ChatHomePushRole,
                                  public ChatPushRole,
                                  public MinePushRole,
                                  public SocIdReceiver,
                                  public PersonInfoReceiver,
                                  public ChatPaneReceiver,
                                  public GuildInfoReceiver,
                                  public RunPictureReceiver {
  public:
    explicit PlaceholderViewController(std::string standsFor) : standsFor_(std::move(standsFor)) {}

    std::string className() const override { return standsFor_; }

    void setProperty(const std::string& name, kit::Value value) { properties_[name] = std::move(value); }
    // Nil when never set.
    const kit::Value& property(const std::string& name) const;

    // Each role call as "selector argument", in order.
    const std::vector<std::string>& receivedCalls() const { return calls_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void backGroundChatPushNotify(std::int64_t pane) override;
    void pushNotifiShowHint() override;
    void backGroundPushNotifi(std::int64_t pane) override;
    void pushNotifiChatHomeShowHint(std::int64_t pane) override;
    // The `c_userId` of the "info" property.
    kit::Value chatFriendUserId() const override;
    void pushNotifiUpdataMessage(const std::string& userId) override;
    void skipToFansView() override;

    // Kept as the properties "passSocId", "passInfo" (the record's fields) and "passFlag".
    void setPassSocId(const kit::Value& socId) override;
    void setPassInfo(std::shared_ptr<ZQAllInformationInfo> info) override;
    void setPassInfo(std::shared_ptr<ZQGuildInfo> info) override;
    void setPassFlag(std::int64_t pane) override;
    // Kept as the properties "imageData" and "shareDesc".
    void setRunPicture(std::string jpeg, std::string text) override;

  private:
    void record(std::string call) { calls_.push_back(std::move(call)); }
    // Hands the registration of the chat screen this one stands for, if any, to `use`.
    template <class Use>
    void withChatRegistration(Use use) const;

    std::string standsFor_;
    std::map<std::string, kit::Value> properties_;
    std::vector<std::string> calls_;
};
