/*
 * Pins down how names are turned into sort keys and cut into lettered sections. A lookup gives one
 * letter for one UTF-16 unit, sort keys are built over whole names, and headings and sections then
 * follow the first letter of the sorted keys. The tests climb the same way, from single units to
 * keys to grouped friend records. Small helpers build records from plain strings and turn sections
 * back into strings, so that expected results can be written as nested lists.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chat/ChineseString.h"
#include "chat/HanziInitialLetter.h"

namespace {

using Sections = std::vector<std::vector<std::string>>;

// A null name leaves c_userName as the new record has it, so a friend without a name can be told
// apart from one whose name is the empty string.
std::shared_ptr<FriendInfo> namedPerson(const char* name, const char* id = "") {
    auto record = std::make_shared<FriendInfo>();
    if (name) {
        record->c_userName = name;
    }
    record->c_userId = id;
    return record;
}

FriendList people(std::initializer_list<const char*> names) {
    FriendList list;
    for (const char* name : names) {
        list.push_back(namedPerson(name));
    }
    return list;
}

Sections namesOf(const std::vector<FriendList>& sections) {
    Sections names;
    // The inner list is added before its rows are copied, so an empty section would show up as {}
    // in a comparison instead of vanishing.
    for (const auto& section : sections) {
        names.emplace_back();
        for (const auto& record : section) {
            names.back().push_back(record->c_userName.text());
        }
    }
    return names;
}

TEST(HanziInitialLetter, TellingCharactersGetTheLetterOfTheirReading) {
    // Characters with several readings are pinned to one letter: 长 gives z (zhang, not chang), 行
    // gives x (xing, not hang) and 乐 gives l (le, not yue).
    const std::pair<char16_t, char> rows[] = {
        {u'一', 'y'}, {u'丁', 'd'}, {u'七', 'q'}, {u'张', 'z'}, {u'王', 'w'}, {u'李', 'l'},
        {u'陈', 'c'}, {u'阿', 'a'}, {u'欧', 'o'}, {u'长', 'z'}, {u'重', 'z'}, {u'行', 'x'},
        {u'乐', 'l'}, {u'朝', 'c'}, {u'单', 'd'}, {u'曾', 'c'}, {u'解', 'j'}, {u'\u9FA5', 'y'}};
    for (const auto& [unit, letter] : rows) {
        EXPECT_EQ(hanziInitialLetter(unit), letter) << std::hex << static_cast<int>(unit);
    }
}

TEST(HanziInitialLetter, UnitsOutsideTheBlockGetHash) {
    // U+4DFF and U+9FA6 lie one below and one above the block, so an off-by-one at either bound
    // fails here. U+D83D and U+DE00 are the two halves of a surrogate pair, each looked up as a
    // unit of its own.
    for (char16_t unit :
         {u'A', u'z', u'3', u' ', u'★', u'\u4DFF', u'\u9FA6', u'\uFFFF', u'\xD83D', u'\xDE00', u'ä'}) {
        EXPECT_EQ(hanziInitialLetter(unit), '#') << std::hex << static_cast<int>(unit);
    }
}

TEST(HanziInitialLetter, EveryCharacterOfTheBlockHasOneOfTheTwentyThreeLetters) {
    std::map<char, int> counts;
    for (char32_t unit = 0x4E00; unit <= 0x9FA5; ++unit) {
        ++counts[hanziInitialLetter(static_cast<char16_t>(unit))];
    }
    std::set<char> letters;
    int total = 0;
    for (const auto& [letter, count] : counts) {
        letters.insert(letter);
        total += count;
    }
    // No pinyin syllable begins with i, u or v, which leaves 23 letters. A unit without a reading
    // would add # to the set and fail the comparison.
    EXPECT_EQ(letters, (std::set<char>{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'j', 'k', 'l', 'm',
                                       'n', 'o', 'p', 'q', 'r', 's', 't', 'w', 'x', 'y', 'z'}));
    // Both ends count: 0x9FA5 - 0x4E00 + 1 = 40869 - 19968 + 1 = 20902.
    EXPECT_EQ(total, 20902);
    // The shape of the table: o is the rarest letter, y and z among the commonest.
    EXPECT_LT(counts['o'], counts['e']);
    EXPECT_GT(counts['y'], counts['b']);
    EXPECT_GT(counts['z'], counts['w']);
}

TEST(ChineseString, SortKeys) {
    // The first character picks the rule. Names starting with a plain Latin letter stay text with
    // each word capitalised; in the others each UTF-16 unit becomes a capital letter or #. So "张a"
    // gives "Z#", as a lies outside the block, and 😀 gives "##" for its two surrogates.
    const std::pair<const char*, const char*> cases[] = {{"张三", "ZS"},
                                                         {"张a", "Z#"},
                                                         {"3D", "##"},
                                                         {"tom smith", "Tom Smith"},
                                                         {"JOHN", "John"},
                                                         {"tom", "Tom"},
                                                         {"Tom", "Tom"},
                                                         {"", ""},
                                                         {" 张", "#Z"},
                                                         {"Émile", "#####"},
                                                         {"a😀", "A😀"},
                                                         {"😀", "##"},
                                                         {"mIxEd\tcase", "Mixed\tCase"}};
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(ChineseString::sortKey(name), key) << name;
    }
}

TEST(ChineseString, SortIsOrdinalOverKeys) {
    auto sorted = ChineseString::ReturnSortChineseNameArrar({"Zhang", "张三", "b", "3D", ""});
    std::vector<std::string> keys;
    for (const auto& entry : sorted) {
        keys.push_back(entry.pinYin);
    }
    // Empty before "#", "#" before capitals, capitals before lower case.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "##", "B", "ZS", "Zhang"}));
    // The entry keeps the name it was given beside its key, which is what lets a caller get from
    // sorted keys back to names.
    EXPECT_EQ(sorted[3].string, "张三");
}

TEST(ChineseString, SectionsFollowTheFirstLetterOfTheKey) {
    FriendList friends = people({"Ann", "3D", "王五", "★", "阿宝", "张三", "Zhang"});
    // Headings and sections must match in number and order, since they are paired by position.
    // Within a section the whole key decides: "★" has the key "#" and precedes "3D" with "##", and
    // 阿宝 with "AB" precedes "Ann" because B sorts before n.
    EXPECT_EQ(ChineseString::IndexArray(friends), (std::vector<std::string>{"#", "A", "W", "Z"}));
    EXPECT_EQ(namesOf(ChineseString::LetterSortArray(friends)),
              (Sections{{"★", "3D"}, {"阿宝", "Ann"}, {"王五"}, {"张三", "Zhang"}}));
    EXPECT_EQ(ChineseString::LetterSortNameArray({"Ann", "3D", "王五", "★", "阿宝", "张三", "Zhang"}),
              (Sections{{"★", "3D"}, {"阿宝", "Ann"}, {"王五"}, {"张三", "Zhang"}}));
    // The given list is left as it was.
    EXPECT_EQ(friends.front()->c_userName.text(), "Ann");
    EXPECT_EQ(friends.size(), 7u);
}

TEST(ChineseString, NamelessFriendsFormTheFirstSectionUnderAnEmptyHeading) {
    FriendList friends{namedPerson("Bob"), namedPerson(nullptr, "7"), namedPerson("")};
    EXPECT_EQ(ChineseString::IndexArray(friends), (std::vector<std::string>{"", "B"}));
    auto sections = ChineseString::LetterSortArray(friends);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].size(), 2u);
    // A missing name and an empty one share the empty key, so the two keep their given order. The
    // comparison is with the given records themselves, not with their names.
    EXPECT_EQ(sections[0][0], friends[1]);
    EXPECT_EQ(sections[0][1], friends[2]);
}

TEST(ChineseString, FriendsWithTheSameNameAreEachPlacedOnceInGivenOrder) {
    // Looking a sorted name up again among the friends would find record 1 both times and lose
    // record 3, so the ids are checked and not the names.
    FriendList friends{namedPerson("李雷", "1"), namedPerson("Amy", "2"), namedPerson("李雷", "3")};
    auto sections = ChineseString::LetterSortArray(friends);
    ASSERT_EQ(sections.size(), 2u);
    ASSERT_EQ(sections[1].size(), 2u);
    EXPECT_EQ(sections[1][0]->c_userId.text(), "1");
    EXPECT_EQ(sections[1][1]->c_userId.text(), "3");
}

TEST(ChineseString, RecordsSharingAKeyKeepTheirGivenOrderWhateverTheirNames) {
    // 李雷 and 刘磊 both sort as "LL".
    FriendList friends{namedPerson("李雷", "1"), namedPerson("刘磊", "2"), namedPerson("Bob", "3"),
                       namedPerson("李雷", "4"), namedPerson("刘磊", "5"), namedPerson("Bob", "6")};
    std::vector<std::vector<std::string>> ids;
    for (const auto& section : ChineseString::LetterSortArray(friends)) {
        ids.emplace_back();
        for (const auto& person : section) {
            ids.back().push_back(person->c_userId.text());
        }
    }
    // Sorting by name within a key would group the records as 1, 4, 2, 5. The expected 1, 2, 4, 5
    // holds only if equal keys are left in given order.
    EXPECT_EQ(ids, (std::vector<std::vector<std::string>>{{"3", "6"}, {"1", "2", "4", "5"}}));
}

// Without friends there is not even the section under the empty heading that nameless friends get.
TEST(ChineseString, EmptyListsGiveNoHeadingsAndNoSections) {
    EXPECT_TRUE(ChineseString::IndexArray({}).empty());
    EXPECT_TRUE(ChineseString::LetterSortArray({}).empty());
    EXPECT_TRUE(ChineseString::LetterSortNameArray({}).empty());
}

}  // namespace
