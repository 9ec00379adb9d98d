/*
 * Forwards both calls to the shared WeiboService and holds no state, so separate store objects ask
 * the same service.
 */
#include "kit/clients/WeiboAccountStore.h"

#include "kit/clients/WeiboService.h"

namespace kit {

std::vector<std::string> WeiboAccountStore::accountsWithSinaWeiboType() const {
    return WeiboService::shared().accounts();
}

void WeiboAccountStore::requestAccessToSinaWeiboAccounts(std::function<void(bool granted)> completion) {
    WeiboService::shared().requestAccess(std::move(completion));
}

}  // namespace kit
