/*
 * Drives the screen that lists the circles of one type on a faked phone and server: what it shows
 * for a filled, empty, refused or broken reply, and what a tap on a row sets off. open() scripts
 * the first reply, pushes the screen and returns once the loading picture is gone, so each test
 * starts from a settled list. Replies to later requests have to be scripted before the pull or tap
 * that sends them.
 */
#include <gtest/gtest.h>

#include "circles/GuildTypeViewController.h"
#include "circles/ZQAGuildType.h"
#include "tests/src/circles/HubFixture.h"

namespace {

const char* twoCircles =
    "<rs><soc><item><rt>0</rt><socId>c1</socId><socName>Dawn</socName></item>"
    "<item><rt>0</rt><socId>c2</socId><socName>Dusk</socName></item></soc></rs>";

class GuildTypeScreenTest : public HubTest {
  protected:
    // The circles of one type pushed on the frame as the circles home pushes them.
    GuildTypeViewController& open(const std::string& firstReply) {
        // Pushing the screen is what makes it ask for its list, so the reply has to be in place
        // before that.
        device.server().reply("getSocListBySocType", FakeReply::xml(firstReply));
        auto type = std::make_shared<ZQAGuildType>();
        type->socTypeId = "7";
        type->socTypeName = "Trail";
        auto screen = std::dynamic_pointer_cast<GuildTypeViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("GuildTypeViewController"));
        screen->passInfo = type;
        auto* navigation =
            dynamic_cast<kit::NavigationController*>(device.delegate().window->rootViewController().get());
        navigation->pushViewController(screen, false);
        // A hidden loading picture alone would not prove that the list was asked for, so the
        // request is awaited first.
        waitForCommands("getSocListBySocType");
        waitFor([&] { return screen->showLoad->loadImage()->hidden; });
        return *screen;
    }
    // The user pulls the list down past the refresh threshold and lets go.
    void pullDown(GuildTypeViewController& screen, std::size_t requestsSoFar) {
        // The server counts every list request since launch. After open() has sent one, a caller
        // passes 1 and the wait is for the second.
        screen.tableView->drag({0, -80});
        waitForCommands("getSocListBySocType", requestsSoFar + 1);
    }
    static bool noContentShown(GuildTypeViewController& screen) {
        return !screen.showLoad->noContentImage()->hidden;
    }
};

TEST_F(GuildTypeScreenTest, ListsTheTypesCirclesAndOpensOne) {
    GuildTypeViewController& screen = open(twoCircles);
    EXPECT_EQ(device.ui().text("typeName"), "Trail");
    EXPECT_EQ(screen.tableView->totalRows(), 2);
    EXPECT_FALSE(noContentShown(screen));
    device.server().reply("findSocInfoBySocId", FakeReply::xml("<rs><rt>0</rt><socId>c2</socId></rs>"));
    ASSERT_TRUE(device.ui().selectRow("tableView", 1));
    waitFor([&] { return device.topScreenName() == "GuildDetailsViewController"; });
    EXPECT_EQ(standIn()->property("passInfo")["socId"], kit::Value("c2"));
}

TEST_F(GuildTypeScreenTest, ARowWithoutACircleIdAsksForNothing) {
    GuildTypeViewController& screen =
        open("<rs><soc><item><rt>0</rt><socName>Nameless</socName></item></soc></rs>");
    ASSERT_EQ(screen.tableView->totalRows(), 1);
    ASSERT_TRUE(device.ui().selectRow("tableView", 0));
    // Gives a request sent by mistake time to reach the server before the log is checked for being
    // empty.
    settle();
    EXPECT_TRUE(device.server().commands("findSocInfoBySocId").empty());
    EXPECT_TRUE(screen.showLoad->loadImage()->hidden);
    EXPECT_EQ(device.topScreenName(), "GuildTypeViewController");
}

TEST_F(GuildTypeScreenTest, ATypeWithoutCirclesShowsTheNoContentPicture) {
    GuildTypeViewController& screen = open("<rs><soc></soc></rs>");
    EXPECT_EQ(screen.tableView->totalRows(), 0);
    EXPECT_TRUE(noContentShown(screen));
}

class GuildTypeRefusalTest : public GuildTypeScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GuildTypeRefusalTest, ARefusedPullDownKeepsTheRowsAndAFailedOneClearsThem) {
    GuildTypeViewController& screen = open(twoCircles);
    device.server().reply("getSocListBySocType", FakeReply::xml(GetParam()));
    pullDown(screen, 1);
    waitFor([] { return toastShown("系统忙"); });
    // A refusal, whether its code sits inside an item or directly under rs, leaves both old rows
    // in place.
    EXPECT_EQ(screen.tableView->totalRows(), 2);
    EXPECT_FALSE(noContentShown(screen));

    // The third request loses its connection, and here the old rows do go and the picture takes
    // their place.
    device.server().reply("getSocListBySocType", FakeReply::close());
    pullDown(screen, 2);
    waitFor([] { return toastShown("网络不给力"); });
    EXPECT_EQ(screen.tableView->totalRows(), 0);
    EXPECT_TRUE(noContentShown(screen));
}

INSTANTIATE_TEST_SUITE_P(Refusals, GuildTypeRefusalTest,
                         ::testing::Values("<rs><soc><item><rt>1</rt></item></soc></rs>",
                                           "<rs><rt>1</rt></rs>"));

}  // namespace
