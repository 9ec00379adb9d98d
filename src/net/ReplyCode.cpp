/*
 * Turns a reply's rt value into an integer: read() sends text through parse() and takes numbers
 * directly, and a value of another kind gives nothing.
 */
#include "net/ReplyCode.h"

#include <charconv>

#include "kit/foundation/Trimmed.h"
#include "net/ToastHook.h"
#include "net/UserTexts.h"

namespace {

// The blanks an XML reply may leave around a code.
constexpr std::string_view replyBlanks = " \t\n\r";

}  // namespace

std::int64_t ReplyCode::ofSilentScreen(const kit::Value& rt) {
    const std::optional<std::int64_t> code = read(rt);
    if (!code) {
        ToastHook::show(UserTexts::systemBusy);
    }
    return code.value_or(refused);
}

std::optional<std::int64_t> ReplyCode::read(const kit::Value& rt) {
    if (rt.isString()) {
        return parse(rt.text());
    }
    if (rt.isNumber()) {
        return rt.intValue();
    }
    return std::nullopt;
}

std::optional<std::int64_t> ReplyCode::parse(std::string_view text) {
    text = kit::trimmed(text, replyBlanks);
    if (!text.empty() && text.front() == '+') {
        // from_chars takes a minus but no plus, so the plus is removed by hand; without the next
        // test "+-5" would read as -5.
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // The whole text must be consumed: "12a" stops at the a and gives nothing, as does a number
    // too large for 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return code;
}
