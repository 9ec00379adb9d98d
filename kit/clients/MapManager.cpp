#include "kit/clients/MapManager.h"

#include "kit/foundation/RunLoop.h"

namespace kit {

MapManager& MapManager::shared() {
    static MapManager manager;
    return manager;
}

bool MapManager::start(const std::string& key, MapGeneralDelegate* delegate) {
    ++startCount_;
    if (key.empty() || startFails_) {
        return false;
    }
    started_ = true;
    key_ = key;
    delegate_ = delegate;
    // Read the delegate when the report runs: a reset in between leaves no one to tell.
    RunLoop::main().post([] { MapManager::shared().reportNetworkState(); });
    return true;
}

void MapManager::reportNetworkState() const {
    if (delegate_) {
        delegate_->onGetNetworkState(networkState_);
    }
}

void MapManager::resetForTesting() {
    *this = MapManager();
}

}  // namespace kit
