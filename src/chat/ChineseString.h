#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chat/FriendInfo.h"

using FriendList = std::vector<std::shared_ptr<FriendInfo>>;

// One entry of the pinyin sort of a friends list: a display name and its key. The class
// operations cut a list into sections headed "", "#" and A to Z; they leave their input as it
// was and return new lists.
struct ChineseString {
    std::string string;
    std::string pinYin;

    // The sort key of a display name: a name starting with an ASCII letter in capitalised form,
    // else one upper-case pinyin initial (or '#') per UTF-16 unit.
    static std::string sortKey(const std::string& name);

    static std::vector<ChineseString> ReturnSortChineseArrar(const FriendList& friends);
    static std::vector<ChineseString> ReturnSortChineseNameArrar(const std::vector<std::string>& names);
    // Heading k belongs to section k of LetterSortArray over the same list.
    static std::vector<std::string> IndexArray(const FriendList& friends);
    static std::vector<FriendList> LetterSortArray(const FriendList& friends);
    static std::vector<std::vector<std::string>> LetterSortNameArray(const std::vector<std::string>& names);
};
