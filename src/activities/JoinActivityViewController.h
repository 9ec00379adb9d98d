#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "activities/ActivityInfo.h"
#include "kit/foundation/Value.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Button.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/WebView.h"
#include "records/UserInfo.h"
#include "ui/ZQShowMessage.h"

// One activity: its web page, the join button and sharing. A free activity is joined with a
// mobile number (FreeSignUp), the join button taking no taps until the server answers; a paid one
// opens the sign-up form. A joined activity (JoinedActivity) shows the button closed; a payment
// made for the activity closes it through "paySucceed".
class JoinActivityViewController : public kit::ViewController,
                                   public kit::WebViewDelegate,
                                   public kit::ActionSheetDelegate {
  public:
    ~JoinActivityViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void prepareForSegue(kit::StoryboardSegue& segue) override;

    void doJoin();
    void doShareBtn();
    void doBack();
    void requestJoinWithPhone(const std::string& phone);
    // What the free sign-up of this page's activity reports.
    void signUpAnswered(std::int64_t rt);

    void webViewDidFinishLoad(kit::WebView& webView) override;
    void didFailLoadWithError(kit::WebView& webView, const std::string& error) override;
    void clickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;

    std::shared_ptr<ActivityInfo> passInfo;
    // Set by the user's activities; any value hides the join button.
    kit::Value passFlag;
    kit::Button* btnJoin = nullptr;
    kit::WebView* webView = nullptr;
    std::shared_ptr<ZQShowMessage> showLoad;
    // Up while a sign-up of the activity is out: the loading overlay, and the join button closed.
    std::shared_ptr<kit::LoadCover> signUpCover;
    std::shared_ptr<UserInfo> userInfo;

  private:
    void decideJoinButton();
    void closeJoinButton(const std::string& why);
    void loadPage();
    void askForPhone();
    void share(int choice);
    void showSignUpOut(bool out);

    std::shared_ptr<const void> overlayOfSignUp_;
};
