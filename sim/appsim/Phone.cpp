/*
 * Drives one application process through the kit's shared objects: it starts and kills the
 * process, moves a manual clock, and hands it the pushes, URLs, pictures and payment answers that
 * come from outside. Launching resets the outside clients and puts back what the phone remembers
 * of the device, while killing clears the process's screens, memory and run loop. Settling and
 * draining also look at which applications the process opened, and that can send it to the
 * background. Pushes and URLs that arrive there bring it forward again through one shared
 * sequence. As the kit objects are shared, the destructor has to put them back for whoever uses
 * them next.
 */
#include "Phone.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "CameraRoll.h"
#include "app/AppDelegate.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/Clients.h"
#include "kit/clients/WeChatClient.h"
#include "kit/clients/WeChatResponse.h"
#include "kit/clients/WeiboService.h"
#include "kit/foundation/PendingWork.h"
#include "kit/foundation/PhoneNetwork.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/RunLoop.h"
#include "kit/services/AddressBook.h"
#include "kit/services/AssetsPickerController.h"
#include "kit/services/ImagePickerController.h"
#include "kit/ui/Application.h"
#include "kit/ui/FrontDialog.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/View.h"
#include "net/InFlightRequests.h"

namespace {

// Asked first by tapTab and back, so that a dialog in front stops them; the failure carries the
// dialog's own words for what is in front.
kit::UiResult frontDialogBlocks() {
    if (auto dialog = kit::UiDriver::frontDialog()) {
        return kit::UiResult::failure(dialog->inFront());
    }
    return kit::UiResult::success();
}

}  // namespace

Phone::Phone() {
    // The clock starts here once; later loops take over the time of the one before.
    freshLoop(kit::ManualClock::defaultStart);
    kit::PhoneNetwork::shared().reset();
}

Phone::~Phone() {
    // Goes first because it ends with a fresh loop that holds arrivals; releasing the hold earlier
    // would be undone, and the shared loop would stay held after the phone is gone.
    stopProcess();
    kit::PhoneNetwork::shared().reset();
    kit::RunLoop::main().holdArrivals(false);
    kit::Clients::resetForTesting();
}

void Phone::freshLoop(double now) {
    kit::RunLoop& loop = kit::RunLoop::main();
    loop.reset(std::make_shared<kit::ManualClock>(now));
    loop.holdArrivals(true);
}

kit::UiResult Phone::launch(const kit::Value& pushPayload) {
    // A new process: the outside libraries start empty, the device keeps what is installed and
    // the Weibo access it gave.
    kit::WeiboService::shared().waitForAccessAnswers();
    // Read after waiting for answers still under way and before the clients are reset, then put
    // back below; read later, it would no longer tell what the last process was granted.
    const bool weiboAccessGranted = kit::WeiboService::shared().isAccessGranted();
    kit::Clients::resetForTesting();
    for (const auto& [app, installed] : installed_) {
        kit::Clients::setInstalled(app, installed);
    }
    kit::WeiboService::shared().setGrantsAccess(grantsWeiboAccess_);
    kit::WeiboService::shared().setAccessGranted(weiboAccessGranted);
    // These counts are positions in the client's request lists, so they restart with the lists. A
    // leftover 2 would make the new process's first two logins look answered.
    answeredWeChatLogins_ = 0;
    answeredWeChatPayments_ = 0;
    otherApplication_.reset();
    // Counts entries of the application's own list of what it opened, so it goes back to zero
    // together with the reset below.
    applicationsFollowed_ = 0;
    kit::Application::shared().reset();
    kit::Value options;
    // Without a payload the options carry no push key, which is how the application tells a plain
    // start from a tapped notification.
    if (!pushPayload.isNil()) {
        options.set(AppDelegate::launchOptionsRemoteNotificationKey, pushPayload);
    }
    AppDelegate::applicationMain(options);
    // Set before the wait, so the process counts as running even when launch fails because the
    // network did not settle.
    running_ = true;
    return wait(AppDelegate::launchHoldSeconds);
}

kit::UiResult Phone::relaunch() {
    // The stop has to come first: launch itself neither clears the run loop nor cancels requests.
    stopProcess();
    return launch();
}

// Window, screens, timers, pending work and the answers the network kept for it go; the clock
// keeps its time.
void Phone::stopProcess() {
    // Nothing of the killed process answers: its requests die with it, writes too.
    InFlightRequests::cancelAll();
    kit::PhoneNetwork::shared().dropKept();
    kit::Application::shared().reset();
    kit::Storyboard::main().clear();
    // What the process held in memory goes with it: the files stay.
    kit::ProcessMemory::forget();
    // The time is read from the old loop before it is replaced: a process killed at 50 s is
    // followed by a loop that starts at 50 s.
    freshLoop(kit::RunLoop::main().now());
    running_ = false;
}

kit::UiResult Phone::wait(double seconds) {
    kit::RunLoop& loop = kit::RunLoop::main();
    // The end is fixed before anything runs. From 100, wait(5) with timers at 102 and 105 settles
    // at 100, moves 2 and settles, moves 3 and settles, then moves 0 and settles once more.
    const double until = loop.now() + seconds;
    if (kit::UiResult settled = settle(); !settled) {
        return settled;
    }
    // The next timer is asked for again after each settling, since an answer may have set or
    // dropped one. A timer due exactly at the end still gets its turn.
    for (auto next = loop.nextTimerTime(); next && *next <= until; next = loop.nextTimerTime()) {
        // A timer already overdue gives a negative difference; the clock then moves by 0 instead
        // of backwards.
        loop.advance(std::max(0.0, *next - loop.now()));
        if (kit::UiResult settled = settle(); !settled) {
            return settled;
        }
    }
    loop.advance(std::max(0.0, until - loop.now()));
    return settle();
}

void Phone::drain() {
    // Goes on until a pass finds nothing to run, so work posted by the work just run is done in
    // the same call.
    while (kit::RunLoop::main().runOnce()) {
    }
    followApplicationsOpened();
}

kit::UiResult Phone::settle() {
    // Opened applications are followed only once settled; after a failure they wait for the next
    // successful settling or drain.
    if (kit::PendingWork::settle(settleBound_)) {
        followApplicationsOpened();
        return kit::UiResult::success();
    }
    std::ostringstream bound;
    bound << settleBound_;
    return kit::UiResult::failure("the network did not settle within " + bound.str() +
                                  " s: " + kit::PendingWork::describe(kit::PendingWork::counts()));
}

kit::UiResult Phone::tapTab(int index) {
    if (kit::UiResult blocked = frontDialogBlocks(); !blocked) {
        return blocked;
    }
    kit::ViewController* top = kit::UiDriver::topScreen();
    kit::TabBarController* frame = top ? top->tabBarController() : nullptr;
    if (!frame) {
        return kit::UiResult::failure("no tab frame on screen");
    }
    // A visible platform bar is tapped through its frame, which may refuse the index; otherwise
    // the tap goes to the view named "tabButton" plus the index, such as "tabButton2".
    if (frame->tabBar()->isVisible()) {
        return frame->tapTab(index) ? kit::UiResult::success()
                                    : kit::UiResult::failure("tab " + std::to_string(index) + " refused");
    }
    // The frame hides the platform's bar and shows its own buttons in its place.
    return driver_.tap("tabButton" + std::to_string(index));
}

// The back gesture from the screen's edge: what stands over the whole window (an alert, a sheet, a
// picker, a message drawn in the window) takes it; a dialog drawn in the screen's own view goes
// with the screen.
kit::UiResult Phone::back() {
    if (kit::UiResult blocked = frontDialogBlocks(); !blocked) {
        return blocked;
    }
    kit::ViewController* top = kit::UiDriver::topScreen();
    kit::NavigationController* navigation = top ? top->navigationController() : nullptr;
    if (!navigation) {
        kit::ViewController* root = kit::Application::shared().keyWindow()->rootViewController().get();
        // With no navigation stack, a screen presented over the root is named as what is in the
        // way; a bare root simply has nothing behind it.
        if (top && root && root->frontmostPresented() != root) {
            return kit::UiResult::failure(top->className() + " is in front");
        }
        return kit::UiResult::failure("nothing to go back to");
    }
    // The gesture starts at the edge of the navigation view, so the pop happens only if a finger
    // can reach that edge.
    if (kit::UiResult edge = driver_.reachEdge(*navigation->view()); !edge) {
        return edge;
    }
    if (!navigation->popViewControllerAnimated(false)) {
        return kit::UiResult::failure("nothing to go back to");
    }
    return kit::UiResult::success();
}

void Phone::deliverPush(const kit::Value& payload) {
    // Holds the payload by reference, which is enough because both paths below call it before this
    // method returns.
    const auto receive = [&payload] { AppDelegate::shared()->didReceiveRemoteNotification(payload, {}); };
    if (kit::Application::shared().applicationState != kit::Application::State::Background) {
        receive();
        return;
    }
    // The tapped notification brings the application forward.
    comeToFront(receive);
}

void Phone::comeToFront(const std::function<void()>& onTheWay) {
    kit::Application& application = kit::Application::shared();
    otherApplication_.reset();
    kit::RunLoop::main().suspendTimers(false);
    // The order is what the delegate observes: it enters the foreground and receives the push or
    // URL while Inactive, and becomes Active only afterwards. Code that reads the state can so
    // tell a tapped notification from one received in front.
    application.applicationState = kit::Application::State::Inactive;
    AppDelegate::shared()->applicationWillEnterForeground();
    // Empty when the user merely returns, as enterForeground passes nullptr.
    if (onTheWay) {
        onTheWay();
    }
    application.applicationState = kit::Application::State::Active;
    AppDelegate::shared()->applicationDidBecomeActive();
}

void Phone::followApplicationsOpened() {
    const std::vector<std::string>& opened = kit::Application::shared().applicationsOpened();
    if (opened.size() <= applicationsFollowed_) {
        return;
    }
    // The count moves on even if the application is in the background already, so what it opened
    // there is not followed after it returns. With 1 followed and 3 in the list, the count becomes
    // 3 and the last one opened comes to the front.
    applicationsFollowed_ = opened.size();
    // A suspended application sends the user nowhere.
    if (enterBackground()) {
        otherApplication_ = opened.back();
    }
}

std::optional<std::string> Phone::inFrontOfTheApplication() const {
    // Checked before the plain background state, which holds in this case too and would give the
    // less exact answer.
    if (otherApplication_) {
        return *otherApplication_ + " is in front (the application is in the background)";
    }
    if (kit::Application::shared().applicationState == kit::Application::State::Background) {
        return "the home screen is in front (the application is in the background)";
    }
    if (kit::AlipayClient::shared().paymentOnPage()) {
        return "Alipay's payment page is in front";
    }
    return std::nullopt;
}

kit::UiResult Phone::enterBackground() {
    kit::Application& application = kit::Application::shared();
    if (application.applicationState == kit::Application::State::Background) {
        return kit::UiResult::failure("the application is in the background already");
    }
    // Mirrors the way back: the delegate hears of resigning before the state changes, and of the
    // background once it has.
    AppDelegate::shared()->applicationWillResignActive();
    application.applicationState = kit::Application::State::Background;
    AppDelegate::shared()->applicationDidEnterBackground();
    // Suspended: no timer of a screen or of the room poller fires. Position fixes still come in,
    // and a run records them.
    kit::RunLoop::main().suspendTimers(true);
    return kit::UiResult::success();
}

kit::UiResult Phone::enterForeground() {
    if (kit::Application::shared().applicationState != kit::Application::State::Background) {
        return kit::UiResult::failure("the application is in front already");
    }
    comeToFront(nullptr);
    return kit::UiResult::success();
}

kit::UiResult Phone::pick(int count) {
    kit::ViewController* top = kit::UiDriver::topScreen();
    if (auto* single = dynamic_cast<kit::ImagePickerController*>(top)) {
        if (count == 0) {
            single->cancel();
            return kit::UiResult::success();
        }
        if (count > 1) {
            return kit::UiResult::failure("the picture picker takes one picture");
        }
        // The number is used up even when the picker refuses the picture; the branch for several
        // pictures moves on only after they are taken.
        return single->pick(CameraRoll::picture(nextPicture_++))
                   ? kit::UiResult::success()
                   : kit::UiResult::failure("the picker refused the picture");
    }
    if (auto* multiple = dynamic_cast<kit::AssetsPickerController*>(top)) {
        if (count == 0) {
            multiple->cancel();
            return kit::UiResult::success();
        }
        // Makes the pictures only when called, without moving the counter: with nextPicture_ at 4
        // and a count of 3 they are 4, 5 and 6, and the next pick starts at 7.
        auto pictures = [this, count] {
            std::vector<std::shared_ptr<kit::Image>> made;
            for (int i = 0; i < count; ++i) {
                made.push_back(CameraRoll::picture(nextPicture_ + i));
            }
            return made;
        };
        // Too many are refused before any is made: each picture is a camera's full size.
        if (count > multiple->maximumNumberOfSelection || !multiple->choose(pictures())) {
            return kit::UiResult::failure("the picker takes at most " +
                                          std::to_string(multiple->maximumNumberOfSelection) + " pictures");
        }
        nextPicture_ += count;
        return kit::UiResult::success();
    }
    return kit::UiResult::failure("no picture picker in front");
}

void Phone::fillAddressBook(const std::vector<kit::AddressBookContact>& contacts) {
    kit::AddressBook::shared().setContacts(contacts);
    kit::AddressBook::shared().setUserAnswer(true);
}

void Phone::refuseAddressBook() {
    kit::AddressBook::shared().setUserAnswer(false);
}

kit::UiResult Phone::answerWeChatLogin(const std::optional<std::string>& code) {
    kit::WeChatClient& wechat = kit::WeChatClient::shared();
    if (wechat.authRequests().size() <= answeredWeChatLogins_) {
        return kit::UiResult::failure("no WeChat authorisation waits");
    }
    // Logins are answered oldest first, one a call, and the request's own state goes back in the
    // URL. The count rises before the URL is opened, so a login asked for during the answer is
    // left for the next call.
    const std::string& state = wechat.authRequests()[answeredWeChatLogins_++].state;
    int errCode = code ? kit::WeChatResponse::errCodeSuccess : kit::WeChatResponse::errCodeAuthDenied;
    openURL(wechat.makeAuthResponseURL(code.value_or(""), state, errCode));
    return kit::UiResult::success();
}

kit::UiResult Phone::finishAlipayPayment(const std::string& resultStatus,
                                         const std::optional<std::string>& tradeNo) {
    kit::AlipayClient& alipay = kit::AlipayClient::shared();
    // A payment shown on the page inside the application is finished in place, with no URL and no
    // change of application; the rest of the method is for the installed Alipay.
    if (const std::optional<std::string>& onPage = alipay.paymentOnPage()) {
        if (tradeNo && *tradeNo != *onPage) {
            return kit::UiResult::failure(
                "Alipay's page in the application answers only the payment it shows");
        }
        alipay.finishPaymentInPlace(resultStatus);
        return kit::UiResult::success();
    }
    if (!alipay.isInstalled() || !alipay.paymentInFront()) {
        return kit::UiResult::failure("no Alipay payment waits");
    }
    if (tradeNo && !alipay.waitsFor(*tradeNo)) {
        return kit::UiResult::failure("no Alipay payment of that trade number waits");
    }
    // The scheme comes from the newest order, even when the trade number names an earlier one.
    openURL(kit::AlipayClient::makePaymentResultURL(alipay.payOrders().back().scheme, resultStatus,
                                                    tradeNo.value_or("")));
    return kit::UiResult::success();
}

kit::UiResult Phone::finishWeiboSheet(kit::WeiboComposeSheet::Result result) {
    // The shared pointer keeps the sheet alive through finish, even if the service lets go of it
    // meanwhile.
    std::shared_ptr<kit::WeiboComposeSheet> sheet = kit::WeiboService::shared().presentedSheet();
    if (!sheet) {
        return kit::UiResult::failure("no Weibo sharing sheet in front");
    }
    sheet->finish(result);
    return kit::UiResult::success();
}

kit::UiResult Phone::finishWeChatPayment(int errCode, const std::optional<std::string>& prepayId) {
    const std::vector<kit::WeChatPayRequest>& requests = kit::WeChatClient::shared().payRequests();
    // A named payment needs only to have been sent, so it can be answered again; an unnamed answer
    // needs a request that is still unanswered.
    if (prepayId) {
        const bool sent =
            std::any_of(requests.begin(), requests.end(),
                        [&](const kit::WeChatPayRequest& request) { return request.prepayId == *prepayId; });
        if (!sent) {
            return kit::UiResult::failure("no WeChat payment of that prepay id went to WeChat");
        }
    } else if (requests.size() <= answeredWeChatPayments_) {
        return kit::UiResult::failure("no WeChat payment waits");
    }
    // WeChat answers the payment it was given last, whether or not its answer names it.
    if (!prepayId || *prepayId == requests.back().prepayId) {
        // With requests A, B and C and a count of 1, an answer naming B leaves the count at 1, so
        // C still waits; naming C, or nothing, makes it 3. The list cannot be empty here, as both
        // checks above need a request.
        answeredWeChatPayments_ = requests.size();
    }
    openURL(kit::WeChatClient::shared().makePayResponseURL(errCode, prepayId.value_or("")));
    return kit::UiResult::success();
}

bool Phone::openURL(const std::string& url) {
    bool taken = false;
    // Runs before openURL returns on either path, so the captured result is filled in by then.
    const auto open = [&] { taken = AppDelegate::shared()->openURL(url); };
    if (kit::Application::shared().applicationState == kit::Application::State::Background) {
        comeToFront(open);
    } else {
        open();
    }
    return taken;
}

bool Phone::setInstalled(const std::string& app, kit::Clients::Installed installed) {
    if (!kit::Clients::setInstalled(app, installed)) {
        return false;
    }
    // Remembered only once the clients accept the name, since launch replays this map after
    // resetting them.
    installed_[app] = installed;
    return true;
}

void Phone::answerWeiboAccess(bool grants) {
    // Kept for the next launch, which resets the service, and also passed on at once for the
    // process now running.
    grantsWeiboAccess_ = grants;
    kit::WeiboService::shared().setGrantsAccess(grants);
}
