#pragma once

namespace kit {

// The map library's general start-up callbacks; each does nothing unless overridden.
class MapGeneralDelegate {
  public:
    virtual ~MapGeneralDelegate() = default;
    // 0 when the library reached its service, otherwise its error number.
    virtual void onGetNetworkState(int /*error*/) {}
};

}  // namespace kit
