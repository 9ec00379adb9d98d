#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/clients/Clients.h"
#include "kit/clients/WeiboComposeSheet.h"
#include "kit/foundation/PendingWork.h"
#include "kit/foundation/Value.h"
#include "kit/services/AddressBook.h"
#include "kit/ui/UiDriver.h"

// The phone the simulator drives: the application's process on the run loop's manual clock, and
// the device around it (the outside applications installed, the answer to the Weibo access
// question) that outlives a relaunch. The
// sandbox and the settings are set before it is made.
class Phone {
  public:
    Phone();
    ~Phone();
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    bool isRunning() const { return running_; }
    // Starts the process, from a tapped push when a payload is given, and waits out launch.
    kit::UiResult launch(const kit::Value& pushPayload = {});
    // The system kills the process (nothing saved) and it starts again on the same sandbox.
    kit::UiResult relaunch();

    // What a phone sees in that many seconds: what was sent reaches the server and every answer
    // it gives is taken before the clock moves; the clock then moves timer by timer, each
    // instant settled the same way. A request the server holds stays in flight meanwhile. Fails
    // when the real waiting for the network passes its bound.
    kit::UiResult wait(double seconds);
    // Runs what the application posted and what is due now, without taking any answer.
    void drain();
    // Takes every answer to come without moving the clock (see wait).
    kit::UiResult settle();
    // The real time one settling may take; a test reaches a small one without waiting long.
    void setSettleBound(double seconds) { settleBound_ = seconds; }

    // The button of the tab frame around the top screen.
    kit::UiResult tapTab(int index);
    // Pops the top screen off its navigation stack.
    kit::UiResult back();
    // A push while the application is in front, or, in the background, the user tapping it.
    void deliverPush(const kit::Value& payload);
    // Another application hands the URL to ours, which comes to the front for it.
    bool openURL(const std::string& url);
    bool setInstalled(const std::string& app, kit::Clients::Installed installed);
    // The user's answer whenever the application asks for the phone's Weibo account.
    void answerWeiboAccess(bool grants);

    // The application leaves the front (the home button) and comes back to it.
    kit::UiResult enterBackground();
    kit::UiResult enterForeground();
    // What stands in front of the application's screen and keeps every finger from it: another
    // application or the home screen while it is in the background, Alipay's own page in it;
    // nothing when none does.
    std::optional<std::string> inFrontOfTheApplication() const;

    // The picture picker in front gets `count` new pictures of the camera roll; 0 cancels it.
    kit::UiResult pick(int count);
    // What the address book holds, its access granted; or the user refusing access.
    void fillAddressBook(const std::vector<kit::AddressBookContact>& contacts);
    void refuseAddressBook();
    // WeChat answers the authorisation request waiting: with a code when granted, else denied.
    kit::UiResult answerWeChatLogin(const std::optional<std::string>& code);
    // The payment application answers with that result code, naming no payment as its answers
    // may, or naming the payment of that trade number (Alipay) or prepay id (WeChat Pay). Without
    // the Alipay application, Alipay's page in ours answers the payment it shows.
    kit::UiResult finishAlipayPayment(const std::string& resultStatus,
                                      const std::optional<std::string>& tradeNo);
    kit::UiResult finishWeChatPayment(int errCode, const std::optional<std::string>& prepayId);
    // The user sends or cancels the Weibo sharing sheet in front.
    kit::UiResult finishWeiboSheet(kit::WeiboComposeSheet::Result result);

    kit::UiDriver& ui() { return driver_; }

  private:
    void stopProcess();
    // The system carries out what the application asked: another application it opened comes to
    // the front, ours goes to the background.
    void followApplicationsOpened();
    // Ours comes back to the front, hearing of what brought it (a push, a URL) on the way.
    void comeToFront(const std::function<void()>& onTheWay);
    // A fresh run loop at that time, taking what other threads post only when settling.
    static void freshLoop(double now);

    // Every event that touches the screen reaches only what a finger can.
    kit::UiDriver driver_{kit::UiDriver::Touch::byFinger};
    std::map<std::string, kit::Clients::Installed> installed_;
    bool grantsWeiboAccess_ = true;
    bool running_ = false;
    double settleBound_ = kit::PendingWork::settleBoundSeconds;
    // Requests of the outside applications this process already had answered.
    std::size_t answeredWeChatLogins_ = 0;
    std::size_t answeredWeChatPayments_ = 0;
    // The other application in front of ours, and how many the process opened so far.
    std::optional<std::string> otherApplication_;
    std::size_t applicationsFollowed_ = 0;
    // The next picture of the camera roll; it keeps going across relaunches.
    int nextPicture_ = 0;
};
