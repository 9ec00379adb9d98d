/*
 * Checks what happens to single posts of the list: supports, comment counts, deletions, author
 * lookups, pictures and the write button. Most tests tap a control in a row, let the fake server
 * accept, refuse or hold the answer, and then compare both the record in topicArray and the labels
 * drawn from it. The list and the post screen share a record until a reload replaces it, so
 * several tests change the order in which pages and write answers arrive. Where nothing visible is
 * expected, a test calls settle() before checking that the state stayed the same.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/services/PhotoBrowser.h"
#include "kit/ui/Screen.h"
#include "posts/TopicNoteReplyViewController.h"
#include "tests/src/posts/PostListFixture.h"
#include "tests/support/PlaceholderViewController.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

const char* accepted = "<rs><rt>0</rt></rs>";

TEST_F(PostListTest, SupportTogglesAddAndRemoveAndRedrawTheRow) {
    // The reply item carries neither isSupport nor supportCount: not supported, no count.
    auto screen = openList(page(1, 2));
    ASSERT_TRUE(screen);
    // The animation label names the change the next tap would make: "+1" while the post is not
    // supported, "-1" once it is.
    EXPECT_EQ(row(*screen, 0).animationLab->text(), "+1");
    EXPECT_EQ(row(*screen, 0).supportImg->displayText(), "TopicHasSupport");

    server().reply("addPostSupport", FakeReply::xml(accepted));
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "supportBtn"));
    ASSERT_TRUE(server().waitForCommands("addPostSupport"));
    EXPECT_EQ(server().commands("addPostSupport").at(0).raw,
              "<request><opType>addPostSupport</opType><userId>1001</userId><postId>1</postId></request>");
    // Seeing the command only proves that the request went out; the record changes when the answer
    // arrives, so the test waits for the record.
    waitFor([&] { return screen->topicArray[0]->isSupport.text() == "1"; });
    EXPECT_EQ(screen->topicArray[0]->supportCount.text(), "1");
    EXPECT_EQ(row(*screen, 0).supportImg->displayText(), "TopicSupport");
    EXPECT_EQ(row(*screen, 0).supportLab->text(), "1");
    EXPECT_EQ(row(*screen, 0).animationLab->text(), "-1");

    server().reply("delPostSupport", FakeReply::xml(accepted));
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "supportBtn"));
    ASSERT_TRUE(server().waitForCommands("delPostSupport"));
    EXPECT_EQ(server().commands("delPostSupport").at(0).field("postId"), "1");
    waitFor([&] { return screen->topicArray[0]->isSupport.text() == "0"; });
    EXPECT_EQ(screen->topicArray[0]->supportCount.text(), "0");
    // The record keeps "0" while the label is blank, so a count of zero is not drawn as a number.
    EXPECT_EQ(row(*screen, 0).supportLab->text(), "");
    EXPECT_EQ(row(*screen, 0).animationLab->text(), "+1");
    // The other post still has an empty value rather than "0", which shows that neither toggle
    // wrote to it.
    EXPECT_EQ(screen->topicArray[1]->isSupport, kit::Value());
}

// The server may list a post as supported with no supports counted, or with fewer replies than shown.
TEST_F(PostListTest, CountsTheUserLowersStopAtZero) {
    // Both posts start with a count of zero that is about to be lowered: plain subtraction would
    // give -1 for the supports of post 1 and the comments of post 2.
    auto screen = openList("<rs>" + post(1, "<isSupport>1</isSupport><supportCount>0</supportCount>") +
                           post(2, "<commentCount>0</commentCount>") + "</rs>");
    ASSERT_TRUE(screen);

    server().reply("delPostSupport", FakeReply::xml(accepted));
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "supportBtn"));
    waitFor([&] { return screen->topicArray[0]->isSupport.text() == "0"; });
    EXPECT_EQ(screen->topicArray[0]->supportCount.text(), "0");
    EXPECT_EQ(row(*screen, 0).supportLab->text(), "");

    // Code 2 reports one reply fewer on the opened post, here the one in row 1.
    openedPostReports(1)(2);
    EXPECT_EQ(screen->topicArray[1]->commentCount.text(), "0");
    EXPECT_EQ(row(*screen, 1).commentLab->text(), "");
}

TEST_F(PostListTest, QuickTogglesSendOneTogglePerPostAndEachUpdatesItsOwnPost) {
    auto screen = openList(page(1, 3));
    ASSERT_TRUE(screen);
    server().reply("addPostSupport", FakeReply::stall());
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "supportBtn"));
    // The row's button takes no taps until its post's toggle is answered; the other rows' do.
    EXPECT_FALSE(row(*screen, 0).supportBtn->enabled);
    EXPECT_FALSE(device.ui().tapInRow("totalTable", {0, 0}, "supportBtn"));
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 2}, "supportBtn"));
    // The two commands belong to posts 1 and 3; the second tap on row 0 was not taken and must not
    // add a third.
    ASSERT_TRUE(server().waitForCommands("addPostSupport", 2));
    // The new reply is set before the release because the held requests are then answered with it.
    server().reply("addPostSupport", FakeReply::xml("<rs><rt>0</rt></rs>"));
    server().releaseStalled();
    waitFor([&] { return screen->topicArray[2]->isSupport.text() == "1"; });
    waitFor([&] { return screen->topicArray[0]->isSupport.text() == "1"; });
    settle();
    // Counted again after settling, so that a late duplicate toggle would be seen too.
    EXPECT_EQ(server().fieldValues("addPostSupport", "postId").size(), 2U);
    EXPECT_EQ(row(*screen, 0).supportLab->text(), "1");
    EXPECT_EQ(row(*screen, 2).supportLab->text(), "1");
    EXPECT_EQ(screen->topicArray[1]->isSupport, kit::Value());

    // Answered, the post takes the next toggle.
    server().reply("delPostSupport", FakeReply::xml(accepted));
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "supportBtn"));
    waitFor([&] { return screen->topicArray[0]->isSupport.text() == "0"; });
}

class PostListReloadTest : public PostListTest {
  protected:
    // Two posts shown, and a pull-down whose page the server holds.
    std::shared_ptr<TopicDetailsViewController> listReloadingUnanswered() {
        auto screen = openList(page(1, 2));
        server().reply("getPostBySocId", FakeReply::stall());
        pullDown();
        // EXPECT is used because ASSERT macros return without a value and cannot stand in a
        // function that returns the screen; the tests check the pointer themselves.
        EXPECT_TRUE(server().waitForCommands("getPostBySocId", 2));
        return screen;
    }
};

// The commands are numbered from 0: 0 is the first load, 1 the held pull-down, and 2 the request
// the list repeats once the support is accepted. Both 1 and 2 are held, which lets the test answer
// them in reverse order.
TEST_F(PostListReloadTest, APageAskedBeforeAnAcceptedSupportIsAskedAgainAndTheOldOneIsNotShown) {
    auto screen = listReloadingUnanswered();
    ASSERT_TRUE(screen);
    server().reply("addPostSupport", FakeReply::xml(accepted));
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "supportBtn"));
    waitFor([&] { return screen->topicArray[0]->isSupport.text() == "1"; });
    ASSERT_TRUE(server().waitForCommands("getPostBySocId", 3));
    // The repeated request must be the same as the one it replaces, with the same cursor and size.
    EXPECT_EQ(server().commands("getPostBySocId")[2].raw, server().commands("getPostBySocId")[1].raw);

    server().answerStalled(
        "getPostBySocId", 2,
        FakeReply::xml("<rs>" + post(1, "<isSupport>1</isSupport><supportCount>1</supportCount>") + post(2) +
                       post(3) + "</rs>"));
    // The fresh page has three posts and the outdated one two, so the size alone tells which of
    // them is shown.
    waitFor([&] { return screen->topicArray.size() == 3; });
    // The page from before the support comes last.
    server().answerStalled("getPostBySocId", 1, FakeReply::xml(page(1, 2)));
    // Gives the outdated page time to be applied by mistake; without this the checks below could
    // pass too early.
    settle();
    ASSERT_EQ(screen->topicArray.size(), 3u);
    EXPECT_EQ(screen->topicArray[0]->isSupport.text(), "1");
    EXPECT_EQ(row(*screen, 0).supportImg->displayText(), "TopicSupport");
    EXPECT_EQ(row(*screen, 0).supportLab->text(), "1");
}

TEST_F(PostListReloadTest, ASupportOnAPostOpenedBeforeTheListReloadedShowsInTheReloadedList) {
    auto screen = listReloadingUnanswered();
    ASSERT_TRUE(screen);
    auto opened = openPostAt(0);
    ASSERT_TRUE(opened);

    // The reload lands under the post screen: the list holds new records of the same posts.
    const auto openedRecord = screen->topicArray[0];
    server().answerStalled("getPostBySocId", 1, FakeReply::xml(page(1, 2)));
    // Both pages carry the same ids, so only a different record shows that the reload has landed.
    waitFor([&] { return screen->topicArray[0] != openedRecord; });
    server().reply("addPostSupport", FakeReply::xml(accepted));
    // "tableView" is the table of the post screen; the list's own table is "totalTable".
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    waitFor([&] { return opened->passInfo->isSupport.text() == "1"; });
    navigation->popViewControllerAnimated(false);

    // The post screen toggled the record it was opened with, which the list no longer holds. The
    // support must therefore reach the new record through the post's id, not through a shared
    // object.
    EXPECT_EQ(screen->topicArray[0]->isSupport.text(), "1");
    EXPECT_EQ(screen->topicArray[0]->supportCount.text(), "1");
    EXPECT_EQ(row(*screen, 0).supportImg->displayText(), "TopicSupport");
    EXPECT_EQ(screen->topicArray[1]->isSupport, kit::Value());
}

TEST_F(PostListReloadTest, ASupportOnThePostScreenWhileTheListReloadsIsNotUndoneByTheReload) {
    auto screen = listReloadingUnanswered();
    ASSERT_TRUE(screen);
    auto opened = openPostAt(0);
    ASSERT_TRUE(opened);
    server().reply("addPostSupport", FakeReply::xml(accepted));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    waitFor([&] { return opened->passInfo->isSupport.text() == "1"; });
    // A support accepted on the post screen makes the list ask again as well, although the list is
    // not in front.
    ASSERT_TRUE(server().waitForCommands("getPostBySocId", 3));

    // Both answers hold the same two posts, so only the support fields tell them apart: "1" from
    // the repeated request, none from the older one.
    server().answerStalled(
        "getPostBySocId", 2,
        FakeReply::xml("<rs>" + post(1, "<isSupport>1</isSupport><supportCount>1</supportCount>") + post(2) +
                       "</rs>"));
    // The page from before the support comes last.
    server().answerStalled("getPostBySocId", 1, FakeReply::xml(page(1, 2)));
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(screen->topicArray[0]->isSupport.text(), "1");
    EXPECT_EQ(screen->topicArray[0]->supportCount.text(), "1");
    EXPECT_EQ(row(*screen, 0).supportImg->displayText(), "TopicSupport");
}

// The page was asked after the support went out and shows it already: its acceptance, coming
// last, must not take it back.
TEST_F(PostListReloadTest, ASupportAcceptedAfterAPageThatShowsItIsNotCountedAgain) {
    auto screen = openList(page(1, 2));
    ASSERT_TRUE(screen);
    server().reply("addPostSupport", FakeReply::stall());
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "supportBtn"));
    ASSERT_TRUE(server().waitForCommands("addPostSupport"));
    // Scripted after the support went out but answered before it, so the page already counts a
    // support whose acceptance is still held.
    server().reply("getPostBySocId",
                   FakeReply::xml("<rs>" + post(1, "<isSupport>1</isSupport><supportCount>1</supportCount>") +
                                  post(2) + "</rs>"));
    pullDown();
    waitFor([&] { return screen->topicArray[0]->isSupport.text() == "1"; });

    // Toggling again on this answer would turn the supported post back and its count from 1 to 0.
    // The acceptance has to set the state that was asked for instead.
    server().answerStalled("addPostSupport", 0, FakeReply::xml(accepted));
    settle();
    EXPECT_EQ(screen->topicArray[0]->isSupport.text(), "1");
    EXPECT_EQ(screen->topicArray[0]->supportCount.text(), "1");
    EXPECT_EQ(row(*screen, 0).supportLab->text(), "1");
}

// An empty toast means that the case expects silence. The pointer itself must not be null, because
// the test reads its first character.
struct RefusedSupportCase {
    const char* name;
    FakeReply reply;
    const char* toast;
};

class PostListSupportRefusedTest : public PostListTest,
                                   public ::testing::WithParamInterface<RefusedSupportCase> {};

TEST_P(PostListSupportRefusedTest, LeavesThePostAsItWas) {
    // The post starts supported with a count of 4, so the tap sends a withdrawal, and a change
    // made in spite of the refusal would show as 3.
    auto screen =
        openList("<rs>" + post(1, "<isSupport>1</isSupport><supportCount>4</supportCount>") + "</rs>");
    ASSERT_TRUE(screen);
    server().reply("delPostSupport", GetParam().reply);
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "supportBtn"));
    ASSERT_TRUE(server().waitForCommands("delPostSupport"));
    if (*GetParam().toast) {
        waitFor([] { return toastShown(GetParam().toast); });
    } else {
        // Silence gives nothing to wait for, so time is allowed to pass before the toast list is
        // checked.
        settle();
        EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    }
    EXPECT_EQ(screen->topicArray[0]->isSupport.text(), "1");
    EXPECT_EQ(row(*screen, 0).supportLab->text(), "4");
}

// The two cases written here are joined by one for each reply in the shared set of unusable codes.
// The lambda turns such a reply into a case of this test and gives it the toast expected for it.
INSTANTIATE_TEST_SUITE_P(Replies, PostListSupportRefusedTest,
                         ::testing::ValuesIn(UnusableCodeReply::appendedTo(
                             std::vector<RefusedSupportCase>{
                                 RefusedSupportCase{"Refused", FakeReply::xml("<rs><rt>2</rt></rs>"), ""},
                                 RefusedSupportCase{"ConnectionLost", FakeReply::close(), "网络不给力"}},
                             // The server's own refusal is silent; a reply without a usable code is told.
                             [](const UnusableCodeReply& unusable) {
                                 return RefusedSupportCase{unusable.name, unusable.reply, "系统忙"};
                             })),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostListTest, ARowAndItsCommentButtonOpenThePostWithTheListsOwnRecord) {
    auto screen = openList(page(1, 3));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(device.ui().selectRow("totalTable", 1));
    auto opened = std::dynamic_pointer_cast<TopicNoteReplyViewController>(navigation->topViewController());
    ASSERT_TRUE(opened);
    // Compares the record itself, not its fields: the post screen works on the list's own object,
    // so what it changes there is already in the list.
    EXPECT_EQ(opened->passInfo, screen->topicArray[1]);
    // The selection is cleared on opening, so the row is not left highlighted when the user comes
    // back.
    EXPECT_FALSE(screen->totalTable->indexPathForSelectedRow());

    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 2}, "commentBtn"));
    opened = std::dynamic_pointer_cast<TopicNoteReplyViewController>(navigation->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->passInfo, screen->topicArray[2]);
}

// The function from openedPostReports passes on the codes a post screen reports. Here 1 adds a
// reply, 2 takes one away and 0 asks for a redraw; the deletion test below uses 3.
TEST_F(PostListTest, ThePostScreensReportsReachTheOpenedPostByItsId) {
    auto screen = openList("<rs>" + post(1) + post(2, "<commentCount>3</commentCount>") + "</rs>");
    ASSERT_TRUE(screen);
    const auto tell = openedPostReports(1);

    tell(1);
    EXPECT_EQ(row(*screen, 1).commentLab->text(), "4");
    tell(2);
    tell(2);
    // The count goes from 3 to 4 with the first report and to 2 after the two that follow.
    EXPECT_EQ(screen->topicArray[1]->commentCount.text(), "2");
    EXPECT_EQ(row(*screen, 0).commentLab->text(), "");

    // The post screen changed the shared record; code 0 only redraws.
    screen->topicArray[1]->toggleSupport();
    tell(0);
    EXPECT_EQ(row(*screen, 1).supportImg->displayText(), "TopicSupport");
    EXPECT_EQ(row(*screen, 1).supportLab->text(), "1");
    // Still just the first load: these reports are applied to the rows at hand without asking the
    // server.
    EXPECT_EQ(server().commands("getPostBySocId").size(), 1U);
}

TEST_F(PostListTest, ADeletedPostLeavesALongListAndReloadsAShortOne) {
    auto screen = openList(page(1, 12));
    ASSERT_TRUE(screen);
    // Row 4 holds post 5. The callback is taken before the swap, so it has to remember the post
    // and not its row.
    const auto tellFifth = openedPostReports(4);
    // Rows moved while the post screen was open: the report still names its own post.
    std::swap(screen->topicArray[3], screen->topicArray[4]);
    // The table draws from the data source, which must get the swapped order too, or rows and
    // records would disagree.
    screen->detailDataSource->setCellItems(screen->topicArray);
    tellFifth(3);
    ASSERT_EQ(screen->topicArray.size(), 11U);
    // After the swap post 5 stood at index 3 and post 4 at index 4. Removing post 5 moves post 4
    // up to index 3; removing by the old row would have taken post 4 instead.
    EXPECT_EQ(screen->topicArray[3]->postId.text(), "4");
    EXPECT_EQ(screen->totalTable->totalRows(), 11);
    EXPECT_EQ(screen->pageSize, 1);

    server().reply("getPostBySocId", FakeReply::xml(page(20, 5)));
    // This deletion takes the list from 11 posts to 10, and now it loads again from the start,
    // while the step from 12 to 11 did not. The reply is scripted first because the report itself
    // sends the request.
    openedPostReports(0)(3);
    ASSERT_TRUE(server().waitForCommands("getPostBySocId", 2));
    EXPECT_EQ(server().commands("getPostBySocId").at(1).field("postId"), "0");
    waitFor([&] { return screen->totalTable->totalRows() == 5; });
}

// Post 5 carries the user id 1001, the one the list's requests are sent with, which makes it the
// user's own and gives it a delete button.
TEST_F(PostListTest, AnOwnPostDeletedAfterGoingBackStillLeavesTheList) {
    std::string items;
    for (int id = 1; id <= 12; ++id) {
        items += id == 5 ? "<item><rt>0</rt><postId>5</postId><userId>1001</userId><text>mine</text></item>"
                         : post(id);
    }
    auto screen = openList("<rs>" + items + "</rs>");
    ASSERT_TRUE(screen);
    server().reply("delPost", FakeReply::stall());
    auto opened = openPostAt(4);
    ASSERT_TRUE(opened);
    // The test gives up its own reference, so that it does not keep the post screen alive after
    // the user goes back. The answer then has to reach the list without help from the test.
    opened.reset();
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "deleBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    ASSERT_TRUE(server().waitForCommands("delPost"));
    EXPECT_EQ(server().commands("delPost")[0].field("postId"), "5");
    ASSERT_TRUE(device.ui().tap("backBtn"));
    device.advance(1);
    // The list must be in front before the deletion is answered, or the test would not cover an
    // answer that comes after leaving.
    ASSERT_EQ(device.topScreen(), screen.get());

    server().reply("delPost", FakeReply::xml(accepted));
    server().releaseStalled();
    waitFor([&] { return screen->topicArray.size() == 11; });
    EXPECT_TRUE(toastShown("删除成功"));
    // A size of 11 only tells that one post went; this checks that it was the right one.
    EXPECT_TRUE(std::none_of(screen->topicArray.begin(), screen->topicArray.end(),
                             [](const auto& shown) { return shown->postId.text() == "5"; }));
    EXPECT_EQ(screen->totalTable->totalRows(), 11);
}

TEST_F(PostListTest, AnOwnReplyDeletedAfterGoingBackStillCountsInTheList) {
    auto screen = openList("<rs>" + post(1) + post(2, "<commentCount>3</commentCount>") + "</rs>");
    ASSERT_TRUE(screen);
    server().reply(
        "getPostComment",
        FakeReply::xml("<rs><comment><item><rt>0</rt><commentId>C1</commentId><userId>1001</userId>"
                       "<content>mine</content></item></comment></rs>"));
    server().reply("getPostSupportUser", FakeReply::xml("<rs></rs>"));
    server().reply("delPostComment", FakeReply::stall());
    ASSERT_TRUE(device.ui().selectRow("totalTable", 1));
    auto opened = std::dynamic_pointer_cast<TopicNoteReplyViewController>(navigation->topViewController());
    ASSERT_TRUE(opened);
    // The replies are loaded after the screen opens. The third row, index 2, is the user's reply
    // whose button is tapped below, so it has to be there first.
    waitFor([&] { return opened->tableView->numberOfRowsInSection(0) == 3; });
    // As with the deleted post, no reference may stay in the test, or the screen would outlive the
    // way back.
    opened.reset();
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 2}, "functionBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    ASSERT_TRUE(server().waitForCommands("delPostComment"));
    ASSERT_TRUE(device.ui().tap("backBtn"));
    device.advance(1);
    ASSERT_EQ(device.topScreen(), screen.get());

    server().reply("delPostComment", FakeReply::xml(accepted));
    server().releaseStalled();
    // The accepted deletion lowers the count in the list's record from 3 to 2, though the post
    // screen has already been left.
    waitFor([&] { return screen->topicArray[1]->commentCount.text() == "2"; });
    EXPECT_EQ(row(*screen, 1).commentLab->text(), "2");
}

TEST_F(PostListTest, AnAuthorsHeadOpensTheirPageAndAFailedLookupOpensNothing) {
    auto screen = openList(page(1, 2));
    ASSERT_TRUE(screen);
    server().reply("getAllInformationById", FakeReply::xml("<rs><rt>1</rt></rs>"));
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 1}, "noteImg"));
    EXPECT_TRUE(device.ui().isShown("loadImage"));
    // Other lookups can use the same command, so the loop looks for the one that names u2. The
    // loading picture is checked only after that, since its absence alone could mean that the
    // lookup had not started.
    waitFor([&] {
        for (const auto& command : server().commands("getAllInformationById")) {
            if (command.field("friendId") == "u2") {
                return !device.ui().isShown("loadImage");
            }
        }
        return false;
    });
    // A page opened by mistake would come after the loading picture is gone, so the test lets
    // things settle before looking at the top screen.
    settle();
    EXPECT_EQ(navigation->topViewController(), screen);

    // A reply naming no result code opens nothing either.
    server().reply("getAllInformationById", FakeReply::xml("<rs><userId>u2</userId></rs>"));
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 1}, "noteImg"));
    ASSERT_TRUE(server().waitForCommands("getAllInformationById", 2));
    settle();
    EXPECT_EQ(navigation->topViewController(), screen);

    server().reply("getAllInformationById", FakeReply::xml("<rs><rt>0</rt><userId>u1</userId></rs>"));
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "noteImg"));
    waitFor([&] { return navigation->topViewController() != screen; });
    EXPECT_EQ(device.topScreenName(), "PersonInfoViewController");
    // The person road asks for the user's own record and the person's side by side.
    EXPECT_THAT(server().fieldValues("getAllInformationById", "friendId"), ::testing::Contains("u1"));
    // The record passed on can only be read when the page is the placeholder class; with another
    // class this check is skipped, and the screen name above still holds.
    if (auto* person = dynamic_cast<PlaceholderViewController*>(navigation->topViewController().get())) {
        EXPECT_EQ(person->property("passInfo")["userId"].text(), "u1");
    }
}

// Covers two ways an answer can come too late: a second one after the page is already open, and
// one that arrives when another screen stands over the list.
TEST_F(PostListTest, AHeadTappedTwiceOpensOnePageAndNoneOnceTheListWasLeft) {
    auto screen = openList(page(1, 2));
    ASSERT_TRUE(screen);
    const char* person = "<rs><rt>0</rt><userId>u1</userId></rs>";
    server().reply("getAllInformationById", FakeReply::stall());
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "noteImg"));
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "noteImg"));
    // Both taps are taken, as the head stays enabled during a lookup, so at least two requests are
    // out before they are released together.
    waitFor([&] { return server().stalledCount() >= 2; });
    const std::size_t stacked = navigation->viewControllers().size();
    server().reply("getAllInformationById", FakeReply::xml(person));
    server().releaseStalled();
    waitFor([&] { return device.topScreenName() == "PersonInfoViewController"; });
    settle();
    // Compared with the depth before the answers: one page more, though two lookups succeeded.
    EXPECT_EQ(navigation->viewControllers().size(), stacked + 1);

    navigation->popViewControllerAnimated(false);
    server().reply("getAllInformationById", FakeReply::stall());
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 1}, "noteImg"));
    waitFor([&] { return server().stalledCount() >= 1; });
    // Opening a post while the lookup is still held puts the list behind another screen.
    ASSERT_TRUE(device.ui().selectRow("totalTable", 0));
    ASSERT_EQ(device.topScreenName(), "TopicNoteReplyViewController");
    server().reply("getAllInformationById", FakeReply::xml(person));
    server().releaseStalled();
    // A dropped answer changes nothing on screen, so the log line is the sign that it was handled.
    // Without this wait the last check could pass before the answer had even arrived.
    waitFor([&] { return logged("the answer to getAllInformationById opens nothing"); });
    settle();
    EXPECT_EQ(device.topScreenName(), "TopicNoteReplyViewController");
}

TEST_F(PostListTest, APictureOpensTheBrowserOnAllThePostsPictures) {
    const std::string pics = pictureUrl("a.jpg") + "," + pictureUrl("b.jpg") + "," + pictureUrl("c.jpg");
    auto screen = openList("<rs>" + post(1, "<pics>" + pics + "</pics>") + "</rs>");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(device.ui().tapInRow("totalTable", {0, 0}, "notePicture1"));
    auto browser = std::dynamic_pointer_cast<kit::PhotoBrowser>(screen->presentedViewController());
    ASSERT_TRUE(browser);
    ASSERT_EQ(browser->photos().size(), 3U);
    // Photo ids count from 1 while positions count from 0, so the third picture has id 3 at index
    // 2.
    EXPECT_EQ(browser->photos()[0].photoId, 1);
    EXPECT_EQ(browser->photos()[2].photoId, 3);
    EXPECT_EQ(browser->photos()[2].url, pictureUrl("c.jpg"));
    // notePicture1 is the second picture, as the picture views count from 0; the browser starts at
    // the tapped one, not at the first.
    EXPECT_EQ(browser->currentPhotoIndex(), 1U);
    EXPECT_TRUE(browser->displayActionButton);
    EXPECT_TRUE(browser->zoomPresentation);
}

TEST_F(PostListTest, TheWriteButtonLeavesWhileTheListMovesUpAndReturnsWhenItMovesDown) {
    auto screen = openList(page(1, 12));
    ASSERT_TRUE(screen);
    // Kept before any scrolling, because the button must come back to exactly this frame.
    const kit::Rect home = screen->issueBtn->frame();
    const double height = kit::Screen::mainScreen().height();
    ASSERT_TRUE(device.ui().scroll("totalTable", {0, 100}));
    // With its centre half its height below the screen edge, the button is just out of sight: on a
    // screen 600 high, a button 40 high is centred at 620 and its top edge lies at 600.
    EXPECT_EQ(screen->issueBtn->center().y, height + home.height() / 2);
    EXPECT_EQ(screen->issueBtn->center().x, kit::Screen::mainScreen().width() / 2);
    ASSERT_TRUE(device.ui().scroll("totalTable", {0, 150}));
    // Further scrolling in the same direction must not push the button down again.
    EXPECT_EQ(screen->issueBtn->center().y, height + home.height() / 2);
    // Going from 150 to 40 is enough to bring the button back; the direction decides, and the list
    // need not reach its top.
    ASSERT_TRUE(device.ui().scroll("totalTable", {0, 40}));
    EXPECT_EQ(screen->issueBtn->frame(), home);
    // The offset last seen is kept in the screen, which gives the next scroll something to be
    // compared with.
    EXPECT_EQ(screen->contentOffset, 40);
}

}  // namespace
