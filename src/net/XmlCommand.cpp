/*
 * Builds a request document as one growing string, and reads the operation type back out of such a
 * document. The constructor opens the root and writes opType, field() and itemList() append
 * elements, and text() adds the closing tag on the way out, so body_ itself stays open between
 * calls. Values pass through appendEscaped(), which copies plain ASCII runs whole and decodes
 * everything else one UTF-8 sequence at a time. Element names are written as given, so callers
 * must pass valid XML names.
 */
#include "net/XmlCommand.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

// Bytes copied as they are: printable ASCII but the three markup characters, tab and line ends.
constexpr std::array<bool, 256> plainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) {
        // 0x7F stays out of the table but is not dropped: it takes the decoding path, where
        // allowedInXml() accepts it.
        plain[c] = c != '&' && c != '<' && c != '>';
    }
    plain['\t'] = plain['\n'] = plain['\r'] = true;
    return plain;
}();

std::size_t plainAsciiPrefix(std::string_view text) {
    std::size_t length = 0;
    // The cast is needed where char is signed: a byte such as 0xE4 would otherwise give a negative
    // index.
    while (length < text.size() && plainBytes[static_cast<unsigned char>(text[length])]) {
        ++length;
    }
    return length;
}

// The gap from 0xD800 to 0xDFFF is what removes surrogates. decodeUtf8() does not refuse them: ED
// A0 80 decodes to 0xD800 and is then dropped here as one sequence of three bytes.
bool allowedInXml(std::uint32_t codePoint) {
    return codePoint == 0x9 || codePoint == 0xA || codePoint == 0xD ||
           (codePoint >= 0x20 && codePoint <= 0xD7FF) || (codePoint >= 0xE000 && codePoint <= 0xFFFD) ||
           (codePoint >= 0x10000 && codePoint <= 0x10FFFF);
}

// Length of the well-formed UTF-8 sequence at the start of text and its code point; nothing for
// a stray, cut, overlong or out-of-range sequence.
std::optional<std::pair<std::size_t, std::uint32_t>> decodeUtf8(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Reads the first byte unchecked, so text must not be empty; the loop in appendEscaped() sees
    // to that.
    std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
        return std::make_pair(std::size_t{1}, std::uint32_t{lead});
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits. For E4 BD A0 the lead leaves 0x4, then 0x13D, then
        // 0x4F60.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Indexed by sequence length. E0 80 80 decodes to 0, below 0x800, and is refused as overlong;
    // F4 90 80 80 gives 0x110000 and fails the upper limit.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF) {
        return std::nullopt;
    }
    return std::make_pair(length, codePoint);
}

}  // namespace

namespace {
constexpr std::string_view openTag = "<request>";
constexpr std::string_view closeTag = "</request>";
}  // namespace

// opType has to be the first field written, since opTypeOf() looks for it directly after the root
// tag.
XmlCommand::XmlCommand(std::string_view opType) : body_(openTag) {
    field("opType", opType);
}

// The result is a view into document, so it must not outlive that text, and it is still escaped.
// The first closing tag found is the right one because a written value cannot contain a raw `<`.
std::optional<std::string_view> XmlCommand::opTypeOf(std::string_view document) {
    constexpr std::string_view opening = "<opType>";
    constexpr std::string_view closing = "</opType>";
    if (!document.starts_with(openTag) || !document.substr(openTag.size()).starts_with(opening)) {
        return std::nullopt;
    }
    const std::string_view rest = document.substr(openTag.size() + opening.size());
    const std::size_t end = rest.find(closing);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return rest.substr(0, end);
}

// The reserve counts both tags: name "id" with value "42" takes 2 + 2 * 2 + 5 = 11 characters,
// plus room for the closing root tag. Escaping can make the value longer, and the string then
// grows as usual.
XmlCommand& XmlCommand::field(std::string_view name, std::string_view value) {
    // Sized once: a run's record is megabytes.
    body_.reserve(body_.size() + value.size() + 2 * name.size() + 5 + closeTag.size());
    body_.append("<").append(name).append(">");
    appendEscaped(body_, value);
    body_.append("</").append(name).append(">");
    return *this;
}

XmlCommand& XmlCommand::field(std::string_view name, const kit::Value& value) {
    return field(name, std::string_view(value.text()));
}

// An empty list still writes its element, and an entry without fields still writes an empty
// `item`.
XmlCommand& XmlCommand::itemList(std::string_view name, const std::vector<Item>& items) {
    body_.append("<").append(name).append(">");
    for (const Item& item : items) {
        body_.append("<item>");
        for (const auto& [fieldName, value] : item) {
            field(fieldName, value);
        }
        body_.append("</item>");
    }
    body_.append("</").append(name).append(">");
    return *this;
}

// Closes a copy, so fields can still be added to the command and its text taken again.
std::string XmlCommand::text() const& {
    std::string document;
    document.reserve(body_.size() + closeTag.size());
    return document.append(body_).append(closeTag);
}

// Uses the command up: body_ is closed and moved out, so nothing may be added afterwards.
std::string XmlCommand::text() && {
    body_.append(closeTag);
    return std::move(body_);
}

std::string XmlCommand::escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    appendEscaped(escaped, text);
    return escaped;
}

// Appends to what escaped already holds. Input is read once and output never read again, so the
// `&` of an entity just written is not escaped a second time.
void XmlCommand::appendEscaped(std::string& escaped, std::string_view text) {
    while (!text.empty()) {
        // Runs of plain ASCII need no decoding: copied at once, they keep long texts cheap.
        std::size_t plain = plainAsciiPrefix(text);
        if (plain > 0) {
            escaped.append(text.substr(0, plain));
            text.remove_prefix(plain);
            continue;
        }
        auto decoded = decodeUtf8(text);
        if (!decoded) {
            // Drops one byte, not the length the lead announced, so good text after a broken
            // sequence survives: E4 followed by "A" loses only E4.
            text.remove_prefix(1);
            continue;
        }
        auto [length, codePoint] = *decoded;
        if (codePoint == '&') {
            escaped += "&amp;";
        } else if (codePoint == '<') {
            escaped += "&lt;";
        } else if (codePoint == '>') {
            escaped += "&gt;";
        } else if (allowedInXml(codePoint)) {
            escaped.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
}
