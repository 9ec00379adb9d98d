/*
 * Opens the list of a post's supporters against a fake server and checks its rows, its empty
 * state, its reload and what a tap on a row does. The shared helper queues an answer, pushes the
 * screen, which asks for the list by itself, and returns once loading is over. From there the
 * tests read the table directly or queue a further answer and touch the list again. A list without
 * usable rows shows the noContentImage picture, and a lost connection also shows a toast.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "posts/TopicSupportViewController.h"
#include "tests/src/posts/PostListFixture.h"
#include "ui/ZQMemberTableViewCell.h"

namespace {

class SupportListTest : public PostListTest {
  protected:
    // One supporter as the server sends it, with rt 0 inside the item. The name ends in the id, so
    // a cell's text tells which supporter it shows.
    static std::string supporter(const std::string& id) {
        return "<item><rt>0</rt><userId>" + id + "</userId><userName>跑者" + id +
               "</userName><userSex>1</userSex><userAge>30</userAge></item>";
    }

    std::shared_ptr<TopicSupportViewController> openSupporters(FakeReply reply) {
        // The answer has to be in place before the push, because opening the screen sends the
        // request.
        server().reply("getPostSupportUser", std::move(reply));
        auto screen = std::dynamic_pointer_cast<TopicSupportViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicSupportViewController"));
        // ASSERT macros return without a value and cannot be used in a function that returns one.
        // So this records the failure and returns null, and callers must check the pointer before
        // using it.
        EXPECT_TRUE(screen);
        if (!screen) {
            return nullptr;
        }
        screen->setPassPostId("P7");
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(server().waitForCommands("getPostSupportUser"));
        // Hidden loading picture means that the answer was handled, a failed one included; before
        // that the table may still be empty.
        waitFor([&] { return screen->showLoad->loadImage()->hidden; });
        return screen;
    }
};

TEST_F(SupportListTest, ListsTheSupportersOfThePost) {
    auto screen = openSupporters(FakeReply::xml("<rs>" + supporter("2002") + supporter("2003") + "</rs>"));
    ASSERT_TRUE(screen);
    // Compares the whole request, so the order of its elements counts too.
    EXPECT_EQ(server().commands("getPostSupportUser").at(0).raw,
              "<request><opType>getPostSupportUser</opType><postId>P7</postId><size>0</size></request>");
    ASSERT_EQ(screen->tableView->totalRows(), 2);
    auto cell =
        std::dynamic_pointer_cast<ZQMemberTableViewCell>(screen->tableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->userName->text(), "跑者2003");
    // The row's height is fixed at 60, and a supporter cannot be swiped away.
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({0, 1}).height(), 60);
    EXPECT_FALSE(device.ui().isShown("noContentImage"));
    EXPECT_FALSE(screen->tableView->swipeToDelete({0, 1}));
}

struct EmptyListCase {
    const char* name;
    FakeReply reply;
    // An empty text stands for no toast at all, and the test then checks that none was shown; it
    // is never null, since the test reads its first character.
    const char* toast;
};

class SupportListEmptyTest : public SupportListTest, public ::testing::WithParamInterface<EmptyListCase> {};

TEST_P(SupportListEmptyTest, ShowsTheNoContentPicture) {
    auto screen = openSupporters(GetParam().reply);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(device.ui().isShown("noContentImage"));
    EXPECT_EQ(screen->tableView->totalRows(), 0);
    if (*GetParam().toast) {
        EXPECT_TRUE(toastShown(GetParam().toast));
    } else {
        EXPECT_TRUE(ZQShowMessage::toastTexts().empty());
    }
}

// An item with rt 1 carries no supporter and must not become a row, so Busy looks the same as an
// empty list. Only the lost connection is reported to the user.
INSTANTIATE_TEST_SUITE_P(
    Replies, SupportListEmptyTest,
    ::testing::Values(EmptyListCase{"NoSupporters", FakeReply::xml("<rs></rs>"), ""},
                      EmptyListCase{"Busy", FakeReply::xml("<rs><item><rt>1</rt></item></rs>"), ""},
                      EmptyListCase{"ConnectionLost", FakeReply::close(), "网络不给力"}),
    [](const auto& info) { return std::string(info.param.name); });

// Opened without network, the supporters can still be asked for: by pulling the list down.
TEST_F(SupportListTest, AFailedListIsAskedAgainByPullingItDown) {
    auto screen = openSupporters(FakeReply::close());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(toastShown("网络不给力"));
    // Replaces the closed connection for the next request, so only the pull can fill the list.
    server().reply("getPostSupportUser",
                   FakeReply::xml("<rs>" + supporter("2002") + supporter("2003") + "</rs>"));
    ASSERT_TRUE(device.ui().pull("tableView", kit::UiDriver::Pull::Down));
    ASSERT_TRUE(server().waitForCommands("getPostSupportUser", 2));
    // The pull repeats the opening request exactly, postId and size included.
    EXPECT_EQ(server().commands("getPostSupportUser").at(1).raw,
              server().commands("getPostSupportUser").at(0).raw);
    ASSERT_TRUE(device.waitFor([&] { return screen->tableView->totalRows() == 2; }));
    EXPECT_FALSE(device.ui().isShown("noContentImage"));
}

TEST_F(SupportListTest, TheUsersOwnRowOpensNothingAndAnotherOpensThePersonPage) {
    // The signed-in user is put in row 0, so one list covers both kinds of row.
    auto screen = openSupporters(FakeReply::xml("<rs>" + supporter(userId) + supporter("2003") + "</rs>"));
    ASSERT_TRUE(screen);
    server().reply("getAllInformationById", FakeReply::xml("<rs><rt>0</rt><userId>2003</userId></rs>"));
    ASSERT_TRUE(device.ui().selectRow("tableView", 0));
    EXPECT_FALSE(device.ui().isShown("loadImage"));
    // The tap did select the row, so the missing loading picture shows that the choice was ignored
    // and not that the tap failed.
    EXPECT_EQ(screen->tableView->indexPathForSelectedRow(), kit::IndexPath({0, 0}));

    ASSERT_TRUE(device.ui().selectRow("tableView", 1));
    EXPECT_TRUE(device.ui().isShown("loadImage"));
    // The new page is pushed only after its data has arrived, so the test waits for the top screen
    // to change.
    waitFor([&] { return navigation->topViewController() != screen; });
    EXPECT_EQ(device.topScreenName(), "PersonInfoViewController");
    const auto asked = server().commands("getAllInformationById");
    // Runs over every request made so far, which proves that tapping the own row asked for
    // nothing, not even late.
    for (const auto& command : asked) {
        EXPECT_NE(command.field("friendId"), userId);
    }
    // The person page asks for records of its own, which may arrive in any order.
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const ReceivedCommand& command) {
        return command.field("friendId") == "2003";
    }));
}

}  // namespace
