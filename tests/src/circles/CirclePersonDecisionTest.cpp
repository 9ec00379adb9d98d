/*
 * Follows an owner's decision on a person of a circle (remove, accept or refuse) when the answer
 * comes late. decide() opens the list that fits the decision and makes the gesture on the person
 * "30". The tests stall the decision's request first, change the situation while it is held, and
 * then set the real answer and release it. The outcome must be told once, even if the list has
 * been left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "circles/GuildMemberViewController.h"
#include "circles/GuildVerifyViewController.h"
#include "tests/src/circles/MemberListFixture.h"

namespace {

// A decision on one person of a circle, whose answer comes after the owner left the list.
struct LeftDecision {
    const char* name;
    // Also steers decide(): it selects the screen and the gesture.
    const char* opType;
    FakeReply reply;
    const char* toast;
};

class CirclePersonDecision : public MemberListFixture {
  protected:
    // The list the decision is made on, its first reply shown, with the person "30" on row 1.
    void decide(const std::string& opType) {
        // Removal works on the member list; accepting and refusing both work on the join requests.
        const bool removal = opType == "outSoc";
        const char* listOp = removal ? "findSocUsersBySocId" : "findNewSocUsers";
        server().reply(listOp, FakeReply::xml(people({{"12", ""}, {"30", ""}})));
        // The common base lets awaitList() take either screen.
        GuildPersonListViewController* screen = nullptr;
        if (removal) {
            screen = &open<GuildMemberViewController>("GuildMemberViewController", circle("12"));
        } else {
            screen = &open<GuildVerifyViewController>("GuildVerifyViewController", circle("12"));
        }
        awaitList(*screen, listOp);
        // Accepting is a single tap in the row. Removing and refusing go through the row's delete
        // action and a confirmation, where button 0 agrees.
        if (opType == "agreeSocUser") {
            ASSERT_TRUE(ui().tapInRow("tableView", kit::IndexPath::forRow(1, 0), "acceptBtn"));
        } else {
            ASSERT_TRUE(ui().deleteRow("tableView", 1));
            ASSERT_TRUE(ui().answerAlert(0));
        }
    }
};

class CirclePersonDecisionLeft : public CirclePersonDecision,
                                 public ::testing::WithParamInterface<LeftDecision> {};

TEST_P(CirclePersonDecisionLeft, TheAnswerIsToldOverTheScreenInFront) {
    const LeftDecision& decision = GetParam();
    // Stalled before the decision is made, so no answer can arrive while the list is still in
    // front.
    server().reply(decision.opType, FakeReply::stall());
    decide(decision.opType);
    ASSERT_TRUE(server().waitForCommands(decision.opType));
    navigation->popViewControllerAnimated(false);
    settle();

    // The answer is set before the release, so that the held request gets this one.
    server().reply(decision.opType, decision.reply);
    server().releaseStalled();
    EXPECT_TRUE(waitForToast(decision.toast));
    // Comparing the whole list checks two things: the request went out once, and it named "30".
    EXPECT_EQ(server().fieldValues(decision.opType, "userId"), std::vector<std::string>{"30"});
}

// A refusal's result code sits inside "soc", the other results directly under "rs". "acceptCut"
// closes the connection instead of answering.
INSTANTIATE_TEST_SUITE_P(
    Decisions, CirclePersonDecisionLeft,
    ::testing::Values(
        LeftDecision{"removed", "outSoc", FakeReply::xml("<rs><rt>0</rt></rs>"), "剔除成功"},
        LeftDecision{"removalRefused", "outSoc", FakeReply::xml("<rs><rt>1</rt></rs>"), "剔除失败"},
        LeftDecision{"accepted", "agreeSocUser", FakeReply::xml("<rs><rt>0</rt></rs>"), "审核通过"},
        LeftDecision{"acceptCut", "agreeSocUser", FakeReply::close(), "网络不给力"},
        LeftDecision{"refused", "deleteSocUser", FakeReply::xml("<rs><soc><rt>0</rt></soc></rs>"),
                     "拒绝成功"},
        LeftDecision{"refusalFailed", "deleteSocUser", FakeReply::xml("<rs><soc><rt>1</rt></soc></rs>"),
                     "拒绝失败"}),
    [](const auto& info) { return std::string(info.param.name); });

// The owner confirms a removal and swipes the same member again before the answer: the row takes
// no second swipe, the other rows do, and one removal goes and is told once.
TEST_F(CirclePersonDecision, ARemovalInFlightTakesNoSecondSwipeOfThatMember) {
    server().reply("outSoc", FakeReply::stall());
    decide("outSoc");
    ASSERT_TRUE(server().waitForCommands("outSoc"));
    // Row 1 still holds "30" while the removal is out; the refused swipe must not open a second
    // confirmation either.
    EXPECT_FALSE(ui().deleteRow("tableView", 1));
    EXPECT_EQ(kit::UiDriver::frontDialog(), nullptr);

    server().reply("outSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().releaseStalled();
    ASSERT_TRUE(waitForToast("剔除成功"));
    // Leaves time for a second request or toast to appear before both are counted.
    settle();
    EXPECT_EQ(server().commands("outSoc").size(), 1u);
    const auto toasts = ZQShowMessage::toastTexts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "剔除成功"), 1);
}

}  // namespace
