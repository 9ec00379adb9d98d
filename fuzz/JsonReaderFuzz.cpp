// Arbitrary bytes as JSON text (a run's track, a WeChat login reply): read, every number read as an
// integer and a decimal, written back and read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kit/foundation/Value.h"

namespace {

void readEveryNumber(const kit::Value& value) {
    value.intValue();
    value.floatValue();
    for (const auto& [key, item] : value.dictionary()) {
        readEveryNumber(item);
    }
    for (const auto& item : value.array()) {
        readEveryNumber(item);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kit::Value parsed =
        kit::Value::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    readEveryNumber(parsed);
    if (parsed.isNil()) {
        return 0;
    }
    // What was read writes out as JSON that reads back: the limits hold for what they let in.
    if (kit::Value::parseJson(parsed.toJsonText()).isNil()) {
        __builtin_trap();
    }
    return 0;
}
