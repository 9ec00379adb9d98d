/*
 * Drives the list of people asking to join a circle, from its loading to the accept or refuse
 * decision on each applicant. GuildVerifyList opens the list with scripted people and plays the
 * two decisions: a tap on the row's button, or a swipe followed by a confirming sheet.
 * GuildVerifyDecision runs one decision against many replies, while other tests make decisions
 * overlap. Those first script a stalled reply, act, wait for the command to arrive, then script
 * the real answer and release it; releasing earlier would let the row leave before the overlap
 * exists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "circles/GuildVerifyViewController.h"
#include "tests/src/circles/MemberListFixture.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

constexpr const char* verifyListOp = "findNewSocUsers";
// Each pair is a user id and extra XML for the item. The fixture names people after their ids, so
// "30" appears in the list as "n30".
const std::vector<std::pair<std::string, std::string>> applicants = {{"30", ""}, {"31", ""}, {"32", ""}};

class GuildVerifyList : public MemberListFixture {
  protected:
    // Returns only after the loading overlay has gone, so callers can address rows by index at
    // once.
    GuildVerifyViewController& openRequests(const std::vector<std::pair<std::string, std::string>>& persons) {
        server().reply(verifyListOp, FakeReply::xml(people(persons)));
        auto& screen = open<GuildVerifyViewController>("GuildVerifyViewController", circle("12"));
        awaitList(screen, verifyListOp);
        return screen;
    }
    void accept(int index) {
        ASSERT_TRUE(ui().tapInRow("tableView", kit::IndexPath::forRow(index, 0), "acceptBtn"));
    }
    // The swipe alone sends nothing; it raises a sheet, and the refusal goes out when button 0 is
    // answered. Button 1 is the cancel button.
    void refuse(int index) {
        ASSERT_TRUE(ui().deleteRow("tableView", index));
        auto sheet = kit::UiDriver::frontDialog();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"拒绝加入", "取消"}));
        ASSERT_TRUE(ui().answerAlert(0));
    }
    // Two taps whose answers come only after both were sent, both accepted.
    void acceptBothBeforeAnswers(int first, int second) {
        // With the answers held back, the second tap is made while all rows are still in place, so
        // both indexes refer to the list as first shown.
        server().reply("agreeSocUser", FakeReply::stall());
        accept(first);
        accept(second);
        ASSERT_TRUE(server().waitForCommands("agreeSocUser", 2));
        // The held requests are answered with whatever is scripted at release, so the success
        // reply must be set first.
        server().reply("agreeSocUser", FakeReply::xml("<rs><rt>0</rt></rs>"));
        server().releaseStalled();
        // Each acceptance shows its own toast. Waiting for two of them makes sure both answers
        // were handled before the caller reads the rows.
        ASSERT_TRUE(device.waitFor([] {
            auto texts = ZQShowMessage::toastTexts();
            return std::count(texts.begin(), texts.end(), "审核通过") == 2;
        }));
    }
};

TEST_F(GuildVerifyList, ShowsTheApplicantsWithTheirAcceptButtons) {
    auto& screen = openRequests(applicants);
    EXPECT_EQ(server().commands(verifyListOp).at(0).fields,
              (Fields{{"socId", "7"}, {"operatorUserId", "12"}}));
    EXPECT_EQ(shownNames(screen), (std::vector<std::string>{"n30", "n31", "n32"}));
    EXPECT_EQ(screen.tableView->separatorStyle, kit::TableView::SeparatorStyle::None);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(row(screen, i)->acceptBtn->hidden) << i;
        EXPECT_TRUE(row(screen, i)->userEnergy->hidden) << i;
    }
}

TEST_F(GuildVerifyList, FailedOrRefusedListShowsNoContent) {
    for (FakeReply answer :
         {FakeReply::close(), FakeReply::xml("<rs><soc><item><rt>1</rt></item></soc></rs>"),
          FakeReply::xml("<rs><rt>1</rt></rs>")}) {
        server().reply(verifyListOp, answer);
        // All rounds share one server, whose log keeps the earlier requests. In the second round
        // asked is 1, so the wait is for request 2 and cannot be met by the first round's.
        std::size_t asked = server().commands(verifyListOp).size();
        auto& screen = open<GuildVerifyViewController>("GuildVerifyViewController", circle("12"));
        awaitList(screen, verifyListOp, asked + 1);
        EXPECT_TRUE(noContentShown(screen));
        EXPECT_EQ(screen.tableView->numberOfRowsInSection(0), 0);
    }
    EXPECT_TRUE(toastShown("网络不给力"));
    EXPECT_TRUE(toastShown("系统忙"));
}

// One decision, the server's answer to it, and the expected outcome. The accepting flag picks both
// the gesture and the operation, and removed tells whether the applicant leaves the list.
struct DecisionCase {
    std::string name;
    bool accepting;
    FakeReply reply;
    const char* toast;
    bool removed;
};

class GuildVerifyDecision : public GuildVerifyList, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(GuildVerifyDecision, ReportsAndDropsTheRowOnSuccess) {
    const DecisionCase& decision = GetParam();
    const char* opType = decision.accepting ? "agreeSocUser" : "deleteSocUser";
    auto& screen = openRequests(applicants);
    server().reply(opType, decision.reply);
    if (decision.accepting) {
        // The middle row is used so that dropping a neighbour by mistake would show: success must
        // leave n30 and n32, with user 31 gone.
        accept(1);
    } else {
        refuse(1);
    }
    ASSERT_TRUE(server().waitForCommands(opType));
    EXPECT_EQ(server().commands(opType).at(0).fields,
              (Fields{{"socId", "7"}, {"userId", "31"}, {"operatorUserId", "12"}}));
    // The toast marks the answer as handled, so the names are compared only after it.
    EXPECT_TRUE(waitForToast(decision.toast));
    EXPECT_EQ(shownNames(screen), decision.removed ? (std::vector<std::string>{"n30", "n32"})
                                                   : (std::vector<std::string>{"n30", "n31", "n32"}));
}

// Each reads rt where the server puts it, under rs or inside soc; a reply without a usable code is
// the screen's refusal.
std::vector<DecisionCase> decisionCases() {
    // Only a code of 0 removes the applicant. A 1 brings the failure toast of that decision, a 3
    // on accepting or a 2 on refusing brings the busy toast, and a lost connection has a toast of
    // its own.
    std::vector<DecisionCase> cases{
        DecisionCase{"accepted", true, FakeReply::xml("<rs><rt>0</rt></rs>"), "审核通过", true},
        DecisionCase{"acceptRefused", true, FakeReply::xml("<rs><rt>1</rt></rs>"), "审核失败", false},
        DecisionCase{"acceptBusy", true, FakeReply::xml("<rs><rt>3</rt></rs>"), "系统忙", false},
        DecisionCase{"acceptRtInsideSoc", true, FakeReply::xml("<rs><soc><rt>1</rt></soc></rs>"), "审核失败",
                     false},
        DecisionCase{"acceptWithoutRt", true, FakeReply::xml("<rs><soc></soc></rs>"), "审核失败", false},
        DecisionCase{"acceptConnection", true, FakeReply::close(), "网络不给力", false},
        DecisionCase{"refused", false, FakeReply::xml("<rs><soc><rt>0</rt></soc></rs>"), "拒绝成功", true},
        DecisionCase{"refuseFailed", false, FakeReply::xml("<rs><soc><rt>1</rt></soc></rs>"), "拒绝失败",
                     false},
        DecisionCase{"refuseBusy", false, FakeReply::xml("<rs><soc><rt>2</rt></soc></rs>"), "系统忙", false},
        DecisionCase{"refuseRtUnderRs", false, FakeReply::xml("<rs><rt>1</rt></rs>"), "拒绝失败", false},
        DecisionCase{"refuseRtUnderRsAccepted", false, FakeReply::xml("<rs><rt>0</rt></rs>"), "拒绝成功",
                     true},
        DecisionCase{"refuseConnection", false, FakeReply::close(), "网络不给力", false}};
    // Every unusable reply is tried with both decisions and must keep the row. The prefixes keep
    // the case names distinct, which GoogleTest requires because they become part of the test
    // names.
    for (const UnusableCodeReply& unusable : UnusableCodeReply::all()) {
        cases.push_back({std::string("accept_") + unusable.name, true, unusable.reply, "审核失败", false});
        cases.push_back({std::string("refuse_") + unusable.name, false, unusable.reply, "拒绝失败", false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Replies, GuildVerifyDecision, ::testing::ValuesIn(decisionCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(GuildVerifyList, EveryRowCanBeSwipedAndCancellingSendsNothing) {
    openRequests(applicants);
    ASSERT_TRUE(ui().deleteRow("tableView", 0));
    ASSERT_TRUE(ui().answerAlert(1));
    // Leaves time for a wrongly sent refusal to arrive; without it the empty log would prove
    // nothing.
    settle();
    EXPECT_TRUE(server().commands("deleteSocUser").empty());
}

TEST_F(GuildVerifyList, HandlingTheLastApplicantLeavesAnEmptyTableWithoutNoContent) {
    auto& screen = openRequests({{"30", ""}});
    server().reply("agreeSocUser", FakeReply::xml("<rs><rt>0</rt></rs>"));
    accept(0);
    EXPECT_TRUE(waitForToast("审核通过"));
    EXPECT_EQ(screen.tableView->numberOfRowsInSection(0), 0);
    // A list emptied by decisions is not treated like one that arrived empty: the no-content
    // picture stays hidden and the list is not asked for again.
    EXPECT_FALSE(noContentShown(screen));
    EXPECT_EQ(server().commands(verifyListOp).size(), 1u);
}

TEST_F(GuildVerifyList, EachAnswerRemovesTheApplicantItWasSentFor) {
    auto& screen = openRequests(applicants);
    // The taps are for 30 and 31. Once the first answer removes 30, index 1 belongs to 32, so a
    // removal by the tapped index would drop 32 and leave n31 instead of n32.
    acceptBothBeforeAnswers(0, 1);
    EXPECT_EQ(shownNames(screen), (std::vector<std::string>{"n32"}));
}

// The first applicant is accepted while the sheet on the third stands; the rows move up under it.
TEST_F(GuildVerifyList, ARefusalConfirmedAfterAnAcceptanceLandedActsOnThePersonSwiped) {
    auto& screen = openRequests(applicants);
    server().reply("agreeSocUser", FakeReply::stall());
    server().reply("deleteSocUser", FakeReply::xml("<rs><soc><rt>0</rt></soc></rs>"));
    accept(0);
    ASSERT_TRUE(server().waitForCommands("agreeSocUser"));
    // The sheet is raised on row 2, applicant 32, while the acceptance of 30 is still unanswered.
    ASSERT_TRUE(ui().deleteRow("tableView", 2));
    server().reply("agreeSocUser", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().releaseStalled();
    // Now 31 and 32 sit at rows 0 and 1, and row 2 no longer exists. The refusal confirmed next
    // must still name user 32.
    ASSERT_TRUE(device.waitFor([&] { return screen.tableView->numberOfRowsInSection(0) == 2; }));
    ASSERT_TRUE(ui().answerAlert(0));
    ASSERT_TRUE(server().waitForCommands("deleteSocUser"));
    ASSERT_TRUE(device.waitFor([&] { return screen.tableView->numberOfRowsInSection(0) == 1; }));
    EXPECT_EQ(server().fieldValues("deleteSocUser", "userId"), std::vector<std::string>{"32"});
    EXPECT_EQ(shownNames(screen), std::vector<std::string>{"n31"});
}

// While one decision on an applicant is in flight neither the accept button nor the swipe of that
// applicant takes a touch; the other applicants' still do.
TEST_F(GuildVerifyList, ADecisionInFlightTakesNoOtherOnThatApplicant) {
    for (bool acceptingFirst : {true, false}) {
        SCOPED_TRACE(acceptingFirst);
        auto& screen = openRequests(applicants);
        // The second pass runs against the same server, so the checks work with the growth since
        // this point and not with absolute counts.
        const std::size_t agreed = server().commands("agreeSocUser").size();
        const std::size_t refused = server().commands("deleteSocUser").size();
        const char* first = acceptingFirst ? "agreeSocUser" : "deleteSocUser";
        server().reply(first, FakeReply::stall());
        if (acceptingFirst) {
            accept(1);
        } else {
            refuse(1);
        }
        ASSERT_TRUE(server().waitForCommands(first, (acceptingFirst ? agreed : refused) + 1));
        EXPECT_FALSE(row(screen, 1)->acceptBtn->enabled);
        // The drivers report false when the control takes no touch. Both ways of deciding are
        // tried, as either could otherwise send a second decision for the same person.
        EXPECT_FALSE(ui().tapInRow("tableView", kit::IndexPath::forRow(1, 0), "acceptBtn"));
        EXPECT_FALSE(ui().deleteRow("tableView", 1));
        EXPECT_TRUE(row(screen, 0)->acceptBtn->enabled);
        EXPECT_TRUE(row(screen, 2)->acceptBtn->enabled);

        server().reply(
            first, FakeReply::xml(acceptingFirst ? "<rs><rt>0</rt></rs>" : "<rs><soc><rt>0</rt></soc></rs>"));
        server().releaseStalled();
        ASSERT_TRUE(device.waitFor([&] { return screen.tableView->numberOfRowsInSection(0) == 2; }));
        // A second decision that slipped through would need time to be sent, so the counts are
        // read after this pause.
        settle();
        EXPECT_EQ(server().commands("agreeSocUser").size(), agreed + (acceptingFirst ? 1 : 0));
        EXPECT_EQ(server().commands("deleteSocUser").size(), refused + (acceptingFirst ? 0 : 1));
        EXPECT_EQ(shownNames(screen), (std::vector<std::string>{"n30", "n32"}));
        // After 31 has left, row 1 shows 32, and the disabled state must not carry over to that
        // person.
        EXPECT_TRUE(row(screen, 1)->acceptBtn->enabled) << "the row now shows the next applicant";
        const auto toasts = ZQShowMessage::toastTexts();
        EXPECT_EQ(std::count(toasts.begin(), toasts.end(), acceptingFirst ? "审核通过" : "拒绝成功"), 1);
    }
}

}  // namespace
