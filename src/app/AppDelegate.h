#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/clients/MapGeneralDelegate.h"
#include "kit/clients/QQShareResponseDelegate.h"
#include "kit/clients/WeChatResponseDelegate.h"
#include "kit/foundation/Timer.h"
#include "kit/foundation/Value.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

class VantuTabBarViewController;

// The application delegate: launch and life cycle, the handles it gives the screens (database,
// payment waits), routing of pushes to the screens registered in their roles, and the one entry
// for what reaches the application from outside: URL hand-backs, library responses and pushes.
// Main thread only.
class AppDelegate : public std::enable_shared_from_this<AppDelegate>,
                    public kit::WeChatResponseDelegate,
                    public kit::QQShareResponseDelegate,
                    public kit::MapGeneralDelegate {
  public:
    enum class FetchResult { NewData, NoData, Failed };
    using FetchCompletion = std::function<void(FetchResult)>;

    // Key of the launching push's payload in the launch options.
    static constexpr const char* launchOptionsRemoteNotificationKey = "remoteNotification";
    // How long launch holds before it finishes, in run-loop seconds.
    static constexpr double launchHoldSeconds = 1.5;

    // The delegate of the running application (made on first use when nothing launched yet).
    static const std::shared_ptr<AppDelegate>& shared();
    // The process start: a new delegate, fresh handles and no screen registered in a role, the
    // storyboard "Main" registered, the window given the storyboard's initial screen, then launch.
    // The window shows its root once launch has finished, after the hold.
    static std::shared_ptr<AppDelegate> applicationMain(const kit::Value& launchOptions = {});

    AppDelegate() = default;
    ~AppDelegate() override;

    // Life cycle.
    bool didFinishLaunchingWithOptions(const kit::Value& launchOptions);
    bool isLaunchFinished() const { return launchFinished_; }
    void applicationWillEnterForeground();
    void applicationWillResignActive() {}
    void applicationDidEnterBackground() {}
    void applicationDidBecomeActive() {}

    // Outside entries.
    bool openURL(const std::string& url);
    void didReceiveRemoteNotification(const kit::Value& payload, const FetchCompletion& completion);
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token);
    void didFailToRegisterForRemoteNotificationsWithError(const std::string& error);
    void pushAfterAppIskilled();
    void onResp(const kit::WeChatResponse& response) override;
    void onResp(const kit::QQShareResponse& response) override;
    void onGetNetworkState(int error) override;

    void useDatabase();
    // The first instant of the local day holding `time` (seconds since 1970), in the device's
    // time zone; a day whose midnight is skipped starts at its first existing instant.
    static double startOfLocalDay(double time);

    std::shared_ptr<kit::Window> window;
    kit::Value launchDic;

  private:
    static std::shared_ptr<AppDelegate>& current();
    static void startFresh();
    void removeInterruptedWrites();
    void payAnswered(const kit::WeChatResponse& response);
    void writeVoiceDefault();
    void startMapLibrary();
    void chooseRootScreen();
    void observeLaunchPushRelease();
    void startPushClient(const kit::Value& launchOptions);
    void finishLaunching();
    // What a push of one type does: arriving while the user is in the application, opening it
    // from the background (the user tapped the notification), or launching it.
    struct PushRoute;
    using PushHandler = void (AppDelegate::*)(const PushRoute& route, const kit::Value& payload);
    struct PushRoute {
        std::int64_t type;
        // The pane of the messages screen the push concerns.
        std::int64_t pane;
        PushHandler whenActive;
        PushHandler whenOpened;
        PushHandler whenLaunched;
    };
    // Nothing for a type the application does not route.
    static const PushRoute* pushRoute(std::int64_t type);
    void showChatMessage(const PushRoute& route, const kit::Value& payload);
    void showPaneHint(const PushRoute& route, const kit::Value& payload);
    void refreshPane(const PushRoute& route, const kit::Value& payload);
    void openChatMessage(const PushRoute& route, const kit::Value& payload);
    void openPane(const PushRoute& route, const kit::Value& payload);
    void openMessages(const PushRoute& route, const kit::Value& payload);
    void openFans(const PushRoute& route, const kit::Value& payload);
    void openMyActivities(const PushRoute& route, const kit::Value& payload);
    void routeChatMessage(const std::string& userId, bool compareWithFriend);
    void hubOpensMessages(std::int64_t pane);
    // The tab frame at the bottom of the root navigation, or nullptr (nobody is logged in).
    VantuTabBarViewController* tabFrame() const;
    void hubShowsHint();
    bool chatHomeShowsHint(std::int64_t pane);

    std::shared_ptr<kit::ViewController> launchRoot_;
    std::shared_ptr<kit::Timer> launchHold_;
    bool launchFinished_ = false;
};
