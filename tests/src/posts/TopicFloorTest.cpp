/*
 * Runs the floor screen, which shows one reply as its head and the answers to it below, against
 * scripted server replies. Each test opens the floor with a chosen first page, then pages,
 * reloads, answers, deletes or reports through the UI and compares the commands sent with the rows
 * left. The head is always row 0 and element 0 of commentArray, so a page of n answers gives n + 1
 * rows. Because replies are looked up as commands arrive, a test sets the next reply before the
 * action that asks for it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/ui/Keyboard.h"
#include "kit/ui/UiDriver.h"
#include "posts/TopicReplyTableViewCell.h"
#include "tests/src/posts/PostScreenFixture.h"

namespace {

// The floor opened on reply "C9" (floor 3), as the post screen opens it, with its block recorded.
class TopicFloorTest : public PostScreenTest {
  protected:
    // The author decides what the head's function button does: another user's head can be
    // reported, the user's own can't.
    static std::shared_ptr<ZQNoteInfo> head(const std::string& author) {
        auto reply = std::make_shared<ZQNoteInfo>();
        reply->commentId = "C9";
        reply->userId = author;
        reply->userName = "Runner " + author;
        reply->content = "Nice pace";
        reply->floor = "3";
        reply->regTime = "05-02";
        return reply;
    }
    // One page of answers numbered from `first`; answers(13, 2) holds C13 and C14, which continues
    // a first page of twelve.
    static std::string answers(int first, int count, const std::string& author = "2002") {
        std::string items;
        for (int number = first; number < first + count; ++number) {
            items += replyItem(number, author);
        }
        return "<rs><comment>" + items + "</comment></rs>";
    }

    // Hides the fixture's openFloor, adding the choice of head author and first page and the
    // recording block. It waits for exactly one getReplyComment in the whole test, so it can open
    // only one floor per test.
    std::shared_ptr<TopicFloorViewController> openFloor(const std::string& headAuthor,
                                                        const std::string& firstPage) {
        device.server().reply("getReplyComment", FakeReply::xml(firstPage));
        auto screen = std::dynamic_pointer_cast<TopicFloorViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicFloorViewController"));
        screen->passInfo = head(headAuthor);
        screen->didPressFloorBtn([this](int code) { floorCodes.push_back(code); });
        navigation->pushViewController(screen, true);
        waitFor([&] {
            return device.server().commands("getReplyComment").size() == 1 &&
                   !screen->showLoad->loadImage()->isVisible();
        });
        return screen;
    }
    // The cast throws if the row holds another kind of cell. Row 0 is the head, and answers start
    // at row 1.
    TopicReplyTableViewCell& row(TopicFloorViewController& screen, int index) {
        return dynamic_cast<TopicReplyTableViewCell&>(*screen.tableView->cellForRowAtIndexPath({0, index}));
    }
    // Only types and taps; what the server answers has to be set beforehand, and waiting for the
    // outcome is left to the caller.
    void send(const std::string& text) {
        ASSERT_TRUE(device.ui().type("inputText", text));
        ASSERT_TRUE(device.ui().tap("senderButton"));
    }

    // What the floor reports to the screen that opened it: the tests below see 1 after an answer
    // was sent and 2 after one was deleted.
    std::vector<int> floorCodes;
};

TEST_F(TopicFloorTest, OpeningShowsTheHeadThenItsFirstPage) {
    auto screen = openFloor("2002", answers(1, 2));
    // The raw text is compared, so the order of the fields and the page size of 12 are part of
    // what is checked.
    EXPECT_EQ(
        device.server().commands("getReplyComment")[0].raw,
        "<request><opType>getReplyComment</opType><commentId>C9</commentId><size>12</size><page>1</page>"
        "</request>");
    EXPECT_EQ(device.ui().text("titleLab"), "3楼");
    // Three rows: the head and two answers.
    ASSERT_EQ(screen->tableView->numberOfRowsInSection(0), 3);
    EXPECT_EQ(row(*screen, 1).replyDate->text(), "05-02");
    EXPECT_TRUE(row(*screen, 1).commentLab->hidden);
    EXPECT_TRUE(row(*screen, 0).backImg->hidden);
    EXPECT_FALSE(row(*screen, 1).backImg->hidden);
    EXPECT_FALSE(row(*screen, 0).replyFunctionImg->hidden);
    // The head's row is 10 points shorter than the height its cell was configured with.
    const double headHeight = screen->floorDataSource->configuredCellHeight(0);
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({0, 0}).size.height, headHeight - 10);
}

// The floor starts with the head alone, grows to two rows on a reload, and must keep both when a
// later reload brings an empty page.
TEST_F(TopicFloorTest, AnEmptyFirstPageKeepsTheRowsShown) {
    auto screen = openFloor(userId, "<rs></rs>");
    EXPECT_EQ(screen->commentArray.size(), 1u);
    EXPECT_TRUE(row(*screen, 0).replyFunctionImg->hidden);

    device.server().reply("getReplyComment", FakeReply::xml(answers(1, 1)));
    pullDown(*screen->tableView);
    waitFor([&] { return screen->commentArray.size() == 2; });
    device.server().reply("getReplyComment", FakeReply::xml("<rs></rs>"));
    pullDown(*screen->tableView);
    // The count shows that the third request went out, but an unchanged array gives nothing to
    // wait for, hence the settle before the check.
    waitFor([&] { return device.server().commands("getReplyComment").size() == 3; });
    settle();
    EXPECT_EQ(screen->commentArray.size(), 2u);
}

// Eleven answers and the head make 12 rows, a full page by count, so the first pull brings an
// empty page 2 and no toast. The second pull asks for page 3 with still only 12 rows shown, and
// now the last page is announced.
TEST_F(TopicFloorTest, TheHeadCountsInTheLastPageTest) {
    auto screen = openFloor("2002", answers(1, 11));
    device.server().reply("getReplyComment", FakeReply::xml("<rs></rs>"));

    pullUp(*screen->tableView);
    waitFor([&] { return device.server().commands("getReplyComment").size() == 2; });
    EXPECT_EQ(device.server().commands("getReplyComment")[1].field("page"), "2");
    settle();
    EXPECT_FALSE(toastShown("已经是最后一页了"));

    pullUp(*screen->tableView);
    waitForToast("已经是最后一页了");
    EXPECT_EQ(device.server().commands("getReplyComment")[2].field("page"), "3");
    // The pull that found nothing asked for page 3 but left the counter at 2. Despite its name,
    // the field holds the number of the page reached, not its size.
    EXPECT_EQ(screen->pageSize, 2);
}

// Both ways of failing are tried, a dropped connection and an item carrying an error code. After
// each, the page number must be back at 1, so that the next pull asks for page 2 and skips
// nothing.
TEST_F(TopicFloorTest, AFailedLoadMoreAsksTheSamePageAgain) {
    auto screen = openFloor("2002", answers(1, 12));
    for (FakeReply failure :
         {FakeReply::close(), FakeReply::xml("<rs><comment><item><rt>1</rt></item></comment></rs>")}) {
        device.server().reply("getReplyComment", failure);
        const std::size_t asked = device.server().commands("getReplyComment").size();
        pullUp(*screen->tableView);
        waitFor([&] { return device.server().commands("getReplyComment").size() == asked + 1; });
        EXPECT_EQ(device.server().commands("getReplyComment").back().field("page"), "2");
        // The next pull must not start before this load has ended, or it would fall into the one
        // still running.
        waitFor([&] { return !screen->pullDownUp->reloading(); });
        EXPECT_EQ(screen->pageSize, 1);
        // The head and the twelve answers of the first page.
        EXPECT_EQ(screen->commentArray.size(), 13u);
    }
    device.server().reply("getReplyComment", FakeReply::xml(answers(13, 2)));
    pullUp(*screen->tableView);
    // The page that at last arrives is appended: 13 rows and two new answers make 15.
    waitFor([&] { return screen->commentArray.size() == 15u; });
    EXPECT_EQ(device.server().commands("getReplyComment").back().field("page"), "2");
}

// The reload must neither overtake the page under way nor be lost: it goes out once that page has
// been answered.
TEST_F(TopicFloorTest, AReloadAskedWhileTheNextPageIsOutWaitsForIt) {
    auto screen = openFloor("2002", answers(1, 12));
    device.server().reply("getReplyComment", FakeReply::stall());
    pullUp(*screen->tableView);
    waitFor([&] { return device.server().commands("getReplyComment").size() == 2; });

    // An answer sent meanwhile reloads the floor from its first page.
    screen->pullDownUp->refreshView();
    settle();
    EXPECT_EQ(device.server().commands("getReplyComment").size(), 2u) << "asked over the page out";

    // Set before the held page is answered, because that answer sets off the waiting reload at
    // once. The new numbers from 40 on tell its rows from those of the first two pages.
    device.server().reply("getReplyComment", FakeReply::xml(answers(40, 3)));
    // The index counts the getReplyComment commands received: 0 is the opening, 1 the held page.
    device.server().answerStalled("getReplyComment", 1, FakeReply::xml(answers(13, 12)));
    waitFor([&] { return device.server().commands("getReplyComment").size() == 3; });
    EXPECT_EQ(device.server().commands("getReplyComment").back().field("page"), "1");
    // The reload replaces everything under the head, the twelve answers of the late page included:
    // one head and three answers.
    waitFor([&] { return screen->commentArray.size() == 4; });
    EXPECT_EQ(screen->commentArray[1]->commentId.text(), "C40");
}

// The deletion is started on row 2 and its answer held, while a reload swaps the answers so that
// C2 moves to row 1. Removing by the remembered row would then take C1 away.
TEST_F(TopicFloorTest, AnAnswerDeletedAfterTheRowsMovedRemovesThatAnswerOnly) {
    auto screen =
        openFloor("2002", "<rs><comment>" + replyItem(1) + replyItem(2, userId) + "</comment></rs>");
    device.server().reply("delPostComment", FakeReply::stall());
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 2}, "functionBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    ASSERT_TRUE(device.server().waitForCommands("delPostComment"));

    device.server().reply("getReplyComment", FakeReply::xml("<rs><comment>" + replyItem(2, userId) +
                                                            replyItem(1) + "</comment></rs>"));
    // Reloads while the deletion is still out, and the wait below makes sure the new order is in
    // place before the deletion is answered.
    screen->pullDownUp->refreshView();
    waitFor([&] {
        return screen->commentArray.size() == 3 && screen->commentArray[1]->commentId.text() == "C2";
    });

    // Holds any reload that follows the deletion, so the rows checked below come from the removal
    // itself and not from a new page. It must be set before the release.
    device.server().reply("getReplyComment", FakeReply::stall());
    device.server().reply("delPostComment", FakeReply::xml(rt(0)));
    device.server().releaseStalled();
    waitFor([&] { return !floorCodes.empty(); });
    // The head and C1 are left; C2 went although it no longer stood in the row that was tapped.
    ASSERT_EQ(screen->commentArray.size(), 2u);
    EXPECT_EQ(screen->commentArray[1]->commentId.text(), "C1");
}

// Follows one answer through a refusal, a reply without a code and a success. Text and target must
// survive the first two and be reset by the third.
TEST_F(TopicFloorTest, AnsweringAnAnswerSendsItsIdEscapedAndThenTargetsTheHeadAgain) {
    auto screen = openFloor("2002", answers(1, 2));
    // Row 2 is C2, as the head takes row 0. Selecting it makes C2 the target and shows its author
    // in the placeholder.
    ASSERT_TRUE(device.ui().selectRow("tableView", 2));
    EXPECT_EQ(screen->inputView->placeholderView->text(), "回复：Runner 2002");
    EXPECT_TRUE(screen->showLoad->loadbackView()->isVisible());

    device.server().reply("addPostCommentReply", FakeReply::xml(rt(1)));
    // Contains the characters that XML reserves. The command carries them escaped, while the input
    // gets back the text as it was typed.
    send("a<b & c>");
    waitForToast("回复失败");
    EXPECT_EQ(device.server().commands("addPostCommentReply")[0].raw,
              "<request><opType>addPostCommentReply</opType><commentId>C2</commentId><userId>1001</userId>"
              "<content>a&lt;b &amp; c&gt;</content></request>");
    EXPECT_EQ(screen->inputView->inputText->text(), "a<b & c>");
    EXPECT_EQ(screen->commentId().text(), "C2");

    // A reply naming no result code is no success either.
    device.server().reply("addPostCommentReply", FakeReply::xml("<rs></rs>"));
    // Tapped without typing again, which works only because the refused text is still in the
    // input.
    ASSERT_TRUE(device.ui().tap("senderButton"));
    // No toast is expected for this reply, so the test waits for the second command and settles
    // before checking that nothing was taken as a success.
    waitFor([&] { return device.server().commands("addPostCommentReply").size() == 2; });
    settle();
    EXPECT_FALSE(toastShown("回复成功"));
    EXPECT_EQ(screen->inputView->inputText->text(), "a<b & c>");
    EXPECT_TRUE(floorCodes.empty());

    device.server().reply("addPostCommentReply", FakeReply::xml(rt(0)));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitForToast("回复成功");
    // A single 1 after three sends: only the successful one was reported.
    EXPECT_EQ(floorCodes, (std::vector<int>{1}));
    EXPECT_EQ(screen->commentId().text(), "C9");
    EXPECT_EQ(screen->inputView->inputText->text(), "");
    EXPECT_EQ(screen->inputView->placeholderView->text(), "我来说一句...");
    EXPECT_FALSE(screen->showLoad->loadbackView()->isVisible());
    EXPECT_FALSE(kit::Keyboard::shared().isShown());
    // The opening was the first request; the second is the reload that a sent answer brings.
    waitFor([&] { return device.server().commands("getReplyComment").size() == 2; });
}

// Only a text of length zero is refused. Two blanks go out untrimmed, as the exact comparison of
// the content shows.
TEST_F(TopicFloorTest, AnEmptyAnswerIsRefusedButBlanksAreSent) {
    openFloor("2002", "<rs></rs>");
    ASSERT_TRUE(device.ui().tap("senderButton"));
    EXPECT_EQ(device.frontAlertTitle(), "回帖内容不能为空");
    ASSERT_TRUE(device.ui().answerAlert(0));

    device.server().reply("addPostCommentReply", FakeReply::xml(rt(0)));
    send("  ");
    waitFor([&] { return device.server().commands("addPostCommentReply").size() == 1; });
    EXPECT_EQ(device.server().commands("addPostCommentReply")[0].field("content"), "  ");
}

TEST_F(TopicFloorTest, DeletingTheOwnAnswerRemovesItAndTellsThePostScreen) {
    auto screen =
        openFloor("2002", "<rs><comment>" + replyItem(1) + replyItem(2, userId) + "</comment></rs>");
    EXPECT_EQ(row(*screen, 2).replyFunctionImg->displayText(), "TopicRubbish");
    device.server().reply("delPostComment", FakeReply::xml(rt(0)));
    // Set before the deletion so that a reload after it agrees with the rows left; with the old
    // page, the deleted answer would come back.
    device.server().reply("getReplyComment", FakeReply::xml(answers(1, 1)));

    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 2}, "functionBtn"));
    EXPECT_EQ(device.frontAlertTitle(), "确定删除此回复？");
    ASSERT_TRUE(device.ui().answerAlert(0));
    waitFor([&] { return !floorCodes.empty(); });
    EXPECT_EQ(
        device.server().commands("delPostComment")[0].raw,
        "<request><opType>delPostComment</opType><commentId>C2</commentId><userId>1001</userId></request>");
    EXPECT_EQ(floorCodes, (std::vector<int>{2}));
    // The head and C1. The same number holds whether the rows come from the removal or from the
    // reload.
    EXPECT_EQ(screen->commentArray.size(), 2u);
    EXPECT_FALSE(screen->showLoad->loadImage()->isVisible());
}

// A way for a deletion to fail and the toast that has to tell it.
struct RefusedDelete {
    FakeReply reply;
    const char* toast;
};

class TopicFloorRefusedDeleteTest : public TopicFloorTest,
                                    public ::testing::WithParamInterface<RefusedDelete> {};

// Two rows stay, the head and the user's own answer, and no code reaches the opening screen. The
// toast is waited for first, since the unchanged rows alone could not show that the reply had
// arrived.
TEST_P(TopicFloorRefusedDeleteTest, KeepsTheRowAndHidesTheOverlay) {
    auto screen = openFloor("2002", "<rs><comment>" + replyItem(1, userId) + "</comment></rs>");
    device.server().reply("delPostComment", GetParam().reply);
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 1}, "functionBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    waitForToast(GetParam().toast);
    EXPECT_EQ(screen->commentArray.size(), 2u);
    EXPECT_TRUE(floorCodes.empty());
    EXPECT_FALSE(screen->showLoad->loadImage()->isVisible());
}

// Codes 1, 2 and 3 each have a text of their own, 7 gets the general one, and a dropped connection
// is told as a network failure.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TopicFloorRefusedDeleteTest,
    ::testing::Values(RefusedDelete{FakeReply::xml("<rs><rt>1</rt></rs>"), "删除失败"},
                      RefusedDelete{FakeReply::xml("<rs><rt>2</rt></rs>"), "该评论已删除"},
                      RefusedDelete{FakeReply::xml("<rs><rt>3</rt></rs>"), "你不能删除该评论"},
                      RefusedDelete{FakeReply::xml("<rs><rt>7</rt></rs>"), "系统忙"},
                      RefusedDelete{FakeReply::close(), "网络不给力"}));

// Row 0 is the head, so the report carries its id C9 with the id of the user who reports.
TEST_F(TopicFloorTest, AnotherUsersHeadCanBeReported) {
    openFloor("2002", "<rs></rs>");
    device.server().reply("addCommentReport", FakeReply::xml(rt(4)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "functionBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    waitForToast("举报失败");
    EXPECT_EQ(
        device.server().commands("addCommentReport")[0].raw,
        "<request><opType>addCommentReport</opType><commentId>C9</commentId><userId>1001</userId></request>");
}

// The tap itself succeeds, so the button is enabled; what is missing is the question that a report
// or a deletion would open.
TEST_F(TopicFloorTest, TheOwnHeadsFunctionButtonDoesNothing) {
    openFloor(userId, "<rs></rs>");
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "functionBtn"));
    EXPECT_FALSE(kit::UiDriver::frontDialog());
}

// The answer's author is 4004, unlike the head's 2002, so the id asked for must come from the
// tapped row. A record answered with code 1 leaves the floor on top; only one with code 0 opens
// the page.
TEST_F(TopicFloorTest, AHeadTapOpensThePersonPageWithTheFetchedRecord) {
    openFloor("2002", answers(1, 1, "4004"));
    device.server().reply("getAllInformationById", FakeReply::xml("<rs><rt>1</rt></rs>"));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 1}, "replyImg"));
    // At least one rather than exactly one, because opening a person may send more than one
    // request of this type.
    waitFor([&] { return device.server().commands("getAllInformationById").size() >= 1; });
    settle();
    EXPECT_EQ(device.topScreenName(), "TopicFloorViewController");

    device.server().reply("getAllInformationById",
                          FakeReply::xml("<rs><rt>0</rt><userId>4004</userId></rs>"));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 1}, "replyImg"));
    waitFor([&] { return device.topScreenName() == "PersonInfoViewController"; });
    // The person road asks for the user's own record and the person's side by side.
    EXPECT_THAT(device.server().fieldValues("getAllInformationById", "friendId"),
                ::testing::Contains("4004"));
}

}  // namespace
