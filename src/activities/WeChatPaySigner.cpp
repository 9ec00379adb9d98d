/*
 * Builds the WeChat Pay request for a prepayment id and signs it. payRequest reads the merchant
 * settings, derives the timestamp and nonce from the given time and hands the same values to sign,
 * which orders them with numericLess, joins them with the key and hashes the text through
 * upperMd5. No state is kept between calls, so a request depends on its arguments and the
 * settings.
 */
#include "activities/WeChatPaySigner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "activities/SecretText.h"
#include "kit/foundation/Settings.h"
#include "net/MyMD5.h"

namespace {

constexpr const char* package = "Sign=WXPay";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The run of digits starting at `at`, without its leading zeros.
std::string_view digitRun(const std::string& text, std::size_t at, std::size_t& end) {
    end = at;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    std::size_t first = at;
    // The last digit stays even when it is zero: "007" gives "7" and "000" gives "0".
    while (first + 1 < end && text[first] == '0') {
        ++first;
    }
    return std::string_view(text).substr(first, end - first);
}

}  // namespace

kit::WeChatPayRequest WeChatPaySigner::payRequest(const std::string& prepayId, double now) {
    const kit::Settings& settings = kit::Settings::shared();
    const std::string appId = settings.text("wechat.appId");
    const std::string partnerId = settings.text("wechatPay.partnerId");
    // The fraction is dropped once, so that the signed text and request.timeStamp carry the same
    // number: 1000.9 gives 1000 in both. The time must fit in 32 unsigned bits.
    const auto seconds = static_cast<std::uint32_t>(std::floor(now));
    const std::string timestamp = std::to_string(seconds);
    const std::string nonce = upperMd5(timestamp);

    kit::WeChatPayRequest request;
    request.partnerId = partnerId;
    request.prepayId = prepayId;
    request.nonceStr = nonce;
    request.timeStamp = seconds;
    request.package = package;
    const SecretText apiKey(settings.text("wechatPay.apiKey"));
    request.sign = sign({{"appid", appId},
                         {"noncestr", nonce},
                         {"package", package},
                         {"partnerid", partnerId},
                         {"prepayid", prepayId},
                         {"timestamp", timestamp}},
                        apiKey.text());
    request.openID = appId;
    return request;
}

std::string WeChatPaySigner::sign(Parameters parameters, const std::string& apiKey) {
    // The list was passed by value, so sorting leaves the caller's order alone.
    std::sort(parameters.begin(), parameters.end(),
              [](const auto& left, const auto& right) { return numericLess(left.first, right.first); });
    std::string signedText;
    for (const auto& [name, value] : parameters) {
        if (!value.empty() && name != "sign" && name != "key") {
            signedText.append(name).append("=").append(value).append("&");
        }
    }
    signedText.append("key=").append(apiKey);
    std::string result = upperMd5(signedText);
    // The signed text holds the key: it does not outlive the signature.
    SecretText::wipe(signedText);
    return result;
}

std::string WeChatPaySigner::upperMd5(const std::string& text) {
    std::string digest = MyMD5::md5(text);
    std::transform(digest.begin(), digest.end(), digest.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return digest;
}

bool WeChatPaySigner::numericLess(const std::string& left, const std::string& right) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (isDigit(left[i]) && isDigit(right[j])) {
            std::size_t leftEnd = 0;
            std::size_t rightEnd = 0;
            const std::string_view a = digitRun(left, i, leftEnd);
            const std::string_view b = digitRun(right, j, rightEnd);
            // Without leading zeros the longer run is the larger number, so "a2" sorts before
            // "a10", and no run is converted to an integer that could overflow.
            if (a.size() != b.size()) {
                return a.size() < b.size();
            }
            if (a != b) {
                return a < b;
            }
            i = leftEnd;
            j = rightEnd;
        } else {
            if (left[i] != right[j]) {
                // Compared as unsigned, so that bytes above 127 sort after ASCII even where char
                // is signed.
                return static_cast<unsigned char>(left[i]) < static_cast<unsigned char>(right[j]);
            }
            ++i;
            ++j;
        }
    }
    // At least one side is used up here: a prefix sorts first, while "a02" and "a2", both used up,
    // rank as equal.
    return left.size() - i < right.size() - j;
}
