#pragma once

#include <string>

#include "kit/clients/MapGeneralDelegate.h"

namespace kit {

// Stand-in of the map library's manager: started once with the key, it reports its network
// state to the general delegate on a later turn of the main run loop.
class MapManager {
  public:
    static MapManager& shared();

    // False for an empty key or a scripted failure; nothing is reported then.
    bool start(const std::string& key, MapGeneralDelegate* delegate);

    // Scripting and records.
    void setStartFails(bool fails) { startFails_ = fails; }
    void setNetworkState(int error) { networkState_ = error; }
    bool isStarted() const { return started_; }
    int startCount() const { return startCount_; }
    bool startedWithKey(const std::string& key) const { return started_ && key == key_; }

    void resetForTesting();

  private:
    MapManager() = default;
    void reportNetworkState() const;

    bool startFails_ = false;
    int networkState_ = 0;
    bool started_ = false;
    int startCount_ = 0;
    std::string key_;
    MapGeneralDelegate* delegate_ = nullptr;
};

}  // namespace kit
