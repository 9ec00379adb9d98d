#pragma once

#include <optional>
#include <string>
#include <string_view>

// The opType of a command document (`<request><opType>...</opType>...</request>`) as a name for
// a reply file.
class OpTypeReader {
  public:
    // Nothing when the body is not a command (see XmlCommandReader), or its opType is not a plain
    // name (letters, digits, underscore): it names a reply file, so it must not reach a path.
    static std::optional<std::string> read(std::string_view body);
};
