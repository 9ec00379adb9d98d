#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kit {

// The platform's account store, for the Sina Weibo account type only.
class WeiboAccountStore {
  public:
    std::vector<std::string> accountsWithSinaWeiboType() const;
    // The completion runs on another thread, as the platform's does.
    void requestAccessToSinaWeiboAccounts(std::function<void(bool granted)> completion);
};

}  // namespace kit
