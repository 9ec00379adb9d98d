// Arbitrary bytes as a URL another application hands back: parsed, and its parts read as the
// outside clients read them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kit/clients/HandBackUrl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto url = kit::HandBackUrl::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!url) {
        return 0;
    }
    url->hasScheme("wx");
    url->parameter("code");
    return 0;
}
