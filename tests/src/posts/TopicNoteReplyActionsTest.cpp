/*
 * Plays a user's actions on an opened post, such as supporting, deleting, reporting, sharing and
 * opening a floor or a picture, and checks three things: the request sent, the state of the screen
 * and the codes told to the post list. The fixture opens the post with a given author, supporters
 * and replies, and collects those codes in listCodes: 0 after a support toggle, 2 after a deleted
 * reply, 3 after a deleted post. Several tests stall a reply, change the screen and then release
 * it, because an answer must act on the item it was asked for and not on whatever stands in its
 * place by then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/clients/WeChatClient.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Settings.h"
#include "kit/services/PhotoBrowser.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/Image.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/Keyboard.h"
#include "posts/EditTableViewCell.h"
#include "posts/NoteSupportTableViewCell.h"
#include "posts/SupportCell.h"
#include "posts/TopicReplyTableViewCell.h"
#include "posts/TopicSupportViewController.h"
#include "tests/src/posts/PostScreenFixture.h"
#include "tests/support/UnusableCodeReply.h"

namespace {

using TopicNoteReplyActionsTest = PostScreenTest;

// Row 0 is the post itself. Casting to a reference throws if the row holds another kind of cell,
// so a changed layout fails the test at once.
EditTableViewCell& postCell(TopicNoteReplyViewController& screen) {
    return dynamic_cast<EditTableViewCell&>(*screen.tableView->cellForRowAtIndexPath({0, 0}));
}

// Replies begin at row 2, after the post and the supporters. Row r shows noteArray[r - 1], so row
// 3 belongs to noteArray[2].
TopicReplyTableViewCell& replyCell(TopicNoteReplyViewController& screen, int row) {
    return dynamic_cast<TopicReplyTableViewCell&>(*screen.tableView->cellForRowAtIndexPath({0, row}));
}

// Row 1 holds the strip of supporters' heads.
kit::CollectionView& strip(TopicNoteReplyViewController& screen) {
    return *dynamic_cast<NoteSupportTableViewCell&>(*screen.tableView->cellForRowAtIndexPath({0, 1}))
                .supportCollect;
}

// Tells three states apart: "no slot" when there is no SupportCell at that index, an empty string
// for a slot that shows nothing, and otherwise the picture's name or address.
std::string slotPicture(kit::CollectionView& collection, int slot) {
    auto cell = std::dynamic_pointer_cast<SupportCell>(collection.cellForItemAtIndexPath({0, slot}));
    if (!cell) {
        return "no slot";
    }
    // A head still loading shows its placeholder; name it by its address.
    const std::string shown = cell->supportHead->displayText();
    return shown == "CreatHead" ? cell->supportHead->imageURL() : shown;
}

// Walks the toggle both ways from 2 supporters: the count goes to 3 with user 1001 in front, then
// back to 2 with 3000 in front again. The supporters made by the fixture are numbered from 3000.
TEST_F(TopicNoteReplyActionsTest, SupportingPutsTheUserFirstAndWithdrawingRemovesOnlyTheUser) {
    auto screen = openPost(makePost("2002", "0", "2"), supporters(2), replies(1, 1), 2);
    device.server().reply("addPostSupport", FakeReply::xml(rt(0)));
    // The label shows what the next tap would do: "+1" while the user does not support the post,
    // "-1" once they do.
    EXPECT_EQ(postCell(*screen).animationLab->text(), "+1");

    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    // The code reaches the list when the answer has been handled, so waiting for it keeps the
    // checks below from running too early.
    waitFor([&] { return !listCodes.empty(); });
    EXPECT_EQ(device.server().commands("addPostSupport")[0].raw,
              "<request><opType>addPostSupport</opType><userId>1001</userId><postId>P7</postId></request>");
    EXPECT_EQ(screen->passInfo->isSupport.text(), "1");
    EXPECT_EQ(screen->passInfo->supportCount.text(), "3");
    ASSERT_EQ(screen->supportArray.size(), 3u);
    EXPECT_EQ(screen->supportArray[0]->userId.text(), "1001");
    EXPECT_EQ(slotPicture(strip(*screen), 0), "http://heads.example/1001.jpg");
    // The cell is fetched again after the change, so the check reads what the table shows now.
    EXPECT_EQ(postCell(*screen).supportLab->text(), "3");
    EXPECT_EQ(postCell(*screen).animationLab->text(), "-1");
    EXPECT_EQ(listCodes, (std::vector<std::int64_t>{0}));

    device.server().reply("delPostSupport", FakeReply::xml(rt(0)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    waitFor([&] { return listCodes.size() == 2; });
    EXPECT_EQ(device.server().commands("delPostSupport").size(), 1u);
    EXPECT_EQ(screen->passInfo->isSupport.text(), "0");
    EXPECT_EQ(screen->passInfo->supportCount.text(), "2");
    ASSERT_EQ(screen->supportArray.size(), 2u);
    EXPECT_EQ(screen->supportArray[0]->userId.text(), "3000");
}

TEST_F(TopicNoteReplyActionsTest, WhileTheToggleIsUnansweredTheSupportButtonTakesNoTaps) {
    auto screen = openPost(makePost("2002", "0", "2"), supporters(2), replies(1, 1), 2);
    device.server().reply("addPostSupport", FakeReply::stall());
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    // Makes sure the toggle is really in flight, so the button is checked while the answer is
    // outstanding.
    ASSERT_TRUE(device.server().waitForCommands("addPostSupport"));
    EXPECT_FALSE(postCell(*screen).supportBtn->enabled);
    EXPECT_FALSE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    // A second tap that slipped through would have time to reach the server here, before the
    // requests are counted.
    settle();
    EXPECT_EQ(device.server().commands("addPostSupport").size(), 1u);
    EXPECT_TRUE(device.server().commands("delPostSupport").empty());

    // Set before the release, so the held toggle is answered as accepted.
    device.server().reply("addPostSupport", FakeReply::xml(rt(0)));
    device.server().releaseStalled();
    waitFor([&] { return !listCodes.empty(); });
    EXPECT_EQ(screen->passInfo->isSupport.text(), "1");
    EXPECT_EQ(screen->passInfo->supportCount.text(), "3");
    // Answered, the next tap toggles back.
    device.server().reply("delPostSupport", FakeReply::xml(rt(0)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    ASSERT_TRUE(device.server().waitForCommands("delPostSupport"));
}

// Three failures follow one another on the same screen: a closed connection, a refusal with code 1
// and a code that is no number. Each new tap also shows that the button works again after the
// failure before it.
TEST_F(TopicNoteReplyActionsTest, ARefusedOrFailedSupportChangesNothing) {
    auto screen = openPost(makePost("2002", "0", "2"), supporters(2), replies(1, 1), 2);
    device.server().reply("addPostSupport", FakeReply::close());
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    waitForToast("网络不给力");

    device.server().reply("addPostSupport", FakeReply::xml(rt(1)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    waitFor([&] { return device.server().commands("addPostSupport").size() == 2; });
    // The refusal shows nothing to wait for, so the device settles first. This check has to come
    // before the next case, which does show that toast.
    settle();
    EXPECT_FALSE(toastShown("系统忙"));

    // A reply without a usable code is told, and changes nothing either.
    device.server().reply("addPostSupport", FakeReply::xml("<rs><rt>abc</rt></rs>"));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    waitForToast("系统忙");
    // An empty list of codes covers all three attempts, since nothing clears it in between.
    EXPECT_TRUE(listCodes.empty());
    EXPECT_EQ(screen->passInfo->isSupport.text(), "0");
    EXPECT_EQ(screen->passInfo->supportCount.text(), "2");
    EXPECT_EQ(screen->supportArray.size(), 2u);
}

// The pull asks for the supporters before the user supports the post, and its answer comes after
// the support was accepted. Taking that answer would drop the user from a strip that already shows
// them.
TEST_F(TopicNoteReplyActionsTest, ASupportersListAskedBeforeAnAcceptedSupportDoesNotBringTheOldOnesBack) {
    auto screen = openPost(makePost("2002", "0", "2"), supporters(2), replies(1, 1), 2);
    device.server().reply("getPostSupportUser", FakeReply::stall());
    pullDown(*screen->tableView);
    // Opening the post made the first request for supporters, so the pull makes the second.
    ASSERT_TRUE(device.server().waitForCommands("getPostSupportUser", 2));
    device.server().reply("addPostSupport", FakeReply::xml(rt(0)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "supportBtn"));
    waitFor([&] { return !listCodes.empty(); });

    // The list from before the support comes last.
    device.server().answerStalled("getPostSupportUser", 1, FakeReply::xml(supporters(2)));
    settle();
    // The late answer names two supporters; the three shown are those two and the user, who stays
    // first.
    ASSERT_EQ(screen->supportArray.size(), 3u);
    EXPECT_EQ(screen->supportArray[0]->userId.text(), "1001");
    EXPECT_EQ(slotPicture(strip(*screen), 0), "http://heads.example/1001.jpg");
    EXPECT_EQ(screen->passInfo->isSupport.text(), "1");

    // A list asked after the support is shown.
    device.server().reply("getPostSupportUser", FakeReply::xml(supporters(4)));
    pullDown(*screen->tableView);
    // Four supporters show that only the outdated answer was ignored, and that later lists still
    // get through.
    waitFor([&] { return screen->supportArray.size() == 4; });
}

// Both lists asked by pulling are held and then answered in reverse order. The newer one brings 3
// supporters and is shown; the older one brings 5 and must not replace it.
TEST_F(TopicNoteReplyActionsTest, OfTwoPullsOnlyTheNewerSupportersListIsShownWhicheverComesLast) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 1), 1);
    device.server().reply("getPostSupportUser", FakeReply::stall());
    pullDown(*screen->tableView);
    ASSERT_TRUE(device.server().waitForCommands("getPostSupportUser", 2));
    // The replies' page of that pull has come: the next pull may ask.
    waitFor([&] { return !screen->pullDownUp->reloading(); });
    pullDown(*screen->tableView);
    // The third request in all: one from opening the post and one from each pull.
    ASSERT_TRUE(device.server().waitForCommands("getPostSupportUser", 3));

    // Stalled requests are picked by a position that starts at 0 with the opening request, so 2 is
    // the newer pull and 1 the older.
    device.server().answerStalled("getPostSupportUser", 2, FakeReply::xml(supporters(3)));
    waitFor([&] { return screen->supportArray.size() == 3; });
    device.server().answerStalled("getPostSupportUser", 1, FakeReply::xml(supporters(5)));
    // An ignored answer leaves no sign to wait for, so the device settles before the size is
    // checked again.
    settle();
    EXPECT_EQ(screen->supportArray.size(), 3u);
    // The strip shows three heads, not five.
    EXPECT_EQ(slotPicture(strip(*screen), 2), "http://heads.example/3002.jpg");
    // Slot 3 exists but shows nothing, which is an empty string and not "no slot".
    EXPECT_EQ(slotPicture(strip(*screen), 3), "");
}

// Code 2 is a refusal: its message is shown, the screen stays and the loading picture goes away.
// Code 0 then deletes the post, tells the list and closes the screen.
TEST_F(TopicNoteReplyActionsTest, DeletingTheOwnPostTellsTheListAndCloses) {
    auto screen = openPost(makePost(userId), supporters(1), replies(1, 1), 1);
    EXPECT_FALSE(postCell(*screen).deleBtn->hidden);

    device.server().reply("delPost", FakeReply::xml(rt(2)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "deleBtn"));
    EXPECT_EQ(device.frontAlertTitle(), "提示删除此贴后，其中的所有回复都会被删除。");
    ASSERT_TRUE(device.ui().answerAlert(0));
    waitForToast("已经删除");
    EXPECT_EQ(device.server().commands("delPost")[0].raw,
              "<request><opType>delPost</opType><postId>P7</postId><userId>1001</userId></request>");
    EXPECT_EQ(device.topScreen(), screen.get());
    EXPECT_FALSE(screen->showLoad->loadImage()->isVisible());

    device.server().reply("delPost", FakeReply::xml(rt(0)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "deleBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    waitForToast("删除成功");
    // Holds the single code 3, so the refused attempt before it told the list nothing.
    EXPECT_EQ(listCodes, (std::vector<std::int64_t>{3}));
    EXPECT_NE(device.topScreen(), screen.get());
}

// The author is 2002 and the user is 1001, so both the delete button and its label are hidden.
TEST_F(TopicNoteReplyActionsTest, AnotherUsersPostOffersNoDelete) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 1), 1);
    EXPECT_TRUE(postCell(*screen).deleBtn->hidden);
    EXPECT_TRUE(postCell(*screen).deleLab->hidden);
}

TEST_F(TopicNoteReplyActionsTest, DeletingTheOwnReplyRemovesItAndReloadsAShortList) {
    // The second argument of replyItem is the author, which makes C2 the user's own reply. It
    // stands in row 3, after the post, the supporters and C1.
    const std::string page = "<rs><comment>" + replyItem(1) + replyItem(2, userId) + "</comment></rs>";
    auto screen = openPost(makePost("2002"), supporters(1), page, 1);
    EXPECT_EQ(replyCell(*screen, 3).replyFunctionImg->displayText(), "TopicRubbish");

    device.server().reply("delPostComment", FakeReply::xml(rt(0)));
    // The short page is set before the deletion, because the screen asks for replies again once
    // the deletion is accepted.
    device.server().reply("getPostComment", FakeReply::xml(replies(1, 1)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 3}, "functionBtn"));
    EXPECT_EQ(device.frontAlertTitle(), "提示删除此回复后，其中的所有回复都会被删除。");
    ASSERT_TRUE(device.ui().answerAlert(0));
    waitFor([&] { return !listCodes.empty(); });
    EXPECT_EQ(
        device.server().commands("delPostComment")[0].raw,
        "<request><opType>delPostComment</opType><commentId>C2</commentId><userId>1001</userId></request>");
    EXPECT_TRUE(toastShown("删除成功"));
    EXPECT_EQ(listCodes, (std::vector<std::int64_t>{2}));
    // One entry stands before the replies in noteArray, so a size of 2 means that one reply is
    // left.
    ASSERT_EQ(screen->noteArray.size(), 2u);
    EXPECT_EQ(screen->noteArray[1]->commentId.text(), "C1");
    // The first request came from opening the post; the second is the reload after the deletion.
    waitFor([&] { return device.server().commands("getPostComment").size() == 2; });
}

// The rows change places while the deletion is unanswered. At the tap C2 was noteArray[2]; when
// the answer comes C1 stands there, so removing by position would take away the wrong reply.
TEST_F(TopicNoteReplyActionsTest, AReplyDeleteAnsweredAfterTheRowsMovedRemovesThatReplyOnly) {
    const std::string page = "<rs><comment>" + replyItem(1) + replyItem(2, userId) + "</comment></rs>";
    auto screen = openPost(makePost("2002"), supporters(1), page, 1);
    device.server().reply("delPostComment", FakeReply::stall());
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 3}, "functionBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    ASSERT_TRUE(device.server().waitForCommands("delPostComment"));

    // The reversed order lands before the delete's answer: the own reply is now first.
    device.server().reply("getPostComment", FakeReply::xml("<rs><comment>" + replyItem(2, userId) +
                                                           replyItem(1) + "</comment></rs>"));
    ASSERT_TRUE(device.ui().tap("moreBtn"));
    // Row 1 of the menu reverses the order of the replies.
    ASSERT_TRUE(device.ui().selectRow("menuTable", 1));
    // Both conditions are needed: C2 in front shows that the new page has landed, and a size of 3
    // shows that both replies are there.
    waitFor([&] { return screen->noteArray.size() == 3 && screen->noteArray[1]->commentId.text() == "C2"; });

    // The reload that follows a deletion is held back, so the rows checked below are the result of
    // the removal and not of a fresh page.
    device.server().reply("getPostComment", FakeReply::stall());
    device.server().reply("delPostComment", FakeReply::xml(rt(0)));
    device.server().releaseStalled();
    waitFor([&] { return !listCodes.empty(); });
    ASSERT_EQ(screen->noteArray.size(), 2u);
    EXPECT_EQ(screen->noteArray[1]->commentId.text(), "C1");
    EXPECT_EQ(listCodes, (std::vector<std::int64_t>{2}));
}

// A refused deletion shows its message, keeps the single reply and tells the list nothing; the
// loading picture must be gone as well, so the screen can be used again.
TEST_F(TopicNoteReplyActionsTest, AFailedReplyDeleteKeepsTheRow) {
    const std::string page = "<rs><comment>" + replyItem(1, userId) + "</comment></rs>";
    auto screen = openPost(makePost("2002"), supporters(1), page, 1);
    device.server().reply("delPostComment", FakeReply::xml(rt(1)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 2}, "functionBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    waitForToast("删除失败");
    EXPECT_EQ(screen->noteArray.size(), 2u);
    EXPECT_TRUE(listCodes.empty());
    EXPECT_FALSE(screen->showLoad->loadImage()->isVisible());
}

// On another user's reply the same button that deletes an own one opens a sheet with report and
// cancel. Choosing the report sends it straight away, without the further question that reporting
// a post asks.
TEST_F(TopicNoteReplyActionsTest, AnotherUsersReplyCanOnlyBeReported) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(4, 1), 1);
    device.server().reply("addCommentReport", FakeReply::xml(rt(0)));
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 2}, "functionBtn"));
    auto sheet = kit::UiDriver::frontDialog();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"举报", "取消"}));
    ASSERT_TRUE(device.ui().answerAlert(0));
    waitForToast("举报成功");
    EXPECT_EQ(
        device.server().commands("addCommentReport")[0].raw,
        "<request><opType>addCommentReport</opType><commentId>C4</commentId><userId>1001</userId></request>");
}

// One answer to a report and the message it must lead to.
struct ReportCase {
    FakeReply reply;
    const char* toast;
};

class TopicNoteReplyReportTest : public PostScreenTest, public ::testing::WithParamInterface<ReportCase> {};

// Row 0 of the menu reports the post, and the request is sent only after button 0 of the question.
TEST_P(TopicNoteReplyReportTest, ReportingThePostAfterConfirmingShowsTheOutcome) {
    openPost(makePost("2002"), supporters(1), replies(1, 1), 1);
    device.server().reply("addPostReport", GetParam().reply);
    ASSERT_TRUE(device.ui().tap("moreBtn"));
    ASSERT_TRUE(device.ui().selectRow("menuTable", 0));
    EXPECT_EQ(device.frontAlertTitle(), "确定举报此条帖子吗");
    ASSERT_TRUE(device.ui().answerAlert(0));
    waitForToast(GetParam().toast);
    EXPECT_EQ(device.server().commands("addPostReport")[0].raw,
              "<request><opType>addPostReport</opType><postId>P7</postId><userId>1001</userId></request>");
}

// A reply without a usable code is told as the first refusal.
INSTANTIATE_TEST_SUITE_P(Outcomes, TopicNoteReplyReportTest,
                         ::testing::ValuesIn(UnusableCodeReply::appendedTo(
                             std::vector<ReportCase>{
                                 ReportCase{FakeReply::xml("<rs><rt>0</rt></rs>"), "举报成功"},
                                 ReportCase{FakeReply::xml("<rs><rt>1</rt></rs>"), "举报失败"},
                                 ReportCase{FakeReply::xml("<rs><rt>2</rt></rs>"), "已经举报过"},
                                 ReportCase{FakeReply::xml("<rs><rt>5</rt></rs>"), "系统忙"},
                                 ReportCase{FakeReply::close(), "网络不给力"}},
                             [](const UnusableCodeReply& unusable) {
                                 // This is the message of code 1. The support toggle treats such a
                                 // reply differently and shows the busy message.
                                 return ReportCase{unusable.reply, "举报失败"};
                             })));

// A reply naming no result code confirms nothing: each road shows its first refusal and changes
// nothing.
enum class Road { deletePost, deleteReply, reportReply, share };

// One action with the command it sends. The opType both selects the command that gets the empty
// reply and is the one counted afterwards.
struct NoResultCase {
    Road road;
    const char* opType;
    const char* toast;
};

class TopicNoteReplyNoResultTest : public PostScreenTest,
                                   public ::testing::WithParamInterface<NoResultCase> {};

// Runs each action up to its request and answers it with a reply that has no rt element. Taking
// the missing code for 0 would show a success and change the screen, which the checks after the
// toast rule out.
TEST_P(TopicNoteReplyNoResultTest, AReplyWithoutResultCodeIsAFailure) {
    const NoResultCase& c = GetParam();
    // The author decides what the reply's button does: the user's own reply can be deleted, one by
    // 2002 only reported. The post's author is chosen in the same way on the next line, since the
    // delete button shows only on an own post.
    const std::string page =
        "<rs><comment>" + replyItem(1, c.road == Road::deleteReply ? userId : "2002") + "</comment></rs>";
    auto screen = openPost(makePost(c.road == Road::deletePost ? userId : "2002"), supporters(1), page, 1);
    device.server().reply(c.opType, FakeReply::xml("<rs></rs>"));
    switch (c.road) {
        case Road::deletePost:
            ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 0}, "deleBtn"));
            ASSERT_TRUE(device.ui().answerAlert(0));
            break;
        // Both actions use the same two taps. Button 0 confirms the deletion in one case and picks
        // the report from the sheet in the other.
        case Road::deleteReply:
        case Road::reportReply:
            ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 2}, "functionBtn"));
            ASSERT_TRUE(device.ui().answerAlert(0));
            break;
        case Road::share:
            ASSERT_TRUE(device.ui().tap("moreBtn"));
            ASSERT_TRUE(device.ui().selectRow("menuTable", 2));
            break;
    }
    waitForToast(c.toast);
    EXPECT_EQ(device.server().commands(c.opType).size(), 1u);
    EXPECT_EQ(device.topScreen(), screen.get());
    // The entry before the replies and the reply itself are both still there.
    EXPECT_EQ(screen->noteArray.size(), 2u);
    EXPECT_TRUE(listCodes.empty());
    // Covers sharing above all, where a success would have opened the sheet.
    EXPECT_FALSE(kit::UiDriver::frontDialog());
}

INSTANTIATE_TEST_SUITE_P(Roads, TopicNoteReplyNoResultTest,
                         ::testing::Values(NoResultCase{Road::deletePost, "delPost", "删除失败"},
                                           NoResultCase{Road::deleteReply, "delPostComment", "删除失败"},
                                           NoResultCase{Road::reportReply, "addCommentReport", "举报失败"},
                                           NoResultCase{Road::share, "getPostShare", "系统忙"}));

// Sharing takes two answers: getPostShare gives the texts and a picture address, and the picture
// is then fetched from that address. The test server plays both parts, so the address is built
// from its own base.
TEST_F(TopicNoteReplyActionsTest, SharingSendsTheServersPageWithItsPicture) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 1), 1);
    // A real encoded picture is served, so the fetched bytes can be decoded as one.
    const auto jpeg = kit::JpegCodec::encode(*kit::Image::solid({20, 10}, kit::Color::white()), 0.9);
    device.server().page("/pics/p7.jpg", std::string(jpeg.begin(), jpeg.end()));
    device.server().reply("getPostShare",
                          FakeReply::xml("<rs><rt>0</rt><title>River run</title><desc>10 km</desc><pic>" +
                                         device.server().baseUrl() +
                                         "/pics/p7.jpg</pic><url>http://vantu.example/post/7</url></rs>"));
    ASSERT_TRUE(device.ui().tap("moreBtn"));
    ASSERT_TRUE(device.ui().selectRow("menuTable", 2));
    waitFor([&] { return kit::UiDriver::frontDialog() != nullptr; });
    EXPECT_EQ(device.server().commands("getPostShare")[0].raw,
              "<request><opType>getPostShare</opType><postId>P7</postId></request>");
    EXPECT_EQ(kit::UiDriver::frontDialog()->title, "请选择分享方式");

    // Button 1 of the sheet shares to a WeChat chat, which the scene check below confirms.
    ASSERT_TRUE(device.ui().answerAlert(1));
    const auto& sent = kit::WeChatClient::shared().messageRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].scene, kit::WeChatMessageRequest::sceneSession);
    EXPECT_EQ(sent[0].message.title, "River run");
    EXPECT_EQ(sent[0].message.description, "10 km");
    EXPECT_EQ(sent[0].message.webpageUrl, "http://vantu.example/post/7");
    // Not empty once the picture has been fetched, so the sheet did not open with the texts alone.
    EXPECT_FALSE(screen->sharing->shareData.empty());
}

// Code 2 has a message of its own, while a reply without a code shows the busy message in the
// table above.
TEST_F(TopicNoteReplyActionsTest, AShareTheServerRefusesShowsItsMessageAndNoSheet) {
    openPost(makePost("2002"), supporters(1), replies(1, 1), 1);
    device.server().reply("getPostShare", FakeReply::xml("<rs><rt>2</rt></rs>"));
    ASSERT_TRUE(device.ui().tap("moreBtn"));
    ASSERT_TRUE(device.ui().selectRow("menuTable", 2));
    waitForToast("为获取到帖子信息");
    EXPECT_FALSE(kit::UiDriver::frontDialog());
}

// The user goes on to a floor while the share is unanswered. The late answer must not put a sheet
// over a screen that did not ask for it.
TEST_F(TopicNoteReplyActionsTest, AShareAnsweredAfterTheUserOpenedAFloorShowsNoSheet) {
    openPost(makePost("2002"), supporters(1), replies(1, 1), 1);
    const auto jpeg = kit::JpegCodec::encode(*kit::Image::solid({20, 10}, kit::Color::white()), 0.9);
    device.server().page("/pics/p7.jpg", std::string(jpeg.begin(), jpeg.end()));
    device.server().reply("getPostShare", FakeReply::stall());
    ASSERT_TRUE(device.ui().tap("moreBtn"));
    ASSERT_TRUE(device.ui().selectRow("menuTable", 2));
    ASSERT_TRUE(device.server().waitForCommands("getPostShare"));
    // The floor asks for its own replies when it opens, so an empty page is ready for it.
    device.server().reply("getReplyComment", FakeReply::xml("<rs><comment></comment></rs>"));
    ASSERT_TRUE(device.ui().selectRow("tableView", 2));
    ASSERT_EQ(device.topScreenName(), "TopicFloorViewController");

    device.server().reply("getPostShare",
                          FakeReply::xml("<rs><rt>0</rt><title>River run</title><pic>" +
                                         device.server().baseUrl() + "/pics/p7.jpg</pic></rs>"));
    device.server().releaseStalled();
    // With no sheet to wait for, the log line is the sign that the picture's answer came and was
    // dropped. Checking for the sheet earlier would prove nothing.
    waitFor([&] { return logged("the answer to the share picture opens nothing"); });
    EXPECT_FALSE(kit::UiDriver::frontDialog());
}

TEST_F(TopicNoteReplyActionsTest, OnANarrowScreenTheEighthSlotOpensTheSupportersList) {
    // The size is set before the post is opened, so the strip is laid out for the narrow width
    // from the start.
    kit::Settings::shared().set("screen.width", 320.0);
    kit::Settings::shared().set("screen.height", 568.0);
    auto screen = openPost(makePost("2002"), supporters(8), replies(1, 1), 8);
    kit::CollectionView& slots = strip(*screen);
    ASSERT_EQ(slots.numberOfItems(), 8);
    // Eight supporters do not all get a head: slots 0 to 6 show 3000 to 3006, and slot 7 shows the
    // picture that leads to the full list.
    EXPECT_EQ(slotPicture(slots, 6), "http://heads.example/3006.jpg");
    EXPECT_EQ(slotPicture(slots, 7), "supportMore");

    // Opening the post may already have asked for persons, so the number is noted first and
    // compared after the tap. An equal number shows that the last slot opened no person page
    // besides the list.
    const std::size_t personRequests = device.server().commands("getAllInformationById").size();
    ASSERT_TRUE(slots.tapItem(7));
    auto* list = dynamic_cast<TopicSupportViewController*>(device.topScreen());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->passPostId.text(), "P7");
    settle();
    EXPECT_EQ(device.server().commands("getAllInformationById").size(), personRequests);
}

// Seven heads fill slots 0 to 6. The eighth slot is still there but shows nothing, and a tap on it
// is taken without leaving the screen.
TEST_F(TopicNoteReplyActionsTest, SevenSupportersOnANarrowScreenLeaveTheLastSlotEmpty) {
    kit::Settings::shared().set("screen.width", 320.0);
    auto screen = openPost(makePost("2002"), supporters(7), replies(1, 1), 7);
    EXPECT_EQ(slotPicture(strip(*screen), 7), "");
    ASSERT_TRUE(strip(*screen).tapItem(7));
    EXPECT_EQ(device.topScreen(), screen.get());
}

TEST_F(TopicNoteReplyActionsTest, ASupportersHeadOpensThePersonPageButTheOwnHeadDoesNot) {
    auto screen = openPost(makePost("2002", "1", "2"),
                           "<rs>" + std::string("<item><rt>0</rt><userId>1001</userId></item>") +
                               "<item><rt>0</rt><userId>3001</userId></item></rs>",
                           replies(1, 1), 2);
    // Noted before the tap on the own head, so that one more request would show that a person page
    // was being opened.
    const std::size_t personRequests = device.server().commands("getAllInformationById").size();
    ASSERT_TRUE(strip(*screen).tapItem(0));
    settle();
    EXPECT_EQ(device.server().commands("getAllInformationById").size(), personRequests);

    device.server().reply("getAllInformationById",
                          FakeReply::xml("<rs><rt>0</rt><userId>3001</userId></rs>"));
    // Slot 1 is supporter 3001. The reply is set just before, because the person page opens with
    // the answer.
    ASSERT_TRUE(strip(*screen).tapItem(1));
    waitFor([&] { return device.topScreenName() == "PersonInfoViewController"; });
    // The person road asks for the user's own record and the person's side by side.
    EXPECT_THAT(device.server().fieldValues("getAllInformationById", "friendId"),
                ::testing::Contains("3001"));
}

// The middle picture has width 0 and gets no view, so two views stand for three pictures. The
// views keep their place in the full list, so the names go from replyPicture0 to replyPicture2.
TEST_F(TopicNoteReplyActionsTest, APictureTapOpensTheBrowserAtThatPictureSkippingUnsizedOnes) {
    const std::string pictures =
        "<pics>http://p.example/a.jpg,http://p.example/b.jpg,http://p.example/c.jpg</pics>"
        "<widths>300,0,300</widths><heights>200,100,150</heights>";
    auto screen = openPost(makePost("2002"), supporters(1),
                           "<rs><comment>" + replyItem(1, "2002", pictures) + "</comment></rs>", 1);
    TopicReplyTableViewCell& cell = replyCell(*screen, 2);
    ASSERT_FALSE(cell.replyImageView->hidden);
    EXPECT_EQ(cell.replyImageView->subviews().size(), 2u);
    EXPECT_FALSE(cell.replyImageView->findByIdentifier("replyPicture1"));

    ASSERT_TRUE(device.ui().tap("replyPicture2"));
    auto browser = std::dynamic_pointer_cast<kit::PhotoBrowser>(screen->presentedViewController());
    ASSERT_TRUE(browser);
    // The browser gets all three pictures, including the one without a view. The tapped one is
    // therefore at index 2, and its photoId is 3, one more than the index.
    EXPECT_EQ(browser->photos().size(), 3u);
    EXPECT_EQ(browser->currentPhotoIndex(), 2u);
    EXPECT_EQ(browser->currentPhoto()->url, "http://p.example/c.jpg");
    EXPECT_EQ(browser->currentPhoto()->photoId, 3);
    EXPECT_TRUE(browser->displayActionButton);
}

// The floor is opened from row 3, reply C2, and a late page then moves C2 from noteArray[2] to
// noteArray[1]. The answer written on the floor must raise the count of C2; a count kept by
// position would go to C1.
TEST_F(TopicNoteReplyActionsTest, AReplyRowOpensItsFloorAndAnAnswerThereCountsForThatReply) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 2), 1);
    // The page is held so that it arrives only when the floor is already open.
    device.server().reply("getPostComment", FakeReply::stall());
    pullDown(*screen->tableView);
    ASSERT_TRUE(device.server().waitForCommands("getPostComment", 2));
    device.server().reply("getReplyComment", FakeReply::xml("<rs></rs>"));
    device.server().reply("addPostCommentReply", FakeReply::xml(rt(0)));
    ASSERT_TRUE(device.ui().selectRow("tableView", 3));
    auto floor = dynamic_cast<TopicFloorViewController*>(device.topScreen());
    ASSERT_TRUE(floor);
    // The floor works on the entry of the tapped row, row 3 less one.
    EXPECT_TRUE(floor->passInfo == screen->noteArray[2]);

    // Under the floor, the late page moves reply C2 to the first place.
    device.server().reply("getPostComment",
                          FakeReply::xml("<rs><comment>" + replyItem(2) + replyItem(1) + "</comment></rs>"));
    device.server().releaseStalled();
    waitFor([&] { return screen->noteArray[1]->commentId.text() == "C2"; });

    ASSERT_TRUE(device.ui().type("inputText", "well run"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    waitForToast("回复成功");
    EXPECT_EQ(screen->noteArray[1]->commentCount.text(), "1");
    EXPECT_EQ(screen->noteArray[2]->commentCount.text(), "0");
    // An answer on a floor counts for its reply alone: the post's own count stays at 0 and the
    // list is told nothing.
    EXPECT_EQ(screen->passInfo->commentCount.text(), "0");
    EXPECT_TRUE(listCodes.empty());
}

// The same late timing is played twice on reply C1. An answer accepted after the floor was left
// raises its count from 0 to 1, and a deletion accepted after leaving brings it back to 0.
TEST_F(TopicNoteReplyActionsTest, AnAnswerOrADeletionTakenAfterTheFloorWasLeftStillCountsForItsReply) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 2), 1);
    device.server().reply("getReplyComment",
                          FakeReply::xml("<rs><comment>" + replyItem(9, userId) + "</comment></rs>"));
    device.server().reply("addPostCommentReply", FakeReply::stall());
    ASSERT_TRUE(device.ui().selectRow("tableView", 2));
    ASSERT_TRUE(device.ui().type("inputText", "well run"));
    ASSERT_TRUE(device.ui().tap("senderButton"));
    ASSERT_TRUE(device.server().waitForCommands("addPostCommentReply"));
    ASSERT_TRUE(device.ui().tap("backBtn"));
    // Lets the floor finish closing, so that the held request is answered with the post in front.
    device.advance(1);
    ASSERT_EQ(device.topScreen(), screen.get());
    device.server().reply("addPostCommentReply", FakeReply::xml(rt(0)));
    device.server().releaseStalled();
    waitFor([&] { return screen->noteArray[1]->commentCount.text() == "1"; });

    device.server().reply("delPostComment", FakeReply::stall());
    ASSERT_TRUE(device.ui().selectRow("tableView", 2));
    waitFor([&] {
        // The front screen is read again on each try, and the null check lets the wait go on while
        // the floor is not there yet.
        auto* floor = dynamic_cast<TopicFloorViewController*>(device.topScreen());
        // Two rows are the one that heads the floor and the user's own reply C9, so row 1 can be
        // tapped only once the page has arrived.
        return floor && floor->tableView->numberOfRowsInSection(0) == 2;
    });
    ASSERT_TRUE(device.ui().tapInRow("tableView", {0, 1}, "functionBtn"));
    ASSERT_TRUE(device.ui().answerAlert(0));
    ASSERT_TRUE(device.server().waitForCommands("delPostComment"));
    ASSERT_TRUE(device.ui().tap("backBtn"));
    device.advance(1);
    ASSERT_EQ(device.topScreen(), screen.get());
    device.server().reply("delPostComment", FakeReply::xml(rt(0)));
    device.server().releaseStalled();
    waitFor([&] { return screen->noteArray[1]->commentCount.text() == "0"; });
}

// The notification is posted directly, so no share has to be made; the opened screen must react to
// it by its name.
TEST_F(TopicNoteReplyActionsTest, AQQShareSuccessGivesTheReplyBarTheKeyboard) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 1), 1);
    kit::NotificationCenter::defaultCenter().postNotificationName("notificationQQShareSuccess");
    EXPECT_TRUE(screen->inputView->inputText->isFirstResponder());
    EXPECT_TRUE(kit::Keyboard::shared().isShown());
}

}  // namespace
