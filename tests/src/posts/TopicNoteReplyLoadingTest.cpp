/*
 * Drives a post screen against a fake server and checks its reply list: which requests go out,
 * which rows and pictures they give, and what stays when a page fails. Tests open the screen
 * through openPost with canned supporters and replies, set the next server answer before the
 * gesture that needs a new one, then wait on recorded commands or the screen's arrays. The counts
 * share one layout: noteArray holds the post at index 0 and the replies after it, and the table
 * has one row more because row 1 is the supporter strip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "kit/ui/AlertView.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/UiDriver.h"
#include "posts/EditTableViewCell.h"
#include "posts/NoteSupportTableViewCell.h"
#include "posts/TopicReplyTableViewCell.h"
#include "tests/src/posts/PostScreenFixture.h"

namespace {

using TopicNoteReplyLoadingTest = PostScreenTest;

TEST_F(TopicNoteReplyLoadingTest, OpeningAsksForTheSupportersAndTheFirstPageInServerOrder) {
    auto screen = openPost(makePost("2002"), supporters(2), replies(1, 3), 2);

    const auto supportersSent = device.server().commands("getPostSupportUser");
    // Compared as raw text, so a changed element order fails as surely as a changed value.
    EXPECT_EQ(supportersSent[0].raw,
              "<request><opType>getPostSupportUser</opType><postId>P7</postId><size>0</size></request>");
    EXPECT_EQ(
        device.server().commands("getPostComment")[0].raw,
        "<request><opType>getPostComment</opType><size>12</size><postId>P7</postId><commentId>0</commentId>"
        "<sort>0</sort></request>");
    // Three replies give five rows: the post in row 0, the supporter strip in row 1, and replies 1
    // to 3 in rows 2 to 4.
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 5);
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({0, 1}).size.height, 40);
    auto reply =
        std::dynamic_pointer_cast<TopicReplyTableViewCell>(screen->tableView->cellForRowAtIndexPath({0, 4}));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->replyContent->text(), "Reply 3");
    EXPECT_EQ(reply->replyDate->text(), "3楼   05-02");
    EXPECT_EQ(reply->replyFunctionImg->displayText(), "TopicNoteMore");
    EXPECT_TRUE(screen->noteArray[0] == screen->passInfo);
}

TEST_F(TopicNoteReplyLoadingTest, RowHeightsFetchNoPictureAndOnlyRowsNearTheViewFetchTheirs) {
    const int count = 40;
    const auto picturePath = [](int number) { return "/pics/" + std::to_string(number) + ".jpg"; };
    std::string items;
    for (int number = 1; number <= count; ++number) {
        items += replyItem(number, "2002",
                           "<pics>" + device.server().baseUrl() + picturePath(number) +
                               "</pics><widths>100</widths><heights>50</heights>");
    }
    auto screen = openPost(makePost("2002"), "<rs></rs>", "<rs><comment>" + items + "</comment></rs>");
    kit::TableView& table = *screen->tableView;
    ASSERT_EQ(table.numberOfRowsInSection(0), count + 2);
    // The server's record of gets keeps growing, so this is everything fetched since the screen
    // opened. The set folds repeated fetches of one picture together: the test checks which
    // pictures were asked for, not how often.
    const auto fetched = [&] {
        std::set<std::string> targets;
        for (const auto& get : device.server().gets()) {
            if (get.target.starts_with("/pics/")) {
                targets.insert(get.target);
            }
        }
        return targets;
    };
    // Row r holds reply r - 1.
    const auto near = [&] {
        // Worked out from the table's current scroll offset, so it must be called again after
        // scrolling. Rows 0 and 1 are skipped because they hold the post and the strip.
        std::set<std::string> targets;
        for (int row = 2; row < count + 2; ++row) {
            if (table.isNearViewport(table.rectForRowAtIndexPath({0, row}))) {
                targets.insert(picturePath(row - 1));
            }
        }
        return targets;
    };
    const auto firstNear = near();
    ASSERT_FALSE(firstNear.empty());
    // If all 40 rows were near the view, fetching everything would look right and the test would
    // prove nothing.
    ASSERT_LT(firstNear.size(), static_cast<std::size_t>(count)) << "every row is near the view";
    waitFor([&] { return fetched() == firstNear; });
    // waitFor returns as soon as the sets match; settling afterwards gives a wrong extra fetch
    // time to show up before the second comparison.
    settle();
    EXPECT_EQ(fetched(), firstNear);

    auto first = std::dynamic_pointer_cast<TopicReplyTableViewCell>(table.cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(first);
    // Holding the image view here keeps it alive after its row gives back the cell, so its state
    // can still be read once the table has scrolled.
    auto picture = std::dynamic_pointer_cast<kit::ImageView>(first->replyImageView->subviews().at(0));
    ASSERT_TRUE(picture);

    // Scrolled to the end, the last rows fetch theirs and the first rows give back their cells,
    // their pictures put away.
    table.setContentOffset({0, table.contentSize.height - table.bounds().size.height});
    const auto lastNear = near();
    EXPECT_TRUE(lastNear.contains(picturePath(count)));
    // Tests for inclusion rather than equality, since the pictures of the first rows are still in
    // the record. std::ranges::includes needs both ranges sorted alike, which two sets of strings
    // are.
    waitFor([&] { return std::ranges::includes(fetched(), lastNear); });
    EXPECT_FALSE(table.cellForRowAtIndexPath({0, 2}));
    EXPECT_TRUE(picture->isLoadPending());
    EXPECT_EQ(picture->displayText(), "BigLoad");

    // A row measured without its pictures is as tall as a cell made with them.
    auto last = table.cellForRowAtIndexPath({0, count + 1});
    ASSERT_TRUE(last);
    EXPECT_EQ(table.rectForRowAtIndexPath({0, count + 1}).height(), last->frame().height());
    // Equal heights alone would also pass if both were zero.
    EXPECT_GT(last->frame().height(), 100);
}

TEST_F(TopicNoteReplyLoadingTest, APostWithoutSupportersHidesTheStripAndAsksForPageZeroAgainOnLoadMore) {
    auto screen = openPost(makePost("2002"), "<rs></rs>", "<rs></rs>");

    // The strip keeps its row even without supporters; it is hidden at height 0, so reply rows
    // start at 2 either way.
    ASSERT_EQ(screen->tableView->numberOfRowsInSection(0), 2);
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({0, 1}).size.height, 0);
    EXPECT_TRUE(screen->tableView->cellForRowAtIndexPath({0, 1})->hidden);

    pullUp(*screen->tableView);
    waitFor([&] { return device.server().commands("getPostComment").size() == 2; });
    settle();
    // With no reply shown there is no last id to continue from, so loading more repeats the first
    // page's commentId of 0 and pageSize stays at 1.
    EXPECT_EQ(device.server().commands("getPostComment")[1].field("commentId"), "0");
    EXPECT_EQ(screen->pageSize, 1);
    EXPECT_FALSE(toastShown("已经是最后一页了"));
}

TEST_F(TopicNoteReplyLoadingTest, TwelveRepliesMakeTwoPagesBeforeTheLastPageMessage) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 12), 1);
    device.server().reply("getPostComment", FakeReply::xml("<rs></rs>"));

    pullUp(*screen->tableView);
    waitFor([&] { return device.server().commands("getPostComment").size() == 2; });
    // The next page is asked for by the id of the last reply shown, here C12 after replies 1 to
    // 12.
    EXPECT_EQ(device.server().commands("getPostComment")[1].field("commentId"), "C12");
    settle();
    EXPECT_FALSE(toastShown("已经是最后一页了"));
    // Twelve replies fill a page of size 12, so the end isn't known yet. The empty second page
    // still moves pageSize to 2 silently; only the next pull brings the message.
    EXPECT_EQ(screen->pageSize, 2);

    pullUp(*screen->tableView);
    waitForToast("已经是最后一页了");
    EXPECT_EQ(screen->pageSize, 2);
    EXPECT_EQ(screen->noteArray.size(), 13u);
}

TEST_F(TopicNoteReplyLoadingTest, AFailedPageKeepsTheRowsShown) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 2), 1);

    // A refusal code can come inside a comment item or directly under the root, and both must lead
    // to the same message without the refusal being taken for a reply.
    for (const char* refusal :
         {"<rs><comment><item><rt>1</rt></item></comment></rs>", "<rs><rt>1</rt></rs>"}) {
        device.server().reply("getPostComment", FakeReply::xml(refusal));
        // Counted before the pull, so the wait below is for this round's request and not an
        // earlier one.
        const std::size_t asked = device.server().commands("getPostComment").size();
        pullDown(*screen->tableView);
        ASSERT_TRUE(device.server().waitForCommands("getPostComment", asked + 1));
        waitForToast("系统忙");
        settle();
        EXPECT_EQ(screen->noteArray.size(), 3u) << refusal;
    }

    // Pulling down reloads supporters as well as replies, so both answers are cut to check that
    // each list survives.
    device.server().reply("getPostComment", FakeReply::close());
    device.server().reply("getPostSupportUser", FakeReply::close());
    pullDown(*screen->tableView);
    waitForToast("网络不给力");
    settle();
    EXPECT_EQ(screen->noteArray.size(), 3u);
    EXPECT_EQ(screen->supportArray.size(), 1u);
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 4);
}

// An empty first page of the author's replies empties the rows; a page that never came does not.
TEST_F(TopicNoteReplyLoadingTest, WithTheAuthorFilterAFailedPageKeepsTheAuthorsReplies) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 3), 1);
    device.server().reply("getPostAuhtorComment", FakeReply::xml(replies(1, 2, "2002")));
    ASSERT_TRUE(device.ui().tap("hostBtn"));
    // The filter takes noteArray from 4 entries to 3, the post and the author's two replies, so
    // this can't pass before the filtered page has arrived.
    waitFor([&] { return screen->noteArray.size() == 3; });

    struct Failure {
        const char* what;
        FakeReply reply;
        // Seconds to move the clock once the request is out; only the stalled answer needs any, to
        // reach the request's time limit.
        double wait;
        const char* toast;
    };
    for (const auto& [what, reply, wait, toast] :
         {Failure{"a cut reply", FakeReply::close(), 0, "网络不给力"},
          Failure{"a lost connection", FakeReply::drop(), 0, "网络不给力"},
          Failure{"a time-out", FakeReply::stall(), UseUrlConnect::defaultRequestTime, "网络不给力"},
          Failure{"a refusal", FakeReply::xml("<rs><rt>1</rt></rs>"), 0, "系统忙"}}) {
        device.server().reply("getPostAuhtorComment", reply);
        const std::size_t asked = device.server().commands("getPostAuhtorComment").size();
        pullDown(*screen->tableView);
        ASSERT_TRUE(device.server().waitForCommands("getPostAuhtorComment", asked + 1)) << what;
        // Comes after the server has seen the request, so the time-out runs against a request that
        // is really waiting.
        device.advance(wait);
        waitForToast(toast);
        settle();
        EXPECT_EQ(screen->noteArray.size(), 3u) << what;
        EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 4) << what;
        EXPECT_FALSE(screen->showLoad->loadImage()->isVisible()) << what;
        // Lets the toast fade out before the next round. Three of the cases show the same text,
        // and a leftover toast would satisfy the next wait.
        device.advance(ZQShowMessage::toastFadeSeconds + 1);
    }
}

TEST_F(TopicNoteReplyLoadingTest, TheOrderChoiceFlipsItsTitleAndTheSortSent) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 2), 1);
    // A failed ASSERT_TRUE returns from this lambda only, not from the test, and it needs the
    // lambda to return void.
    auto chooseOrder = [&] {
        ASSERT_TRUE(device.ui().tap("moreBtn"));
        ASSERT_TRUE(device.ui().selectRow("menuTable", 1));
    };

    chooseOrder();
    EXPECT_EQ(screen->menuArray, (std::vector<std::string>{"举报", "正序", "分享"}));
    waitFor([&] { return device.server().commands("getPostComment").size() == 2; });
    EXPECT_EQ(device.server().commands("getPostComment")[1].field("sort"), "1");

    // Lets the menu's animation time pass before the menu is opened a second time.
    device.advance(DropMenuListView::animationSeconds);
    chooseOrder();
    EXPECT_EQ(screen->menuArray, (std::vector<std::string>{"举报", "倒序", "分享"}));
    waitFor([&] { return device.server().commands("getPostComment").size() == 3; });
    EXPECT_EQ(device.server().commands("getPostComment")[2].field("sort"), "0");
}

TEST_F(TopicNoteReplyLoadingTest,
       TheAuthorFilterAsksForTheAuthorsRepliesInServerOrderWhateverTheChosenOrder) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 2), 1);
    // Choosing the other order first makes sort 1 the current choice, so the sort 0 expected in
    // the author's request below can't be a mere default.
    ASSERT_TRUE(device.ui().tap("moreBtn"));
    ASSERT_TRUE(device.ui().selectRow("menuTable", 1));
    waitFor([&] { return device.server().commands("getPostComment").size() == 2; });
    settle();
    device.server().reply("getPostAuhtorComment", FakeReply::xml(replies(1, 1, "2002")));

    ASSERT_TRUE(device.ui().tap("hostBtn"));
    // The button names what the next tap will show: everyone's replies while the filter is on, the
    // author's while it is off.
    EXPECT_EQ(device.ui().text("hostBtn"), "全部");
    waitFor([&] { return screen->noteArray.size() == 2; });
    const auto sent = device.server().commands("getPostAuhtorComment");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].raw,
              "<request><opType>getPostAuhtorComment</opType><size>12</size><postId>P7</postId>"
              "<commentId>0</commentId><sort>0</sort></request>");
    EXPECT_EQ(device.server().commands("getPostSupportUser").size(), 2u);

    ASSERT_TRUE(device.ui().tap("hostBtn"));
    EXPECT_EQ(device.ui().text("hostBtn"), "楼主");
    waitFor([&] { return device.server().commands("getPostComment").size() == 3; });
}

TEST_F(TopicNoteReplyLoadingTest, TheOrderChangedWhileAPageIsOutAsksTheFirstPageOnceItHasCome) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 12), 1);
    device.server().reply("getPostComment", FakeReply::stall());
    pullUp(*screen->tableView);
    ASSERT_TRUE(device.server().waitForCommands("getPostComment", 2));

    ASSERT_TRUE(device.ui().tap("moreBtn"));
    ASSERT_TRUE(device.ui().selectRow("menuTable", 1));
    // The new order must wait for the page already out, so the count has to stay at 2 even after
    // the screen has had time to act.
    settle();
    EXPECT_EQ(device.server().commands("getPostComment").size(), 2u) << "asked over the page out";

    // Set before the stalled page is answered, because that page's arrival is what sends the third
    // request.
    device.server().reply("getPostComment", FakeReply::xml(replies(40, 3)));
    device.server().answerStalled("getPostComment", 1, FakeReply::xml(replies(13, 12)));
    ASSERT_TRUE(device.server().waitForCommands("getPostComment", 3));
    EXPECT_EQ(device.server().commands("getPostComment").back().field("sort"), "1");
    // The post plus replies 40 to 42. Had the late page been kept and added to, there would be far
    // more entries, and index 1 would not be C40.
    waitFor([&] { return screen->noteArray.size() == 4; });
    ASSERT_EQ(screen->noteArray.size(), 4u);
    EXPECT_EQ(screen->noteArray[1]->commentId.text(), "C40");
    EXPECT_EQ(screen->pageSize, 1);
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 5);
}

TEST_F(TopicNoteReplyLoadingTest, TheAuthorFilterShowsOnlyTheAuthorsRepliesEvenNoneAndEvenAfterALateAllPage) {
    auto screen = openPost(makePost("2002"), supporters(1), replies(1, 3), 1);
    device.server().reply("getPostComment", FakeReply::stall());
    pullDown(*screen->tableView);
    ASSERT_TRUE(device.server().waitForCommands("getPostComment", 2));

    device.server().reply("getPostAuhtorComment", FakeReply::xml("<rs><comment></comment></rs>"));
    ASSERT_TRUE(device.ui().tap("hostBtn"));
    // An empty filtered page is a valid answer: the three replies go and only the post remains,
    // leaving two rows with the strip.
    waitFor([&] { return screen->noteArray.size() == 1; });
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 2);

    device.server().reply("getPostComment", FakeReply::xml(replies(1, 5)));
    device.server().releaseStalled();
    // The late page should change nothing, so there is no condition to wait for; settling gives it
    // time to do harm. Were its five replies shown, noteArray would hold 6.
    settle();
    EXPECT_EQ(screen->noteArray.size(), 1u);
    EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 2);
}

}  // namespace
