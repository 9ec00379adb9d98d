#pragma once

#include <string_view>

namespace kit {

// The outside clients as one phone: a fresh state for each test, and the installed state of the
// outside applications as the simulator sets it ("wechat", "qq", "alipay").
class Clients {
  public:
    // An outdated application is installed, in a version older than its library needs.
    enum class Installed { no, yes, outdated };

    static void resetForTesting();
    // False for an application name that is not known, or one whose library asks for no version
    // (Alipay) set outdated.
    static bool setInstalled(std::string_view app, Installed installed);
};

}  // namespace kit
