#pragma once

#include <memory>
#include <string>

#include "account/MineRt.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "net/UseUrlConnect.h"
#include "net/UseUrlConnectDelegate.h"

// Replaces the logged-in user's password: the old one, the new one and the new one again.
class ChangePasswordViewController : public kit::ViewController,
                                     public kit::TextFieldDelegate,
                                     public UseUrlConnectDelegate {
  public:
    static constexpr std::size_t longestPassword = 16;
    static constexpr std::size_t shortestPassword = 6;

    void loadView() override;
    void viewDidLoad() override;

    // Actions.
    void save();
    void doBack();

    bool shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                       const std::string& replacementString) override;
    bool textFieldShouldBeginEditing(kit::TextField&) override { return true; }

    void NetWorkFinished(const kit::Value& result, const std::string& connectId) override;
    void NetWorkTimeoutWithConnectId(const std::string& connectId) override;

    void updateUserPassword(const std::string& oldPassword, const std::string& newPassword);

    // Controls, owned by the screen's view.
    kit::TextField* oldPass = nullptr;
    kit::TextField* pass = nullptr;
    kit::TextField* rePass = nullptr;
    std::shared_ptr<UseUrlConnect> infoConnect;
    std::shared_ptr<MineRt> rt;
};
