/*
 * Checks which friends a typed text finds, in what order, and which texts count as searchable. The
 * sections supply the names and their order, the friend list supplies the records behind those
 * names, and ids() reduces a result to user ids so that it can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/FriendNameSearch.h"

namespace {

std::shared_ptr<FriendInfo> friendNamed(const char* id, const char* name) {
    auto info = std::make_shared<FriendInfo>();
    info->c_userId = id;
    info->c_userName = name;
    return info;
}

std::vector<std::string> ids(const FriendList& list) {
    std::vector<std::string> found;
    for (const auto& person : list) {
        found.push_back(person->c_userId.text());
    }
    return found;
}

// Friends in reply order; their names in pinyin sections, "Ann" and "Émile" under A and E.
class FriendNameSearchTest : public ::testing::Test {
  protected:
    const FriendList friends = {friendNamed("1", "Émile"), friendNamed("2", "Ann"), friendNamed("3", "ann"),
                                friendNamed("4", "Ann"), friendNamed("5", "张三")};
    const std::vector<std::vector<std::string>> sections = {{"Ann", "ann", "Ann"}, {"Émile"}, {"张三"}};
};

TEST_F(FriendNameSearchTest, MatchesRegardlessOfCaseAndAccentsInSectionOrderEachFriendOnce) {
    // For "AN" the first "Ann" accounts for friends 2 and 4, "ann" for 3, and the second "Ann"
    // adds nobody new, hence 2, 4, 3 and not the reply order 2, 3, 4.
    const struct {
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        {"AN", {"2", "4", "3"}}, {"emi", {"1"}}, {"n", {"2", "4", "3"}}, {"三", {"5"}}, {"x", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ids(FriendNameSearch::matching(c.text, sections, friends)), c.found);
    }
}

TEST(FriendNameSearch, OnlyTextWithMoreThanBlanksIsSearched) {
    EXPECT_FALSE(FriendNameSearch::isSearchable(""));
    EXPECT_FALSE(FriendNameSearch::isSearchable(" \t "));
    // U+3000 is the full-width space, so blanks beyond ASCII count as blank too.
    EXPECT_FALSE(FriendNameSearch::isSearchable("\u3000 \u3000"));
    EXPECT_TRUE(FriendNameSearch::isSearchable(" a "));
}

}  // namespace
