#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reads the opType of a command document (`<request><opType>...</opType>...</request>`).
class OpTypeReader {
  public:
    // Nothing when the body is not well-formed XML, has no opType, or the opType is not a plain
    // name (letters, digits, underscore): it names a reply file, so it must not reach a path.
    static std::optional<std::string> read(std::string_view body);
};
