/*
 * Starts the application and then routes what reaches it from outside. applicationMain builds a
 * fresh delegate and runs the launch steps; a timer holds the result back until finishLaunching
 * gives the window its root. Pushes are looked up by type in one table, whose handlers reach
 * screens through the roles they registered in, so an absent screen is an ordinary case. The push
 * that launched the application waits in launchDic until the tab frame announces itself. Payment
 * answers are matched against the waits kept in FrameHandles.
 */
#include "app/AppDelegate.h"

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <functional>
#include <memory>
#include <utility>

#include "account/MinePushRole.h"
#include "app/MainStoryboard.h"
#include "app/VantuTabBarViewController.h"
#include "chat/ChatHomePushRole.h"
#include "chat/ChatPushRole.h"
#include "kit/clients/AlipayClient.h"
#include "kit/clients/HandBackUrl.h"
#include "kit/clients/MapManager.h"
#include "kit/clients/PushClient.h"
#include "kit/clients/QQClient.h"
#include "kit/clients/QQOAuth.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/PropertyList.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Settings.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "runs/StepCountStarter.h"
#include "store/ZQFileCenter.h"
#include "ui/FrameHandles.h"
#include "ui/GuildInteractionPushRole.h"
#include "ui/RegisteredScreen.h"
#include "ui/ZQShowMessage.h"

namespace {

// Values of "type" in a push payload, matched by pushRoute; with any other value no handler runs.
constexpr std::int64_t typeChatMessage = 21;
constexpr std::int64_t typeFriendListChange = 22;
constexpr std::int64_t typeFriendRequest = 23;
constexpr std::int64_t typeFriendListRefresh = 24;
constexpr std::int64_t typeNewFan = 25;
constexpr std::int64_t typeActivityNotice = 51;

// Messages screen panes.
constexpr std::int64_t paneRecentChats = 0;
constexpr std::int64_t paneFriends = 1;
constexpr std::int64_t paneFriendRequests = 2;
// A push that concerns no pane.
constexpr std::int64_t noPane = -1;

void clearBadge() {
    kit::Application::shared().applicationIconBadgeNumber = 0;
}

void logAlipayResult(const kit::Value& resultDic) {
    kit::Log::line("alipay result " + resultDic["resultStatus"].text());
}

// The shared registration for a role. Handlers ask it at the moment of use and test the result,
// since the screen may not be there.
template <class Role>
RegisteredScreen<Role>& registered() {
    return RegisteredScreen<Role>::shared();
}

std::string qqShareCallbackUrl() {
    return "tencent" + kit::Settings::shared().text("qq.appId") +
           "://response_from_qq?source=qq&source_scheme=mqqapi&error=0&version=1";
}

}  // namespace

// Returned by reference, so that shared() and startFresh() can replace the delegate held in the
// slot.
std::shared_ptr<AppDelegate>& AppDelegate::current() {
    static kit::ProcessLocal<std::shared_ptr<AppDelegate>> delegate;
    return *delegate;
}

// A delegate made here has run no launch step: its window is null and isLaunchFinished() is false.
const std::shared_ptr<AppDelegate>& AppDelegate::shared() {
    if (!current()) {
        current() = std::make_shared<AppDelegate>();
    }
    return current();
}

// Roles and handles are process-wide and would outlive the old delegate; clearing them keeps
// pushes and payment answers of the new run from reaching screens of the previous one.
void AppDelegate::startFresh() {
    current() = std::make_shared<AppDelegate>();
    FrameHandles::current() = {};
    registered<GuildInteractionPushRole>().clear();
    registered<ChatHomePushRole>().clear();
    registered<ChatPushRole>().clear();
    registered<MinePushRole>().clear();
}

std::shared_ptr<AppDelegate> AppDelegate::applicationMain(const kit::Value& launchOptions) {
    startFresh();
    std::shared_ptr<AppDelegate> delegate = current();
    kit::Storyboard& storyboard = kit::Storyboard::main();
    // Must come before the initial screen is created below and before chooseRootScreen, since both
    // get their screens from this storyboard.
    MainStoryboard::registerAll(storyboard);
    // Toasts of the request layer (upload and naming results) appear as the shared toast.
    ZQShowMessage::installAsToastHook();
    delegate->window = kit::Application::shared().keyWindow();
    // Only held for now. chooseRootScreen may replace it during launch, and the window receives
    // whichever remains once the hold ends.
    delegate->launchRoot_ = storyboard.instantiateInitialViewController();
    delegate->didFinishLaunchingWithOptions(launchOptions);
    return delegate;
}

// The push observer's block captures a raw this, so its registration must not outlast the object.
AppDelegate::~AppDelegate() {
    if (launchHold_) {
        launchHold_->invalidate();
    }
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

bool AppDelegate::didFinishLaunchingWithOptions(const kit::Value& launchOptions) {
    // Leftover files go first, ahead of writeVoiceDefault, which is the first step to write to the
    // defaults.
    removeInterruptedWrites();
    writeVoiceDefault();
    useDatabase();
    kit::Settings& settings = kit::Settings::shared();
    kit::WeChatClient::shared().registerApp(settings.text("wechat.appId"),
                                            settings.text("wechat.description"));
    startMapLibrary();
    chooseRootScreen();
    observeLaunchPushRelease();
    clearBadge();
    // Kept for pushAfterAppIskilled, which takes a nil value to mean that no push launched the
    // application.
    launchDic = launchOptions[launchOptionsRemoteNotificationKey];
    startPushClient(launchOptions);
    // The hold is a wait on the run loop's clock; launch finishes when it ends.
    launchHold_ = kit::Timer::scheduled(launchHoldSeconds, false, [weak = weak_from_this()](kit::Timer&) {
        // The delegate owns the timer, so a strong capture would make the two keep each other
        // alive. If the delegate is gone when the hold ends, nothing happens.
        if (auto delegate = weak.lock()) {
            delegate->finishLaunching();
        }
    });
    return true;
}

// A kill in the middle of a property-list write leaves its temporary file behind.
void AppDelegate::removeInterruptedWrites() {
    kit::PropertyList::removeInterruptedWrites(kit::UserDefaults::filePath());
    kit::PropertyList::removeInterruptedWrites(ZQFileCenter::sharedFileCenter().userInfoPath());
}

// Stores "0" when no voice setting exists and writes an existing one back unchanged, so later
// readers find a value.
void AppDelegate::writeVoiceDefault() {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    std::string voice = defaults.stringForKey("voice").value_or("0");
    defaults.setObject("voice", voice);
    defaults.synchronize();
}

// The handle lives in FrameHandles, which startFresh() resets; opening the database before that
// call would lose it.
void AppDelegate::useDatabase() {
    FrameHandles::current().database = SKDatabase::initWithDynamicFile("contacts.db");
}

// A failed start is only logged and launch goes on. The delegate passes itself along to receive
// onGetNetworkState.
void AppDelegate::startMapLibrary() {
    if (!kit::MapManager::shared().start(kit::Settings::shared().text("map.key"), this)) {
        kit::Log::line("manager start failed");
    }
}

// Without a login the storyboard's initial screen stays the root. Otherwise the tab frame becomes
// the bottom controller of a navigation controller, which is the shape tabFrame() expects to find.
void AppDelegate::chooseRootScreen() {
    if (!kit::UserDefaults::standardUserDefaults().boolForKey("IsUserLogin")) {
        return;
    }
    auto frame = kit::Storyboard::main().instantiateViewControllerWithIdentifier("VantuTabBarViewController");
    auto navigation = kit::NavigationController::make(frame);
    navigation->setNavigationBarHidden(true, false);
    launchRoot_ = navigation;
}

void AppDelegate::observeLaunchPushRelease() {
    // The flag only has to exist here, whatever its value. Stored as false it still registers the
    // observer, although chooseRootScreen then keeps the initial screen; never stored, it
    // registers nothing.
    if (kit::UserDefaults::standardUserDefaults().objectForKey("IsUserLogin").isNil()) {
        return;
    }
    kit::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), "StartAppAceeptPush",
        [this](const kit::Notification&) { pushAfterAppIskilled(); });
}

void AppDelegate::startPushClient(const kit::Value& launchOptions) {
    kit::PushClient& push = kit::PushClient::shared();
    push.registerForRemoteNotificationTypes(kit::PushClient::typeBadge | kit::PushClient::typeSound |
                                            kit::PushClient::typeAlert);
    push.setupWithOption(launchOptions);
    push.resetBadge();
}

// Launch returns here: the steps are counted from local midnight, then the window shows its root.
void AppDelegate::finishLaunching() {
    // The one-shot timer has fired, so the destructor has no hold left to invalidate.
    launchHold_.reset();
    StepCountStarter::startFromDate(startOfLocalDay(kit::RunLoop::main().now()));
    // Set before the window gets its root, so code run by that call already sees launch as
    // finished.
    launchFinished_ = true;
    if (launchRoot_ && window) {
        window->setRootViewController(std::move(launchRoot_));
    }
    // Drops the delegate's reference also when there was no window to take the root.
    launchRoot_.reset();
}

// Reads the local date of the instant, then builds midnight of that date. ICU counts in
// milliseconds, hence the factor 1000 both ways. In a zone eight hours ahead of UTC, 100000 is
// 11:46:40 on 2 January 1970, and the result is 57600, the midnight before it.
double AppDelegate::startOfLocalDay(double time) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::createDefault(), icu::Locale::getDefault(), status));
    // Both failure paths return the given time itself, so finishLaunching then counts steps from
    // the moment of launch.
    if (U_FAILURE(status)) {
        kit::Log::line("no calendar for the device's time zone");
        return time;
    }
    calendar->setTime(time * 1000.0, status);
    int32_t year = calendar->get(UCAL_YEAR, status);
    int32_t month = calendar->get(UCAL_MONTH, status);
    int32_t day = calendar->get(UCAL_DATE, status);
    // The calendar follows the device's locale, and some calendars, such as the Japanese one,
    // number years within an era. The year alone would not name the day there.
    int32_t era = calendar->get(UCAL_ERA, status);
    // The six-value set() below leaves milliseconds alone; clearing is what brings them to zero.
    // It also drops the era, which is why that is set again. The month goes back just as ICU gave
    // it, counted from zero.
    calendar->clear();
    calendar->set(UCAL_ERA, era);
    calendar->set(year, month, day, 0, 0, 0);
    // A skipped midnight resolves to the first instant after the gap.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    double start = calendar->getTime(status) / 1000.0;
    // ICU calls do nothing once status holds a failure, so this one check covers the field reads
    // above as well.
    if (U_FAILURE(status)) {
        kit::Log::line("no start of day in the device's time zone");
        return time;
    }
    return start;
}

void AppDelegate::applicationWillEnterForeground() {
    clearBadge();
    kit::Application::shared().cancelAllLocalNotifications();
    kit::NotificationCenter::defaultCenter().postNotificationName(FrameHandles::cameToFrontNotification);
}

// The map library's report on its connection: 0 is logged as success, any other code as its
// number.
void AppDelegate::onGetNetworkState(int error) {
    kit::Log::line(error == 0 ? std::string("联网成功") : std::to_string(error));
}

bool AppDelegate::openURL(const std::string& url) {
    if (url.starts_with("tencent") && url == qqShareCallbackUrl()) {
        kit::QQClient::shared().handleOpenURL(url, this);
        return kit::QQOAuth::handleOpenURL(url);
    }
    auto parsed = kit::HandBackUrl::parse(url);
    // A URL that does not parse gets an empty host, which matches neither Alipay branch, so WeChat
    // and QQ are still asked about it.
    std::string host = parsed ? parsed->host() : "";
    kit::AlipayClient& alipay = kit::AlipayClient::shared();
    if (host == "safepay") {
        alipay.processOrderWithPaymentResult(url, logAlipayResult);
        return true;
    }
    if (host == "platformapi") {
        alipay.processAuthResult(url, logAlipayResult);
    }
    if (kit::WeChatClient::shared().handleOpenURL(url, this)) {
        return true;
    }
    return kit::QQOAuth::handleOpenURL(url);
}

void AppDelegate::onResp(const kit::WeChatResponse& response) {
    // Payment answers go on whatever their code, because a waiting payment must also hear of a
    // failure. A login answer is passed on only when it succeeded; a cancelled one posts nothing.
    if (response.kind == kit::WeChatResponse::Kind::Pay) {
        payAnswered(response);
        return;
    }
    if (response.kind == kit::WeChatResponse::Kind::Auth &&
        response.errCode == kit::WeChatResponse::errCodeSuccess) {
        kit::NotificationCenter::defaultCenter().postNotificationName(
            "notificationWxLogin", response.code,
            kit::Value(kit::Value::Dictionary{{"state", response.state}}));
    }
}

// Only the answer of a payment of ours that waits counts: the one it names, or, naming none, the
// one that went to WeChat last.
void AppDelegate::payAnswered(const kit::WeChatResponse& response) {
    const auto answered = FrameHandles::current().weChatPaymentsWaiting.take(response.prepayId);
    if (!answered) {
        kit::Log::line("WeChat Pay answer ignored: no payment of ours waits for it");
        return;
    }
    if (response.errCode == kit::WeChatResponse::errCodeSuccess) {
        kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
        center.postNotificationName("paySucceed");
        center.postNotificationName("notificationWxPaySucceed");
    }
    // Called for every code. On success both notifications have been posted before the waiting
    // payment gets its answer.
    answered(response.errCode);
}

// The result arrives as text, and only "0" counts as a completed share; other results post
// nothing.
void AppDelegate::onResp(const kit::QQShareResponse& response) {
    if (response.result == "0") {
        kit::NotificationCenter::defaultCenter().postNotificationName("notificationQQShareSuccess");
    }
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) {
    kit::PushClient::shared().registerDeviceToken(token);
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const std::string& error) {
    kit::Log::line("push registration failed: " + error);
}

const AppDelegate::PushRoute* AppDelegate::pushRoute(std::int64_t type) {
    using Self = AppDelegate;
    // A row reads type, pane, then the handlers for a push that arrives in front, is opened, or
    // launched the application. A null handler means nothing is done in that case, so callers must
    // test it: type 25 has none for arriving in front, type 24 none for launching. The table is
    // static because callers receive a pointer into it.
    static const PushRoute routes[] = {
        {typeChatMessage, paneRecentChats, &Self::showChatMessage, &Self::openChatMessage,
         &Self::openMessages},
        {typeFriendListChange, paneFriends, &Self::showPaneHint, &Self::openPane, &Self::openMessages},
        {typeFriendRequest, paneFriendRequests, &Self::showPaneHint, &Self::openPane, &Self::openMessages},
        {typeFriendListRefresh, paneFriends, &Self::refreshPane, &Self::refreshPane, nullptr},
        {typeNewFan, noPane, nullptr, &Self::openFans, &Self::openFans},
        {typeActivityNotice, noPane, nullptr, &Self::openMyActivities, &Self::openMyActivities},
    };
    for (const PushRoute& route : routes) {
        if (route.type == type) {
            return &route;
        }
    }
    return nullptr;
}

void AppDelegate::didReceiveRemoteNotification(const kit::Value& payload, const FetchCompletion& completion) {
    kit::PushClient::shared().handleRemoteNotification(payload);
    // The completion is optional and is called before any routing, so its answer does not depend
    // on what the handlers do.
    if (completion) {
        completion(FetchResult::NewData);
    }
    launchDic = payload;
    // Not active: the user opened the application from the notification, or it arrived in the
    // background.
    bool opened = kit::Application::shared().applicationState != kit::Application::State::Active;
    if (opened) {
        clearBadge();
    }
    // An alert or a sheet in front (the Weibo sheet too) keeps the screen it stands over: the push
    // then only hints, as one that arrives in front, and opens nothing under it.
    const bool keptInFront = window && window->frontDialog();
    const PushRoute* route = pushRoute(payload["type"].intValue());
    // Type 21 opened from the background runs openChatMessage, but showChatMessage if a dialog
    // stands in front. Type 25 in that second case has no handler, so nothing happens.
    PushHandler handler = !route ? nullptr : opened && !keptInFront ? route->whenOpened : route->whenActive;
    if (handler) {
        (this->*handler)(*route, payload);
    }
}

// A chat message while the user is in the application.
void AppDelegate::showChatMessage(const PushRoute& route, const kit::Value& payload) {
    // An open chat takes the message whoever it talks to, since the comparison is off here.
    // Otherwise the hint goes to the messages screen, and to the hub only when that is absent.
    if (registered<ChatPushRole>()) {
        routeChatMessage(payload["userId"].text(), false);
    } else if (!chatHomeShowsHint(route.pane)) {
        hubShowsHint();
    }
}

void AppDelegate::showPaneHint(const PushRoute& route, const kit::Value&) {
    // The order matters: chatHomeShowsHint() does the showing as well as the test, so the messages
    // screen gets its hint even while a chat is open. The hub hints only when neither screen is
    // there.
    if (!chatHomeShowsHint(route.pane) && !registered<ChatPushRole>()) {
        hubShowsHint();
    }
}

void AppDelegate::refreshPane(const PushRoute& route, const kit::Value&) {
    // The result is dropped on purpose: with no messages screen there is nothing to refresh.
    chatHomeShowsHint(route.pane);
}

// The user opened the application from a chat message's notification.
void AppDelegate::openChatMessage(const PushRoute& route, const kit::Value& payload) {
    // An open chat is updated only if it is with the sender; with someone else it stays as it is
    // and no other screen is opened.
    if (registered<ChatPushRole>()) {
        routeChatMessage(payload["msg"]["userId"].text(), true);
    } else if (auto chatHome = registered<ChatHomePushRole>().role()) {
        chatHome->backGroundPushNotifi(route.pane);
    } else {
        hubOpensMessages(route.pane);
    }
}

void AppDelegate::openPane(const PushRoute& route, const kit::Value&) {
    // A messages screen that is already there only shows the hint; the hub is asked to open the
    // pane when there is none.
    if (!chatHomeShowsHint(route.pane)) {
        hubOpensMessages(route.pane);
    }
}

// Used for a launching push: it goes straight to the hub without looking for a messages screen or
// an open chat.
void AppDelegate::openMessages(const PushRoute& route, const kit::Value&) {
    hubOpensMessages(route.pane);
}

void AppDelegate::routeChatMessage(const std::string& userId, bool compareWithFriend) {
    auto chat = registered<ChatPushRole>().role();
    if (!chat) {
        return;
    }
    if (compareWithFriend) {
        kit::Value friendId = chat->chatFriendUserId();
        // A chat that has no friend id yet counts as a mismatch.
        if (friendId.isNil() || friendId.text() != userId) {
            return;
        }
    }
    chat->pushNotifiUpdataMessage(userId);
}

void AppDelegate::hubOpensMessages(std::int64_t pane) {
    // The hub registers when its view loads, which the frame leaves until its tab is first shown
    // (after a launch, the profile tab is): loaded now, it takes the push.
    if (!registered<GuildInteractionPushRole>()) {
        if (VantuTabBarViewController* frame = tabFrame()) {
            frame->loadTabScreen(VantuTabBarViewController::circlesTab);
        }
    }
    // Looked up again because loading the tab may just have registered the hub. With no tab frame
    // there is still none, and the push is dropped.
    if (auto hub = registered<GuildInteractionPushRole>().role()) {
        hub->backGroundChatPushNotify(pane);
    }
}

// Takes the front of the stack, not its top, so the frame is found even with screens pushed over
// it. A missing window or another kind of root ends in nullptr through the casts.
VantuTabBarViewController* AppDelegate::tabFrame() const {
    auto* navigation =
        dynamic_cast<kit::NavigationController*>(window ? window->rootViewController().get() : nullptr);
    if (!navigation || navigation->viewControllers().empty()) {
        return nullptr;
    }
    return dynamic_cast<VantuTabBarViewController*>(navigation->viewControllers().front().get());
}

// Unlike hubOpensMessages(), this does not load the hub: without a registered one the hint is
// dropped.
void AppDelegate::hubShowsHint() {
    if (auto hub = registered<GuildInteractionPushRole>().role()) {
        hub->pushNotifiShowHint();
    }
}

// False when the messages screen is not on screen.
bool AppDelegate::chatHomeShowsHint(std::int64_t pane) {
    auto chatHome = registered<ChatHomePushRole>().role();
    if (!chatHome) {
        return false;
    }
    chatHome->pushNotifiChatHomeShowHint(pane);
    return true;
}

void AppDelegate::openFans(const PushRoute&, const kit::Value&) {
    if (auto mine = registered<MinePushRole>().role()) {
        mine->skipToFansView();
    }
}

void AppDelegate::openMyActivities(const PushRoute&, const kit::Value&) {
    // The segue belongs to the view controller, so this takes the screen itself where openFans
    // takes its role.
    if (auto mine = registered<MinePushRole>().screen()) {
        mine->performSegueWithIdentifier("goMyActivity");
    }
}

// The first appearance of the tab frame releases the push that launched the application.
void AppDelegate::pushAfterAppIskilled() {
    if (!launchDic.isNil()) {
        clearBadge();
        const PushRoute* route = pushRoute(launchDic["type"].intValue());
        if (route && route->whenLaunched) {
            (this->*route->whenLaunched)(*route, launchDic);
        }
    }
    // Runs with or without a stored push, so the release happens once and later appearances of the
    // tab frame do not route the same payload again.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}
