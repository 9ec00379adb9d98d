/*
 * Keeps one mutex-guarded record of the phone's state, which the setters script and the getters
 * copy out. An access request starts a thread that reads the scripted answer when it runs, stores
 * a grant and then calls the completion. Those threads stay in a list until waitForAccessAnswers
 * joins them; the destructor and the reset do that first, because the threads use this object.
 */
#include "kit/clients/WeiboService.h"

#include "kit/clients/WeiboComposeSheet.h"
#include "kit/foundation/PendingWork.h"

namespace kit {

WeiboService& WeiboService::shared() {
    static WeiboService service;
    return service;
}

WeiboService::~WeiboService() {
    waitForAccessAnswers();
}

bool WeiboService::isAvailable() const {
    std::lock_guard lock(mutex_);
    return phone_.available;
}

std::vector<std::string> WeiboService::accounts() const {
    std::lock_guard lock(mutex_);
    if (!phone_.accessGranted || phone_.account.empty()) {
        return {};
    }
    return {phone_.account};
}

void WeiboService::requestAccess(std::function<void(bool granted)> completion) {
    std::lock_guard lock(mutex_);
    ++phone_.accessRequests;
    // The new thread waits for the mutex until this call returns, so it is in the list before it
    // can answer. The ticket in the closure counts the work as pending until the completion has
    // run.
    answerThreads_.emplace_back([this, completion = std::move(completion), counted = PendingWork::begin()] {
        bool granted = false;
        {
            std::lock_guard answerLock(mutex_);
            granted = phone_.grantsAccess;
            // A refusal leaves an earlier grant standing: the completion then gets false while
            // accessGranted stays true.
            phone_.accessGranted = phone_.accessGranted || granted;
        }
        if (completion) {
            // Called after the lock is released, so the completion may use this service; the mutex
            // is not recursive.
            completion(granted);
        }
    });
}

void WeiboService::setAvailable(bool available) {
    std::lock_guard lock(mutex_);
    phone_.available = available;
}

void WeiboService::setAccount(std::string account) {
    std::lock_guard lock(mutex_);
    phone_.account = std::move(account);
}

void WeiboService::setGrantsAccess(bool grants) {
    std::lock_guard lock(mutex_);
    phone_.grantsAccess = grants;
}

void WeiboService::setAccessGranted(bool granted) {
    std::lock_guard lock(mutex_);
    phone_.accessGranted = granted;
}

bool WeiboService::isAccessGranted() const {
    std::lock_guard lock(mutex_);
    return phone_.accessGranted;
}

int WeiboService::accessRequestCount() const {
    std::lock_guard lock(mutex_);
    return phone_.accessRequests;
}

std::shared_ptr<WeiboComposeSheet> WeiboService::presentedSheet() const {
    std::lock_guard lock(mutex_);
    return phone_.presentedSheet;
}

void WeiboService::sheetPresented(std::shared_ptr<WeiboComposeSheet> sheet) {
    std::lock_guard lock(mutex_);
    phone_.presentedSheet = std::move(sheet);
}

void WeiboService::sheetDismissed(const WeiboComposeSheet* sheet) {
    std::lock_guard lock(mutex_);
    // A late dismissal of a sheet that has since been replaced leaves the newer one recorded.
    if (phone_.presentedSheet.get() == sheet) {
        phone_.presentedSheet.reset();
    }
}

void WeiboService::waitForAccessAnswers() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but joined without it, since each thread needs the mutex to
        // give its answer.
        threads.swap(answerThreads_);
    }
    for (auto& thread : threads) {
        thread.join();
    }
}

void WeiboService::resetForTesting() {
    waitForAccessAnswers();
    std::lock_guard lock(mutex_);
    phone_ = Phone();
}

}  // namespace kit
