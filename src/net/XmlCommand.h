#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/foundation/Value.h"

// One command to the application server: `request` holding `opType` first, then one element per
// field in the order they are added. Every value goes through escape(), so no caller ever puts raw
// text into a command.
class XmlCommand {
  public:
    explicit XmlCommand(std::string_view opType);

    XmlCommand& field(std::string_view name, std::string_view value);
    XmlCommand& field(std::string_view name, const std::string& value) {
        return field(name, std::string_view(value));
    }
    XmlCommand& field(std::string_view name, const char* value) {
        return field(name, std::string_view(value));
    }
    // Nil gives an empty element.
    XmlCommand& field(std::string_view name, const kit::Value& value);
    template <std::integral Number>
    requires(!std::same_as<Number, bool> &&
             !std::same_as<Number, char>) XmlCommand& field(std::string_view name, Number value) {
        return field(name, std::string_view(std::to_string(value)));
    }

    // An element holding one `item` element per entry, each with the entry's fields in order.
    using Item = std::vector<std::pair<std::string, std::string>>;
    XmlCommand& itemList(std::string_view name, const std::vector<Item>& items);

    // The document as sent: UTF-8, no declaration, no whitespace between elements. The command
    // is usually built and sent in one expression: then its text is moved out, not copied.
    std::string text() const&;
    std::string text() &&;

    // The opType of a document this class wrote, as written; nothing for any other text.
    static std::optional<std::string_view> opTypeOf(std::string_view document);

    // Element content: `&` first, then `<` and `>`; quotes stay as they are. Characters XML 1.0
    // does not allow (control characters, U+FFFE/U+FFFF, surrogates) and bytes that are not
    // UTF-8 are dropped, so a command is always well-formed.
    static std::string escape(std::string_view text);

  private:
    static void appendEscaped(std::string& out, std::string_view text);

    // The open document: "<request>" and the fields so far.
    std::string body_;
};
