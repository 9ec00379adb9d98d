/*
 * Applies a reset or an installed state to the separate shared client objects. Each client keeps
 * its own state, so a new one needs its own line in the reset to start fresh.
 */
#include "kit/clients/Clients.h"

#include "kit/clients/AlipayClient.h"
#include "kit/clients/ClientJournal.h"
#include "kit/clients/MapManager.h"
#include "kit/clients/PushClient.h"
#include "kit/clients/QQClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/clients/WeiboService.h"

namespace kit {

void Clients::resetForTesting() {
    ClientJournal::shared().clear();
    WeChatClient::shared().resetForTesting();
    QQClient::shared().resetForTesting();
    AlipayClient::shared().resetForTesting();
    PushClient::shared().resetForTesting();
    WeiboService::shared().resetForTesting();
    MapManager::shared().resetForTesting();
}

bool Clients::setInstalled(std::string_view app, Installed installed) {
    // `no` gives present false but current true, `outdated` gives present true and current false,
    // and `yes` sets both. An outdated "alipay" therefore fails its condition below and returns
    // false with nothing changed.
    const bool present = installed != Installed::no;
    const bool current = installed != Installed::outdated;
    if (app == "wechat") {
        WeChatClient::shared().setInstalled(present);
        WeChatClient::shared().setApiSupported(current);
    } else if (app == "qq") {
        QQClient::shared().setInstalled(present);
        QQClient::shared().setApiSupported(current);
    } else if (app == "alipay" && current) {
        AlipayClient::shared().setInstalled(present);
    } else {
        return false;
    }
    return true;
}

}  // namespace kit
