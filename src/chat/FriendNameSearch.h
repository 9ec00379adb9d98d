#pragma once

#include <string>
#include <vector>

#include "chat/ChineseString.h"

// Finds the friends whose names hold the search text, case and accents aside, in the order of
// the names' pinyin sections; every friend of a matching name is found once.
class FriendNameSearch {
  public:
    // Whether the text holds anything but blanks, so that there is something to search for.
    static bool isSearchable(const std::string& text);

    static FriendList matching(const std::string& text,
                               const std::vector<std::vector<std::string>>& sectionNames,
                               const FriendList& friends);
};
