/*
 * Checks how the chat home lists turn a pane, a search flag and an index path into section counts,
 * row counts and records. The ids of each list start with letters of their own, so an answer shows
 * which list it came from. Order matters in the second test: sectionsFor settles the shape the
 * table is drawn with, and recordAt then goes by that shape.
 */
#include <gtest/gtest.h>

#include <memory>

#include "chat/ChatHomeLists.h"

namespace {

std::shared_ptr<FriendInfo> person(const char* id) {
    auto info = std::make_shared<FriendInfo>();
    info->c_userId = id;
    return info;
}

class ChatHomeListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lists.recentArray = {person("r1"), person("r2")};
        lists.receFriArray = {person("q1")};
        lists.sortedArrForArrays = {{person("a1")}, {person("b1"), person("b2")}};
        lists.listFilterTeams = {person("s1")};
    }
    std::string idAt(ChatHomeLists::Shown now, int section, int row) {
        auto found = lists.recordAt(*table, kit::IndexPath::forRow(row, section), now);
        return found ? found->c_userId.text() : "<none>";
    }

    ChatHomeLists lists;
    std::shared_ptr<kit::TableView> table = kit::View::make<kit::TableView>(kit::Rect::make(0, 0, 375, 500));
};

TEST_F(ChatHomeListsTest, TheShapeFollowsThePaneAndTheSearch) {
    EXPECT_EQ(lists.sectionsFor(*table, {friendsPane, false}), 2);
    EXPECT_EQ(lists.rowsIn(1, {friendsPane, false}), 2);
    EXPECT_EQ(lists.sectionsFor(*table, {friendsPane, true}), 1);
    EXPECT_EQ(lists.rowsIn(0, {friendsPane, true}), 1);
    // The search flag counts only on the friends pane: the recent pane still gives its two rows.
    EXPECT_EQ(lists.rowsIn(0, {recentPane, true}), 2);
    EXPECT_EQ(lists.rowsIn(0, {requestsPane, false}), 1);
}

// A table read between a change of pane and its reload still gives the rows it shows.
TEST_F(ChatHomeListsTest, RowsAreReadAsTheTableLastDrewThem) {
    // Nothing has been drawn yet, so the state passed in decides.
    EXPECT_EQ(idAt({requestsPane, false}, 0, 0), "q1");
    lists.sectionsFor(*table, {friendsPane, false});
    // The state says recent, but the table was drawn as friends: section 1, row 1 is b2, and
    // section 2 lies past the end.
    EXPECT_EQ(idAt({recentPane, false}, 1, 1), "b2");
    EXPECT_EQ(idAt({recentPane, false}, 2, 0), "<none>");
    lists.sectionsFor(*table, {friendsPane, true});
    EXPECT_EQ(idAt({friendsPane, false}, 0, 0), "s1");
    lists.sectionsFor(*table, {recentPane, false});
    EXPECT_EQ(idAt({friendsPane, true}, 0, 1), "r2");
    EXPECT_EQ(idAt({friendsPane, true}, 0, 2), "<none>");
}

}  // namespace
