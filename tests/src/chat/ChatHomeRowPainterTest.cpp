/*
 * Paints person records into a table cell and reads the parts back by identifier, for each of the
 * three panes, then taps the accept button. All paints of a test go into the same cell, as with a
 * reused row, so they also show whether the earlier paint left anything behind. Accepted ids
 * arrive through the callback given to the painter, and a write in flight is played by holding
 * what PendingWrites::begin returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/ChatHomeRowPainter.h"
#include "chat/ChatWrites.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "net/PendingWrites.h"

namespace {

class ChatHomeRowPainterTest : public ::testing::Test {
  protected:
    // The table is declared before the painter, which needs it when constructed. The callback uses
    // accepted, a member constructed after the painter, so it must not run before this constructor
    // is done.
    ChatHomeRowPainterTest()
        : table(kit::View::make<kit::TableView>(kit::Rect::make(0, 0, 375, 557))),
          painter(*table, [this](const kit::Value& friendId) { accepted.push_back(friendId.text()); }) {}

    // Without a state c_State stays unset, which is a case of its own beside "0" and "1".
    static FriendInfo person(const char* sex = "1", const char* isRead = "0", const char* state = nullptr) {
        FriendInfo info;
        info.c_userId = "31";
        info.c_userName = "李雷";
        info.c_userSign = "跑步";
        info.c_message = "在吗";
        info.c_regTime = "10:20";
        info.c_userSex = sex;
        info.c_isRead = isRead;
        if (state) {
            info.c_State = state;
        }
        return info;
    }
    kit::TableViewCell& paint(const FriendInfo& info, std::int64_t pane, bool topOfList = false) {
        painter.paint(cell, info, pane, topOfList);
        return cell;
    }
    // Gives null both when the part is missing and when it is of another type; the tests use this
    // to check that a part is absent.
    template <class View = kit::Label>
    View* part(const std::string& name) {
        return dynamic_cast<View*>(cell.findByIdentifier(name));
    }

    std::shared_ptr<kit::TableView> table;
    ChatHomeRowPainter painter;
    kit::TableViewCell cell{kit::TableViewCell::Style::Default, "CellId"};
    std::vector<std::string> accepted;
};

TEST_F(ChatHomeRowPainterTest, EachPaneShowsItsOwnDetailAndExtras) {
    paint(person("1", "1"), recentPane);
    EXPECT_EQ(part("nameLabel")->text(), "李雷");
    EXPECT_EQ(part("detailLabel")->text(), "在吗");
    EXPECT_EQ(part("timeLabel")->text(), "10:20");
    EXPECT_FALSE(part<kit::ImageView>("readHint")->hidden);
    EXPECT_EQ(part("sexImage"), nullptr);

    // Painting again replaces what the reused cell held.
    paint(person("0"), friendsPane, true);
    EXPECT_EQ(part("detailLabel")->text(), "跑步");
    EXPECT_EQ(part("timeLabel"), nullptr);
    // Sex "0" gives the female image and "1", painted below, the male one.
    EXPECT_EQ(part<kit::ImageView>("sexImage")->image()->name(), "female");
    EXPECT_NE(part<kit::ImageView>("lineTop"), nullptr);
    paint(person("1"), friendsPane, false);
    EXPECT_EQ(part<kit::ImageView>("sexImage")->image()->name(), "male");
    EXPECT_EQ(part<kit::ImageView>("lineTop"), nullptr);

    // The mark is shown first, so the second paint has to hide it and cannot pass on a fresh
    // part's default. An isRead of "1" is what shows it.
    paint(person("1", "1"), recentPane);
    paint(person("1", "0"), recentPane);
    EXPECT_TRUE(part<kit::ImageView>("readHint")->hidden);
}

TEST_F(ChatHomeRowPainterTest, ARequestsAcceptButtonFollowsItsStateAndAcceptsOnce) {
    // A missing state counts as "0", still to be accepted; "1" is already accepted and turns off
    // user interaction.
    const struct {
        const char* state;
        const char* title;
        bool tappable;
    } cases[] = {{nullptr, "接 受", true}, {"0", "接 受", true}, {"1", "已添加", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state ? c.state : "none");
        paint(person("1", "0", c.state), requestsPane);
        auto* accept = part<kit::Button>("acceptBtn");
        ASSERT_NE(accept, nullptr);
        EXPECT_EQ(accept->currentTitle(), c.title);
        EXPECT_EQ(accept->userInteractionEnabled, c.tappable);
    }
    // The loop ended on an accepted request, whose button takes no taps, so an open one is painted
    // before tapping.
    paint(person("1", "0", "0"), requestsPane);
    part<kit::Button>("acceptBtn")->sendActionsForTouchUpInside();
    EXPECT_EQ(accepted, std::vector<std::string>{"31"});
}

// A row drawn while its accept is in flight, as after a switch of panes, takes no taps until the
// answer; another person's accept leaves it usable.
TEST_F(ChatHomeRowPainterTest, ARequestsAcceptButtonTakesNoTapsWhileItsAcceptIsInFlight) {
    // The handle must stay in scope: the write counts as in flight for as long as it is held.
    auto other = PendingWrites::begin(ChatWrites::friendshipWith("32"));
    paint(person("1", "0", "0"), requestsPane);
    EXPECT_TRUE(part<kit::Button>("acceptBtn")->enabled);
    auto held = PendingWrites::begin(ChatWrites::friendshipWith("31"));
    paint(person("1", "0", "0"), requestsPane);
    auto* accept = part<kit::Button>("acceptBtn");
    EXPECT_FALSE(accept->enabled);
    // Letting go of the handle frees the button already drawn, with no further paint.
    held.reset();
    EXPECT_TRUE(accept->enabled);
}

TEST_F(ChatHomeRowPainterTest, ASectionHeaderShowsItsLetter) {
    auto header = painter.sectionHeader("L");
    auto* title = dynamic_cast<kit::Label*>(header->findByIdentifier("sectionTitle"));
    ASSERT_NE(title, nullptr);
    // The two blanks before the letter are part of the title.
    EXPECT_EQ(title->text(), "  L");
    EXPECT_EQ(header->frame().height(), ChatHomeRowPainter::sectionHeaderHeight);
}

}  // namespace
