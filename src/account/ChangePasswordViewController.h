#pragma once

#include <memory>
#include <string>

#include "account/MineRt.h"
#include "kit/ui/Button.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "net/ZQError.h"
#include "net/ZQUrlRequest.h"

// Replaces the logged-in user's password: the old one, the new one and the new one again.
class ChangePasswordViewController : public kit::ViewController, public kit::TextFieldDelegate {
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

    void updateUserPassword(const std::string& oldPassword, const std::string& newPassword);

    // Controls, owned by the screen's view.
    kit::TextField* oldPass = nullptr;
    kit::TextField* pass = nullptr;
    kit::TextField* rePass = nullptr;
    kit::Button* saveBtn = nullptr;
    // The change in flight, or the last one.
    std::shared_ptr<ZQUrlRequest<MineRt>> infoConnect;

  private:
    // Tells the answer of a change, wherever the user is now; a success leaves the screen that sent
    // it.
    static void passwordChangeAnswered(const ZQError& error, const std::shared_ptr<MineRt>& record,
                                       ChangePasswordViewController& screen);
};
