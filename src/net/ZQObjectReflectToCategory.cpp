/*
 * Recognises the item keys of a list reply and decides whether the reply is a refusal. The slot
 * numbers from itemIndex() let itemsInOrder() place the values without sorting.
 */
#include "net/ZQObjectReflectToCategory.h"

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "net/ReplyCode.h"

namespace {

constexpr std::string_view itemPrefix = "item";

}  // namespace

std::optional<std::size_t> ZQObjectReflectToCategory::itemIndex(std::string_view key) {
    if (!key.starts_with(itemPrefix)) {
        return std::nullopt;
    }
    std::string_view digits = key.substr(itemPrefix.size());
    if (digits.empty()) {
        return 0;
    }
    // Refusing "item0" and "item01" keeps two keys from claiming one slot.
    if (digits.front() == '0') {
        return std::nullopt;
    }
    std::size_t index = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Refuses "item2x", where reading stops at the x. An overflowing number is still read to its
    // last digit and passes.
    if (end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    // Too large to be a slot, still an item key.
    return error == std::errc::result_out_of_range ? std::numeric_limits<std::size_t>::max() : index;
}

bool ZQObjectReflectToCategory::refuses(const kit::Value& code) {
    return !code.isNil() && ReplyCode::of(code) != 0;
}

bool ZQObjectReflectToCategory::isRefusal(const kit::Value& listReply) {
    if (listReply.isNil()) {
        return true;
    }
    return refuses(listReply["rt"]) && itemsInOrder(listReply).empty();
}
