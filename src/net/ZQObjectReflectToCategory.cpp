#include "net/ZQObjectReflectToCategory.h"

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view itemPrefix = "item";

// 0 for "item", n for "item" and n in decimal without leading zeros; nothing for another key.
std::optional<std::size_t> itemIndex(std::string_view key) {
    if (!key.starts_with(itemPrefix)) {
        return std::nullopt;
    }
    std::string_view digits = key.substr(itemPrefix.size());
    if (digits.empty()) {
        return 0;
    }
    if (digits.front() == '0') {
        return std::nullopt;
    }
    std::size_t index = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    // Too large to be a slot, still an item key.
    return error == std::errc::result_out_of_range ? std::numeric_limits<std::size_t>::max() : index;
}

}  // namespace

std::vector<const kit::Value*> ZQObjectReflectToCategory::itemsInOrder(const kit::Value& listReply) {
    std::vector<std::pair<std::size_t, const kit::Value*>> found;
    found.reserve(listReply.count());
    for (const auto& [key, value] : listReply.dictionary()) {
        if (auto index = itemIndex(key)) {
            found.emplace_back(*index, &value);
        }
    }
    std::vector<const kit::Value*> items(found.size(), nullptr);
    for (const auto& [index, value] : found) {
        if (index < items.size()) {
            items[index] = value;
        }
    }
    return items;
}

bool ZQObjectReflectToCategory::isRefusal(const kit::Value& listReply) {
    const kit::Value& code = listReply["rt"];
    return !code.isNil() && code.text() != "0" && itemsInOrder(listReply).empty();
}
