#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kit {

class WeiboComposeSheet;

// The phone's Sina Weibo state behind the sharing sheet and the account store: whether the
// service is available, the account set up on the phone, the user's answer to the access
// question, and the sheet on screen. The access answer comes on a thread of its own.
class WeiboService {
  public:
    static WeiboService& shared();
    ~WeiboService();

    bool isAvailable() const;
    // The phone's Sina Weibo accounts this application may see: none before access is granted.
    std::vector<std::string> accounts() const;
    // Answers on another thread; a grant makes the phone's account visible.
    void requestAccess(std::function<void(bool granted)> completion);

    // Scripting of the phone.
    void setAvailable(bool available);
    // Empty for no account on the phone.
    void setAccount(std::string account);
    void setGrantsAccess(bool grants);
    // The access the phone gave the application earlier: it outlives the application's process.
    void setAccessGranted(bool granted);
    bool isAccessGranted() const;
    int accessRequestCount() const;
    std::shared_ptr<WeiboComposeSheet> presentedSheet() const;
    // Blocks until every access answer has been given.
    void waitForAccessAnswers();

    // Available, one account not yet granted, the next question granted, no sheet.
    void resetForTesting();

  private:
    friend class WeiboComposeSheet;
    WeiboService() = default;
    void sheetPresented(std::shared_ptr<WeiboComposeSheet> sheet);
    void sheetDismissed(const WeiboComposeSheet* sheet);

    struct Phone {
        bool available = true;
        std::string account = "runner@weibo";
        bool grantsAccess = true;
        bool accessGranted = false;
        int accessRequests = 0;
        std::shared_ptr<WeiboComposeSheet> presentedSheet;
    };

    mutable std::mutex mutex_;
    Phone phone_;
    std::vector<std::thread> answerThreads_;
};

}  // namespace kit
