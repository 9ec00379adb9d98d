/*
 * Runs the post list against a scripted fake server and checks how it moves through pages: the
 * first load, further pages, pull-downs, and refused or lost answers. Each test sets the server's
 * answer, performs the pull, waits for rows or a toast, and then compares the table, the page
 * counter and the postId that was asked. That postId is the cursor: "0" asks from the start,
 * otherwise it is the id of the last post held. The counter goes up only when a full further page
 * arrived, so failures and empty pages must leave it where it was.
 */
#include <gtest/gtest.h>

#include "tests/src/posts/PostListFixture.h"

namespace {

// Gives the cursors in the order of the commands, so at(0) belongs to the first load and at(1) to
// the first pull after it.
std::vector<std::string> keysAsked(const FakeServer& server) {
    std::vector<std::string> keys;
    for (const auto& command : server.commands("getPostBySocId")) {
        keys.push_back(command.field("postId"));
    }
    return keys;
}

TEST_F(PostListTest, LoadsTheFirstPageAsAPullDownAndShowsItsPosts) {
    auto screen = openList(page(1, 3));
    ASSERT_TRUE(screen);
    // The whole request is compared as text, so the field order counts as well. The size of 12 is
    // why the tests below treat 12 posts as a full page.
    EXPECT_EQ(server().commands("getPostBySocId").at(0).raw,
              "<request><opType>getPostBySocId</opType><postId>0</postId><socId>88</socId><sort>0</sort>"
              "<size>12</size><userId>1001</userId></request>");
    waitFor([&] { return screen->totalTable->totalRows() == 3; });
    EXPECT_EQ(row(*screen, 2).noteName->text(), "跑者3");
    EXPECT_EQ(screen->pageSize, 1);
    EXPECT_FALSE(device.ui().isShown("noContentImage"));
    EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    // The load-more footer waits under the rows.
    ASSERT_TRUE(screen->pullDownUp->footerRefreshView());
    EXPECT_GE(screen->pullDownUp->footerRefreshView()->frame().minY(),
              screen->totalTable->contentSize.height);
}

TEST_F(PostListTest, ACircleWithoutPostsShowsTheNoContentPictureWithoutToast) {
    auto screen = openList("<rs></rs>");
    ASSERT_TRUE(screen);
    // An empty reply counts as a successful answer: the picture is shown, but neither an error nor
    // the last-page toast.
    EXPECT_TRUE(device.ui().isShown("noContentImage"));
    EXPECT_EQ(screen->totalTable->totalRows(), 0);
    EXPECT_EQ(screen->pageSize, 1);
    EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
}

// A nextPage of 0 stands for a reply without posts; pageSize is the counter expected after the
// pull, not a number of posts.
struct LoadMoreCase {
    const char* name;
    int firstPage;
    int nextPage;
    bool lastPageToast;
    std::int64_t pageSize;
};

class PostListLoadMoreTest : public PostListTest, public ::testing::WithParamInterface<LoadMoreCase> {};

TEST_P(PostListLoadMoreTest, AppendsAfterTheLastPostAndTakesBackAnEmptyPage) {
    const LoadMoreCase& c = GetParam();
    auto screen = openList(page(1, c.firstPage));
    ASSERT_TRUE(screen);
    const int total = c.firstPage + c.nextPage;
    // Ids of the second page start at 100, so its posts cannot be mistaken for those of the first.
    // With an empty page the row total is already right before the answer (12 + 0 = 12), so the
    // wait needs the toast as well.
    loadMore(*screen, page(100, c.nextPage), 1, [&] {
        return screen->totalTable->totalRows() == total &&
               (!c.lastPageToast || toastShown("已经是最后一页了"));
    });
    EXPECT_EQ(keysAsked(server()).at(1), std::to_string(c.firstPage));
    EXPECT_EQ(screen->pageSize, c.pageSize);
    EXPECT_EQ(toastShown("已经是最后一页了"), c.lastPageToast);
    EXPECT_EQ(screen->topicArray.front()->postId.text(), "1");
    // A second page of 12 that starts at 100 ends at 99 + 12 = 111; without one, the last post is
    // still that of the first page.
    EXPECT_EQ(screen->topicArray.back()->postId.text(),
              c.nextPage ? std::to_string(99 + c.nextPage) : std::to_string(c.firstPage));
}

INSTANTIATE_TEST_SUITE_P(Pages, PostListLoadMoreTest,
                         ::testing::Values(LoadMoreCase{"FullPageThenNothing", 12, 0, true, 1},
                                           LoadMoreCase{"ShortPageThenNothing", 5, 0, true, 1},
                                           LoadMoreCase{"TwoFullPages", 12, 12, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostListTest, LoadMoreOnAnEmptyListAsksFromTheStart) {
    auto screen = openList("<rs></rs>");
    ASSERT_TRUE(screen);
    loadMore(*screen, page(1, 4), 1, [&] { return screen->totalTable->totalRows() == 4; });
    EXPECT_EQ(keysAsked(server()), (std::vector<std::string>{"0", "0"}));
    // Four posts are fewer than the 12 asked for, so the toast appears although rows were added.
    EXPECT_TRUE(toastShown("已经是最后一页了"));
    EXPECT_EQ(screen->pageSize, 1);
    EXPECT_FALSE(device.ui().isShown("noContentImage"));
}

TEST_F(PostListTest, APullDownReplacesTheListFromTheFirstPage) {
    auto screen = openList(page(1, 12));
    ASSERT_TRUE(screen);
    loadMore(*screen, page(13, 12), 1, [&] { return screen->totalTable->totalRows() == 24; });
    // The counter has to stand at 2 here, or its return to 1 after the pull-down would prove
    // nothing.
    ASSERT_EQ(screen->pageSize, 2);

    server().reply("getPostBySocId", FakeReply::xml(page(50, 2)));
    ASSERT_TRUE(device.ui().scroll("totalTable", {0, 0}));
    pullDown();
    ASSERT_TRUE(server().waitForCommands("getPostBySocId", 3));
    waitFor([&] { return screen->totalTable->totalRows() == 2; });
    EXPECT_EQ(keysAsked(server()).at(2), "0");
    EXPECT_EQ(screen->pageSize, 1);
    EXPECT_EQ(screen->topicArray.front()->postId.text(), "50");
}

TEST_F(PostListTest, AReloadAskedWhileTheNextPageIsOutWaitsForIt) {
    auto screen = openList(page(1, 12));
    ASSERT_TRUE(screen);
    server().reply("getPostBySocId", FakeReply::stall());
    pullUp(*screen);
    ASSERT_TRUE(server().waitForCommands("getPostBySocId", 2));

    // A published post reloads the list from its first page meanwhile.
    screen->pullDownUp->refreshView();
    settle();
    // Two commands are the first load and the page being held; a reload that did not wait would be
    // the third.
    EXPECT_EQ(server().commands("getPostBySocId").size(), 2U) << "asked over the page out";

    // The reload's answer must be in place before the held page is answered, because that answer
    // sets the waiting reload off.
    server().reply("getPostBySocId", FakeReply::xml(page(50, 12)));
    server().answerStalled("getPostBySocId", 1, FakeReply::xml(page(13, 12)));
    ASSERT_TRUE(server().waitForCommands("getPostBySocId", 3));
    waitFor([&] { return screen->topicArray.front()->postId.text() == "50"; });
    EXPECT_EQ(keysAsked(server()).at(2), "0");
    // 12 rather than 24: the reload replaces the posts 13 to 24 that the held page brought, as
    // well as the older ones.
    ASSERT_EQ(screen->topicArray.size(), 12U);
    EXPECT_EQ(screen->topicArray.front()->postId.text(), "50");
    EXPECT_EQ(screen->pageSize, 1);
}

class PostListRefusalTest : public PostListTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PostListRefusalTest, ABusyServerKeepsTheListAndLaterPullsStillLoad) {
    auto screen = openList(page(1, 12));
    ASSERT_TRUE(screen);
    loadMore(*screen, GetParam(), 1, [] { return toastShown("系统忙"); });
    EXPECT_EQ(screen->totalTable->totalRows(), 12);
    // The page that did not come is not counted.
    EXPECT_EQ(screen->pageSize, 1);
    EXPECT_FALSE(screen->pullDownUp->reloading());

    loadMore(*screen, page(13, 3), 2, [&] { return screen->totalTable->totalRows() == 15; });
    // The cursor is still the last post of the first page, since the refused pull added nothing
    // after it.
    EXPECT_EQ(keysAsked(server()).at(2), "12");
}

// The code inside the item, beside no item, and any code but 0 are one refusal.
INSTANTIATE_TEST_SUITE_P(Replies, PostListRefusalTest,
                         ::testing::Values("<rs><item><rt>1</rt></item></rs>", "<rs><rt>1</rt></rs>",
                                           "<rs><rt>2</rt></rs>"));

TEST_F(PostListTest, ALostConnectionKeepsTheListAndThePageCounter) {
    auto screen = openList(page(1, 12));
    ASSERT_TRUE(screen);
    server().reply("getPostBySocId", FakeReply::close());
    pullUp(*screen);
    ASSERT_TRUE(server().waitForCommands("getPostBySocId", 2));
    waitFor([] { return toastShown("网络不给力"); });
    EXPECT_EQ(screen->totalTable->totalRows(), 12);
    EXPECT_EQ(screen->pageSize, 1);
    EXPECT_FALSE(screen->pullDownUp->reloading());
    // The footer must leave its loading state on a lost connection too, not just on an answer.
    EXPECT_EQ(screen->pullDownUp->footerRefreshView()->state(), RefreshTableView::State::Normal);
}

TEST_F(PostListTest, TheFirstPageFailingLeavesAnEmptyListAndTheCounterAtOne) {
    auto screen = openList(FakeReply::close());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(toastShown("网络不给力"));
    EXPECT_EQ(screen->pageSize, 1);
    // The loading picture has to go away on a failure as well, or it would stay over the empty
    // list.
    EXPECT_FALSE(device.ui().isShown("loadImage"));
}

}  // namespace
