/*
 * Matches friends by comparing names and search text in a reduced form without case or accents.
 * The section names decide the order of the results, and the friends are then looked up by exact
 * name, so a friend whose name is in no section is not found.
 */
#include "chat/FriendNameSearch.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "kit/ui/Utf16.h"

namespace {

// Case and accents do not count when a name is matched against the search text.
std::u16string searchForm(const std::string& text) {
    // Decomposing first splits an accented letter into base and mark, so the mark can be dropped:
    // "É" becomes "E" plus U+0301, then "E", then "e". If no normalizer is available, precomposed
    // accents stay.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decompose = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString source = icu::UnicodeString::fromUTF8(text);
    icu::UnicodeString decomposed = U_SUCCESS(status) ? decompose->normalize(source, status) : source;
    icu::UnicodeString bare;
    for (int32_t offset = 0; offset < decomposed.length();) {
        UChar32 character = decomposed.char32At(offset);
        if (u_charType(character) != U_NON_SPACING_MARK) {
            bare.append(character);
        }
        // Steps by whole characters: 2 units for a surrogate pair, otherwise 1.
        offset += U16_LENGTH(character);
    }
    bare.foldCase();
    return std::u16string(bare.getBuffer(), static_cast<std::size_t>(bare.length()));
}

}  // namespace

bool FriendNameSearch::isSearchable(const std::string& text) {
    return !kit::Utf16::isBlank(text);
}

FriendList FriendNameSearch::matching(const std::string& text,
                                      const std::vector<std::vector<std::string>>& sectionNames,
                                      const FriendList& friends) {
    FriendList found;
    // An empty search form is found in every name.
    const std::u16string wanted = searchForm(text);
    FriendList untaken = friends;
    for (const auto& section : sectionNames) {
        for (const std::string& name : section) {
            if (searchForm(name).find(wanted) == std::u16string::npos) {
                continue;
            }
            // Takes all friends with this name and removes them from untaken. With two friends
            // called "Li" and "Li" listed twice, the first pass finds both and the second none.
            for (auto person = untaken.begin(); person != untaken.end();) {
                if ((*person)->c_userName.text() == name) {
                    found.push_back(*person);
                    person = untaken.erase(person);
                } else {
                    ++person;
                }
            }
        }
    }
    return found;
}
