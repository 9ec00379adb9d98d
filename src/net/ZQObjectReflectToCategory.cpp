#include "net/ZQObjectReflectToCategory.h"

#include <cctype>

namespace {

constexpr std::string_view itemPrefix = "item";

// "item", or "item" and a decimal index from 1 without leading zeros.
bool isItemKey(std::string_view key) {
    if (!key.starts_with(itemPrefix)) {
        return false;
    }
    std::string_view index = key.substr(itemPrefix.size());
    return index.empty() || (index.front() != '0' && std::ranges::all_of(index, [](char c) {
                                 return std::isdigit(static_cast<unsigned char>(c)) != 0;
                             }));
}

}  // namespace

std::size_t ZQObjectReflectToCategory::itemCount(const kit::Value& listReply) {
    return static_cast<std::size_t>(
        std::ranges::count_if(listReply.dictionary(), [](const auto& entry) { return isItemKey(entry.first); }));
}

std::string ZQObjectReflectToCategory::itemKey(std::size_t index) {
    return index == 0 ? std::string(itemPrefix) : std::string(itemPrefix) + std::to_string(index);
}

bool ZQObjectReflectToCategory::isRefusal(const kit::Value& listReply) {
    const kit::Value& code = listReply["rt"];
    return itemCount(listReply) == 0 && !code.isNil() && code.text() != "0";
}
