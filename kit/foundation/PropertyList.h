#pragma once

#include <filesystem>

#include "kit/foundation/Value.h"

namespace kit {

// Property-list files (XML or binary on reading, XML on writing) as Values: dictionaries,
// arrays, strings, booleans, integers and reals. Other plist types, and nil on writing, are left
// out.
class PropertyList {
  public:
    // Nil when the file is missing or is not a property list.
    static Value readFile(const std::filesystem::path& path);
    // Writes a temporary file beside the target and renames it over the target, so a reader sees
    // either the old whole file or the new one. False when nothing was written.
    static bool writeFile(const std::filesystem::path& path, const Value& root);
    // Removes the temporary files that writes of `path` cut off by a kill left beside it.
    static void removeInterruptedWrites(const std::filesystem::path& path);
};

}  // namespace kit
