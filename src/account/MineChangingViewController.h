#pragma once

#include <memory>
#include <string>

#include "account/MineRt.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextView.h"
#include "kit/ui/ViewController.h"
#include "net/ZQUrlRequest.h"

// Edits one text of the profile (nickname, signature or real name, chosen by `name`), sends it
// and, once the server took it, merges it into the stored user (StoredUserEdits) and closes.
class MineChangingViewController : public kit::ViewController, public kit::TextViewDelegate {
  public:
    static constexpr const char* nicknameMode = "修改昵称";
    static constexpr const char* signatureMode = "修改个性签名";
    static constexpr const char* realNameMode = "修改真实姓名";
    static constexpr std::size_t longestText = 20;
    static constexpr std::size_t longestRealName = 8;

    void loadView() override;
    void viewDidLoad() override;

    void doSave();
    void doBack();
    void updateUserName(const std::string& text);
    void updateSgin(const std::string& text);
    void updateRealName(const std::string& text);

    bool shouldChangeTextInRange(kit::TextView& textView, kit::Range range,
                                 const std::string& replacementText) override;

    kit::Label* labTitle = nullptr;
    kit::TextView* textField = nullptr;
    // The last save sent.
    std::shared_ptr<ZQUrlRequest<MineRt>> infoConnect;
    kit::Button* btnOK = nullptr;
    std::string name;

  private:
    // Sends the command of that edit mode with the text.
    void send(const std::string& mode, const std::string& text);
};
