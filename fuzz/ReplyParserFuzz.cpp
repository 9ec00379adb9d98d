// Arbitrary bytes as a server reply: parsed, selected, and reflected into a record and a list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Log.h"
#include "net/ReplySelection.h"
#include "net/UseXmlParser.h"
#include "net/ZQObjectReflectToCategory.h"
#include "records/ZQPersonInfo.h"
#include "records/ZQRtInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refused document logs a line; millions of them would drown the fuzzer's output.
    kit::Log::setSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseXmlParser parser(std::string(reinterpret_cast<const char*>(data), size), nullptr, "fuzz");
    if (!parser.parser()) {
        return 0;
    }
    const kit::Value& tree = parser.xmlDataSource();
    for (const std::optional<std::string>& name :
         {std::optional<std::string>(), std::optional<std::string>("rs"),
          std::optional<std::string>("item")}) {
        const kit::Value& selected = ReplySelection::select(tree, name);
        ZQRtInfo result;
        ZQObjectReflectToCategory::getObjectData(result, selected);
        const auto list =
            ZQObjectReflectToCategory::getObjectData(std::make_shared<ZQPersonInfo>(), selected);
        // Only item keys make records, and a refusal has none.
        if (list.size() > selected.count() ||
            (ZQObjectReflectToCategory::isRefusal(selected) && !list.empty())) {
            __builtin_trap();
        }
    }
    return 0;
}
