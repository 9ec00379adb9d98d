#pragma once

#include <string>

namespace kit {

// One signed order handed to Alipay, with the scheme Alipay answers under.
struct AlipayPayOrder {
    std::string orderString;
    std::string scheme;
};

}  // namespace kit
