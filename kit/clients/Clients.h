#pragma once

#include <string_view>

namespace kit {

// The outside clients as one phone: a fresh state for each test, and the installed state of the
// outside applications as the simulator sets it ("wechat", "qq", "alipay").
class Clients {
  public:
    static void resetForTesting();
    // False for an application name that is not known.
    static bool setInstalled(std::string_view app, bool installed);
};

}  // namespace kit
