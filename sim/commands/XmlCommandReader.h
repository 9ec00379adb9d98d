#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads a command document back the way the server's XML reader does: the counterpart of
// XmlCommand, for the servers that answer the application on loopback.
class XmlCommandReader {
  public:
    struct Command {
        std::string opType;
        // The elements after opType, in order, as (name, text). A field holding elements (a list
        // of items) reads as all their text.
        std::vector<std::pair<std::string, std::string>> fields;
    };

    // Nothing when the body is not a well-formed `request` whose first element is `opType`.
    static std::optional<Command> read(std::string_view body);
};
