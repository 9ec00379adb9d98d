/*
 * Checks how one chat record is turned into a time entry and a message entry. The fixture feeds
 * records from a local helper through one row maker, together with a user whose id is u1, so
 * sender "u1" stands for the user's own message. The tests read the built views for side, height
 * and head taps, and look at what the call writes back into the user and the record. The last test
 * needs no views and works on a hand-made table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/ChatMessageRows.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"

namespace {

// Name and head are derived from the sender, so a test can tell whose head ended up where: "u1"
// gives "logo-u1".
std::shared_ptr<ZQPersonInfo> message(const char* sender, const char* type, const char* text = "hi") {
    auto record = std::make_shared<ZQPersonInfo>();
    record->userId = sender;
    record->userName = std::string("name-") + sender;
    record->userLogo = std::string("logo-") + sender;
    record->userMsg = text;
    record->type = type;
    record->sendtime = "2016-05-02 10:11:00";
    return record;
}

class ChatMessageRowsTest : public ::testing::Test {
  protected:
    ChatMessageRowsTest() : rows(ChatRowViews::reversedExpressionList(), [](int) {}) {
        user.userId = "u1";
        user.userName = "me";
    }
    // The member pointer tells the row maker which field holds the time. The 7 is the tag that a
    // tappable head must carry.
    std::optional<ChatMessageRows::Rows> rowsFor(const std::shared_ptr<ZQPersonInfo>& record) {
        return rows.rowsFor(record, &ZQPersonInfo::sendtime, user, 7);
    }

    ChatMessageRows rows;
    UserInfo user;
};

TEST_F(ChatMessageRowsTest, OnlyTextAndPictureMessagesTakeRowsOwnOnTheRight) {
    const struct {
        const char* sender;
        const char* type;
        bool rows;
        bool right;
        int headTag;  // -1: the head takes no taps
    } cases[] = {
        {"u2", "0", true, false, 7}, {"u1", "0", true, true, -1},   {"u2", "1", true, false, -1},
        {"u1", "1", true, true, -1}, {"u2", "2", false, false, -1},
    };
    const double width = kit::Screen::mainScreen().width();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sender) + " type " + c.type);
        auto made = rowsFor(message(c.sender, c.type));
        ASSERT_EQ(made.has_value(), c.rows);
        if (!made) {
            continue;
        }
        EXPECT_TRUE(made->time.isTime());
        EXPECT_EQ(made->time.text, "2016-05-02 10:11:00");
        EXPECT_EQ(made->message.record, made->time.record);
        // The right edge tells the side only while the text is short, as "hi" is. A left row wide
        // enough to cross the middle would pass for an own one.
        EXPECT_EQ(made->message.rowView->view()->frame().maxX() > width / 2, c.right);
        auto* head = made->message.rowView->view()->findByIdentifier("userHead");
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->gestureRecognizers().empty(), c.headTag < 0);
        if (c.headTag >= 0) {
            EXPECT_EQ(head->tag, c.headTag);
        }
    }
}

// A row's height is measured before its view is built: it must be the height the view gets.
TEST_F(ChatMessageRowsTest, TheMeasuredHeightIsTheHeightOfTheBuiltView) {
    // The list is keyed by token here, so the first key is a token that has a picture.
    const std::string token = ChatRowViews::reversedExpressionList().dictionary().begin()->first;
    const std::string texts[] = {"hi",
                                 std::string(40, 'a'),
                                 std::string(120, 'w'),
                                 token + "ok" + token,
                                 std::string(30, 'x') + token + token + "[nope]",
                                 "跑步😀",
                                 ""};
    for (const char* sender : {"u1", "u2"}) {
        for (const char* type : {"0", "1"}) {
            for (const std::string& text : texts) {
                SCOPED_TRACE(std::string(sender) + " type " + type + " text " + text);
                auto made = rowsFor(message(sender, type, text.c_str()));
                ASSERT_TRUE(made);
                EXPECT_EQ(made->message.rowView->height(), made->message.rowView->view()->frame().height());
            }
        }
    }
}

// Type "2" yields no rows, yet the call still changes both arguments: the user takes the head from
// the record, and the record's empty text becomes two blanks.
TEST_F(ChatMessageRowsTest, TheUsersOwnMessageGivesTheUserItsHeadAndAnEmptyTextBecomesBlanks) {
    auto own = message("u1", "2", "");
    EXPECT_FALSE(rowsFor(own));
    EXPECT_EQ(user.userHead.text(), "logo-u1");
    EXPECT_EQ(own->userMsg.text(), "  ");
}

// Times stand at even indexes with a message between, so each is compared with the one two entries
// back. Index 2 is a day later than index 0 but also at 10:11, hence blank; index 4 is at 10:12
// and is shown.
TEST_F(ChatMessageRowsTest, ATimeInTheMinuteOfTheMessageBeforeIsNotShown) {
    std::vector<ChatRowEntry> table;
    for (const char* time : {"2016-05-02 10:11:00", "2016-05-03 10:11:30", "2016-05-03 10:12:00"}) {
        table.push_back({ChatRowEntry::Kind::Time, time, nullptr, nullptr});
        table.push_back({ChatRowEntry::Kind::Message, "", nullptr, nullptr});
    }
    EXPECT_EQ(ChatMessageRows::timeText(table, 0), "2016-05-02 10:11:00");
    EXPECT_EQ(ChatMessageRows::timeText(table, 2), "");
    EXPECT_EQ(ChatMessageRows::timeText(table, 4), "2016-05-03 10:12:00");
}

}  // namespace
