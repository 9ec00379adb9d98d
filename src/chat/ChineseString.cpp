/*
 * Derives a sort key from a display name, orders names by that key and cuts the ordered list
 * wherever the key's first character changes. The list operations all rest on sortedEntries, so
 * headings and sections built from the same list line up. Sorting yields positions rather than
 * moved names, which lets a section be filled with the caller's own records.
 */
#include "chat/ChineseString.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "chat/HanziInitialLetter.h"
#include "chat/OrdinalOrder.h"
#include "kit/ui/Utf16.h"

namespace {

bool isAsciiLetter(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

// Each word's first letter upper case, every other letter lower case; words end at white space.
std::u16string capitalized(const std::u16string& name) {
    std::u16string result;
    bool wordStart = true;
    // U16_NEXT moves offset past a whole surrogate pair, so the loop has no increment of its own
    // and a character outside the basic plane is mapped as one.
    for (std::size_t offset = 0; offset < name.size();) {
        UChar32 character;
        U16_NEXT(name.data(), offset, name.size(), character);
        // Uses the flag left by the previous character, then updates it from this one. "mary ANN"
        // becomes "Mary Ann"; in "2nd" the digit uses up the word start, so the "n" stays lower
        // case.
        UChar32 mapped = wordStart ? u_totitle(character) : u_tolower(character);
        wordStart = u_isUWhiteSpace(character);
        char16_t units[U16_MAX_LENGTH];
        std::size_t length = 0;
        U16_APPEND_UNSAFE(units, length, mapped);
        result.append(units, length);
    }
    return result;
}

std::string nameOf(const FriendInfo& person) {
    return person.c_userName.text();
}

std::vector<std::string> namesOf(const FriendList& friends) {
    std::vector<std::string> names;
    names.reserve(friends.size());
    for (const auto& person : friends) {
        // A null record becomes an empty name instead of being skipped: LetterSortArray uses
        // positions in this list to index the friends, so both must keep the same length and
        // order.
        names.push_back(person ? nameOf(*person) : std::string());
    }
    return names;
}

std::string headingOf(const ChineseString& entry) {
    // One byte is enough, since a non-empty key starts with an ASCII letter or '#'. An empty key
    // gives "", because substr accepts a start equal to the length.
    return entry.pinYin.substr(0, 1);
}

// An entry of the sort and the position of its name in the given list.
struct SortedEntry {
    std::size_t position;
    ChineseString entry;
};

// One sort of the names: ordinal order of the keys' UTF-16 units, no locale rules; equal keys
// keep their given order.
std::vector<SortedEntry> sortedEntries(const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    keys.reserve(names.size());
    std::vector<std::u16string> units;
    units.reserve(names.size());
    for (const std::string& name : names) {
        // The key is stored first and its UTF-16 form made from the stored copy; keys and units
        // therefore share the index of the name.
        keys.push_back(ChineseString::sortKey(name));
        units.push_back(kit::Utf16::fromUtf8(keys.back()));
    }
    std::vector<SortedEntry> sorted;
    sorted.reserve(names.size());
    for (std::size_t position : OrdinalOrder::of(units)) {
        // The key is moved out, which relies on a position coming up once in the order. The units
        // were copied from the keys beforehand, so the ordering does not depend on the moved
        // strings.
        sorted.push_back(SortedEntry{position, ChineseString{names[position], std::move(keys[position])}});
    }
    return sorted;
}

// Walks the sorted entries and opens a section whenever the key's first character changes.
template <class Item, class Place>
std::vector<std::vector<Item>> sections(const std::vector<SortedEntry>& sorted, Place place) {
    std::vector<std::vector<Item>> result;
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        // The index test comes first: it opens the first section and keeps index - 1 from wrapping
        // below zero. Keys "", "#A", "BJ" and "Bob" give three sections, the last holding two
        // items.
        if (index == 0 || headingOf(sorted[index].entry) != headingOf(sorted[index - 1].entry)) {
            result.emplace_back();
        }
        result.back().push_back(place(sorted[index]));
    }
    return result;
}

}  // namespace

std::string ChineseString::sortKey(const std::string& name) {
    std::u16string units = kit::Utf16::fromUtf8(name);
    // Must come before front(), which has no defined result on an empty string.
    if (units.empty()) {
        return {};
    }
    // The first unit alone chooses the form of the key: "li雷" is capitalised as a whole to "Li雷",
    // while a name that starts with a digit takes the per-unit path below.
    if (isAsciiLetter(units.front())) {
        return kit::Utf16::toUtf8(capitalized(units));
    }
    std::string key;
    for (char16_t unit : units) {
        char letter = hanziInitialLetter(unit);
        // Shifts a lower-case initial to upper case, 'b' to 'B'. '#' is kept out of the
        // arithmetic, which would turn it into a control character.
        key.push_back(letter == '#' ? letter : static_cast<char>(letter - 'a' + 'A'));
    }
    return key;
}

std::vector<ChineseString> ChineseString::ReturnSortChineseNameArrar(const std::vector<std::string>& names) {
    std::vector<ChineseString> sorted;
    sorted.reserve(names.size());
    for (auto& placed : sortedEntries(names)) {
        sorted.push_back(std::move(placed.entry));
    }
    return sorted;
}

std::vector<ChineseString> ChineseString::ReturnSortChineseArrar(const FriendList& friends) {
    return ReturnSortChineseNameArrar(namesOf(friends));
}

std::vector<std::string> ChineseString::IndexArray(const FriendList& friends) {
    std::vector<std::string> headings;
    for (const ChineseString& entry : ReturnSortChineseArrar(friends)) {
        std::string heading = headingOf(entry);
        // Comparing with the last heading is enough to avoid duplicates, because sorted keys put
        // equal first characters next to each other.
        if (headings.empty() || headings.back() != heading) {
            headings.push_back(heading);
        }
    }
    return headings;
}

std::vector<FriendList> ChineseString::LetterSortArray(const FriendList& friends) {
    // Placed by position, so records with equal names each come once, in their given order.
    return sections<std::shared_ptr<FriendInfo>>(
        sortedEntries(namesOf(friends)), [&](const SortedEntry& placed) { return friends[placed.position]; });
}

std::vector<std::vector<std::string>> ChineseString::LetterSortNameArray(
    const std::vector<std::string>& names) {
    return sections<std::string>(sortedEntries(names),
                                 [](const SortedEntry& placed) { return placed.entry.string; });
}
