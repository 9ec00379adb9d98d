#pragma once

#include <string>
#include <vector>

namespace kit {

// A bundled list of clip names (resources/<name>.plist, an array of strings); the place of a
// name in the list is the clip's role.
class ClipList {
  public:
    // Empty, and one log line, when the list is missing or not an array of strings.
    static std::vector<std::string> named(const std::string& listName);
};

}  // namespace kit
