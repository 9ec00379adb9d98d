/*
 * Shows one activity as a web page and lets the user join or share it. viewDidLoad settles the
 * join button from what is known of the activity, then loads the page and picks up a free sign-up
 * that is still out. doJoin sends a paid activity to the form by segue, while a free one passes
 * through two dialogs, a confirmation and the phone number, before FreeSignUp takes over. The
 * result comes back through signUpAnswered, and a payment through a notification; both close the
 * button. Callbacks hold the page weakly, since dialogs and requests can outlast it.
 */
#include "activities/JoinActivityViewController.h"

#include <any>

#include "activities/ActivityLook.h"
#include "activities/ActivityMessage.h"
#include "activities/ActivityOrder.h"
#include "activities/ActivityPayViewController.h"
#include "activities/FreeSignUp.h"
#include "activities/InputDialogView.h"
#include "activities/JoinedActivity.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/URLCache.h"
#include "net/UserTexts.h"
#include "share/VTShareManager.h"
#include "store/ZQFileCenter.h"
#include "ui/DialogWithOkView.h"

namespace {

constexpr double pageTimeout = 15;
constexpr double joinCornerRadius = 5;
constexpr double shareQuality = 1.0;
// The join button of an activity the user signed up for on this phone.
constexpr const char* joinedTitle = "已经报名";

// The values are button positions: they must follow the order of the titles in doShareBtn, where
// index 2, for instance, is QQ.
enum ShareChoice { timelineChoice, sessionChoice, qqChoice, weiboChoice };

}  // namespace

JoinActivityViewController::~JoinActivityViewController() {
    kit::NotificationCenter::defaultCenter().removeObserver(static_cast<kit::ViewController*>(this));
}

void JoinActivityViewController::loadView() {
    kit::ViewController::loadView();
    const kit::Rect bounds = kit::Screen::mainScreen().bounds();
    kit::SceneBuilder scene(*this, *view());
    scene.button("btnBack", kit::Rect::make(0, 20, 60, 44), UserTexts::back,
                 "doBack:", &JoinActivityViewController::doBack);
    scene.button("btnShare", kit::Rect::make(bounds.width() - 60, 20, 60, 44), "分享",
                 "doShareBtn:", &JoinActivityViewController::doShareBtn);
    // Leaves 64 points above for the two top buttons and 50 below for the join button. On a screen
    // 568 high the page runs from 64 to 518 and the button from 523 to 563.
    webView =
        scene.add<kit::WebView>("webView", kit::Rect::make(0, 64, bounds.width(), bounds.height() - 114));
    btnJoin = scene.button("btnJoin", kit::Rect::make(15, bounds.height() - 45, bounds.width() - 30, 40),
                           "我要报名", "doJoin:", &JoinActivityViewController::doJoin);
    btnJoin->backgroundColor = kit::Color::rgba(0, 213 / 255.0, 0);
}

// The order matters towards the end: showLoad must exist before loadPage and the sign-up cover use
// it, and signUpCover before FreeSignUp::attach takes a hold on it.
void JoinActivityViewController::viewDidLoad() {
    btnJoin->cornerRadius = joinCornerRadius;
    btnJoin->clipsToBounds = true;
    decideJoinButton();
    kit::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), ActivityOrder::paidNotification,
        kit::weakly(this, [](JoinActivityViewController& screen, const kit::Notification& paid) {
            // Payments of other activities arrive here too, so the ids are compared. An empty id
            // is ruled out first, as it would match a payment whose id is empty as well.
            if (screen.passInfo && !screen.passInfo->acitivityId.isEmptyText() &&
                paid.object == screen.passInfo->acitivityId) {
                screen.closeJoinButton(joinedTitle);
            }
        }));
    userInfo = ZQFileCenter::sharedFileCenter().loadUserInfo();
    showLoad = ZQShowMessage::initView(view(), 74 * kit::Screen::mainScreen().layoutScale());
    signUpCover = kit::LoadCover::make(
        kit::weakly(this, [](JoinActivityViewController& screen, bool out) { screen.showSignUpOut(out); }));
    loadPage();
    // Comes last because it may raise the cover at once, which shows the overlay and disables the
    // join button.
    FreeSignUp::attach(std::static_pointer_cast<JoinActivityViewController>(shared_from_this()));
}

// The first case that fits wins: an activity that takes no sign-ups hides the button, and one that
// is over says so even if the user had joined it. After that a set passFlag hides the button
// whatever was decided.
void JoinActivityViewController::decideJoinButton() {
    const ActivityInfo activity = passInfo ? *passInfo : ActivityInfo{};
    if (activity.applyAble.intValue() == 0) {
        btnJoin->hidden = true;
    } else if (activity.isOver.intValue() != 0) {
        closeJoinButton("活动已经结束");
    } else {
        switch (JoinedActivity::of(activity)) {
            case JoinedActivity::Joined::byList:
                closeJoinButton("已经参加");
                break;
            case JoinedActivity::Joined::thisLogin:
                closeJoinButton(joinedTitle);
                break;
            case JoinedActivity::Joined::no:
                // Not joined: the button stays open as loadView made it.
                break;
        }
    }
    if (!passFlag.isNil()) {
        btnJoin->hidden = true;
    }
}

void JoinActivityViewController::closeJoinButton(const std::string& why) {
    ActivityLook::close(*btnJoin, why);
}

void JoinActivityViewController::loadPage() {
    // The page changes with the activity's state, so nothing cached may answer.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    kit::WebRequest request;
    // Without an activity the address is empty, yet the request is still made.
    request.url = passInfo ? passInfo->url.text() : "";
    request.cachePolicy = kit::WebRequest::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    request.timeoutInterval = pageTimeout;
    // Clearing the cache above deals with this device; the header asks caches on the way to check
    // with the server before they answer.
    request.headers["Cache-Control"] = "no-cache";
    webView->delegate = weakAs<kit::WebViewDelegate>();
    webView->scalesPageToFit = true;
    webView->loadRequest(request);
    webView->coverLoad(showLoad->loading());
}

void JoinActivityViewController::webViewDidFinishLoad(kit::WebView&) {
    // The argument tells whether the load succeeded: true here, false in didFailLoadWithError.
    showLoad->setNocontentState(true);
}

void JoinActivityViewController::didFailLoadWithError(kit::WebView&, const std::string&) {
    showLoad->setNocontentState(false);
    ZQShowMessage::showMessage(UserTexts::networkWeak);
}

void JoinActivityViewController::doJoin() {
    // A price whose integer value is not zero means a paid activity. The form gets the activity in
    // prepareForSegue, and nothing is sent to the server from this page.
    if (passInfo && passInfo->realPrice.intValue() != 0) {
        performSegueWithIdentifier("goJoinSet", passInfo);
        return;
    }
    DialogWithOkView::defaultView()->ask(
        view(), "确定参加活动?",
        kit::weakly(this, [](JoinActivityViewController& screen) { screen.askForPhone(); }));
}

void JoinActivityViewController::askForPhone() {
    InputDialogView::defaultView()->ask(
        view(), kit::weakly(this, [](JoinActivityViewController& screen, const std::string& phone) {
            // OK leaves the dialog open, so it is closed here. That comes before the sign-up is
            // sent, and the number is already in hand as the block's argument.
            InputDialogView::defaultView()->dismissView();
            screen.requestJoinWithPhone(phone);
        }));
}

void JoinActivityViewController::requestJoinWithPhone(const std::string& phone) {
    // With no stored user the id goes out as an empty Value; a missing activity is turned down by
    // send itself.
    FreeSignUp::send(passInfo, userInfo ? userInfo->userId : kit::Value(), phone,
                     weakAs<JoinActivityViewController>());
}

// A refusal changes nothing here: the button was enabled again when FreeSignUp let go of the
// cover, so the user can try once more.
void JoinActivityViewController::signUpAnswered(std::int64_t rt) {
    if (rt == 0) {
        closeJoinButton(joinedTitle);
    }
}

// Keeps the overlay up by owning a hold on it; setting the pointer to null releases the hold. The
// button's enabled state follows the cover both ways, so whatever closes the button for good has
// to run after the cover is lifted.
void JoinActivityViewController::showSignUpOut(bool out) {
    overlayOfSignUp_ = out ? showLoad->loading()->hold() : nullptr;
    btnJoin->enabled = !out;
}

void JoinActivityViewController::doShareBtn() {
    kit::ActionSheet::make(UserTexts::chooseShareWay, weakAs<kit::ActionSheetDelegate>(), UserTexts::cancel,
                           "",
                           {UserTexts::shareToMoments, UserTexts::shareToWeChatFriend, UserTexts::shareToQQ,
                            UserTexts::shareToWeibo})
        ->showInView();
}

void JoinActivityViewController::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    // Accepts 0 to 3, the four share buttons; any other index the sheet reports does nothing.
    if (buttonIndex >= timelineChoice && buttonIndex <= weiboChoice) {
        share(buttonIndex);
    }
}

// Starts from a copy of the activity, or from a blank one when the page has none, so the fields
// can be read without further checks.
void JoinActivityViewController::share(int choice) {
    const ActivityInfo activity = passInfo ? *passInfo : ActivityInfo{};
    ZQShareInfo info;
    info.shareDetail = activity.acitivity;
    info.url = activity.url;
    std::string imageData;
    // If the picture cannot be loaded, imageData stays empty and the share goes ahead without it.
    if (auto picture = kit::Image::named("share_default")) {
        auto bytes = kit::JpegCodec::encode(*picture, shareQuality);
        imageData.assign(bytes.begin(), bytes.end());
    }
    VTShareManager& manager = *VTShareManager::defaultVTShareManager();
    switch (choice) {
        case timelineChoice:
            manager.sendContentToWXSceneTimeline(&info, imageData, VTShareWebPage);
            break;
        case sessionChoice:
            manager.sendContentToWXSceneSession(&info, imageData, VTShareWebPage);
            break;
        case qqChoice:
            // Of the four ways, QQ alone is given the activity's name as a title.
            info.shareTitle = activity.activityName;
            manager.sendContentToQQ(&info, imageData, VTShareWebPage);
            break;
        // This is Weibo: clickedButtonAtIndex lets no index above weiboChoice through. Its call
        // also takes the page itself.
        default:
            manager.shareToSina(&info, imageData, *this, VTShareWebPage);
            break;
    }
}

void JoinActivityViewController::doBack() {
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void JoinActivityViewController::prepareForSegue(kit::StoryboardSegue& segue) {
    // Other destinations fail the cast and are left alone. The form shares this page's activity
    // object rather than a copy, so a change made by either is seen by both.
    if (auto* form = dynamic_cast<ActivityPayViewController*>(segue.destination().get())) {
        form->activityInfo = passInfo;
    }
}
