#include <gtest/gtest.h>

#include "circles/GuildRootTableViewCell.h"
#include "circles/GuildRootViewController.h"
#include "circles/GuildTypeTableViewCell.h"
#include "circles/GuildTypeViewController.h"
#include "kit/ui/Screen.h"
#include "tests/src/circles/HubFixture.h"

namespace {

// The three counts cover a positive number, zero and a missing element; the last two must both
// read "暂无".
const char* threeTypes =
    "<rs><socType><item><rt>0</rt><socTypeId>7</socTypeId><socTypeName>Trail</socTypeName><countSocs>5</"
    "countSocs></item>"
    "<item><rt>0</rt><socTypeId>8</socTypeId><socTypeName>Road</socTypeName><countSocs>0</countSocs></item>"
    "<item><rt>0</rt><socTypeId>9</socTypeId><socTypeName>Track</socTypeName></item></socType></rs>";

// Numbering starts at 0, so row i holds "c" plus i: circles(2) gives "c0" and "c1", and row 1 is
// "c1". A count of 0 gives a valid reply without items.
std::string circles(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        items += "<item><rt>0</rt><socId>c" + std::to_string(i) + "</socId><socName>Circle " +
                 std::to_string(i) +
                 "</socName><countUser>12</countUser><cityName>Hangzhou</cityName><socLogo>http://logo/" +
                 std::to_string(i) + "</socLogo></item>";
    }
    return "<rs><soc>" + items + "</soc></rs>";
}

class GuildRootScreenTest : public HubTest {
  protected:
    // The hub's row: (0, 0) the types, (0, 1) the user's circles.
    GuildRootViewController& openRoot(int section) {
        // The argument selects the hub's section, not its row. The reply for the chosen page must
        // be set before this call, since opening the page sends the request.
        openHub();
        EXPECT_TRUE(device.ui().selectRow("tableView", 0, section));
        auto* root = top<GuildRootViewController>();
        EXPECT_NE(root, nullptr);
        return *root;
    }
    GuildRootViewController& typesWithRows() {
        device.server().reply("getSocTypeList", FakeReply::xml(threeTypes));
        GuildRootViewController& root = openRoot(0);
        waitFor([&] { return root.tableView->totalRows() == 3; });
        return root;
    }
    GuildRootViewController& myCircles(int count) {
        device.server().reply("findMySocs", FakeReply::xml(circles(count)));
        GuildRootViewController& root = openRoot(1);
        waitFor([&] { return root.mineTableView->totalRows() == count; });
        return root;
    }
    static GuildTypeTableViewCell& typeRow(GuildRootViewController& root, int row) {
        // The cast is to a reference, so a cell of another type throws and fails the test instead
        // of yielding a null pointer.
        return dynamic_cast<GuildTypeTableViewCell&>(*root.tableView->cellForRowAtIndexPath({0, row}));
    }
    static bool noContentShown(GuildRootViewController& root) {
        return !root.showLoad->noContentImage()->hidden;
    }
};

TEST_F(GuildRootScreenTest, TheTypesPageListsTheTypesWithTheirCounts) {
    GuildRootViewController& root = typesWithRows();
    // The types are the same for everybody: the request carries no user id, unlike the one for the
    // user's own circles.
    EXPECT_EQ(device.server().commands("getSocTypeList").at(0).raw,
              "<request><opType>getSocTypeList</opType></request>");
    // The other page's list must not be fetched before that page is shown.
    EXPECT_TRUE(device.server().commands("findMySocs").empty());
    const std::vector<std::pair<std::string, std::string>> shown = {
        {"Trail", "5 个"}, {"Road", "暂无"}, {"Track", "暂无"}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(typeRow(root, row).typeName->text(), shown[row].first);
        EXPECT_EQ(typeRow(root, row).guildNumber->text(), shown[row].second);
        EXPECT_EQ(root.tableView->rectForRowAtIndexPath({0, row}).size.height, 60.0);
    }
    EXPECT_TRUE(root.showLoad->loadImage()->hidden);
    EXPECT_FALSE(noContentShown(root));
    EXPECT_EQ(device.ui().text("recommendLab"), "推荐的圈子");
    // The picture behind the tabs tells which page is active: the left one for the types, the
    // right one for the user's circles.
    EXPECT_EQ(device.ui().findAs<kit::ImageView>("topImage")->displayText(), "TopicLeftBtn");
}

TEST_F(GuildRootScreenTest, ATypeOpensItsCirclesUnderItsName) {
    // Holding the answer keeps the opened page at its request, which is all this test looks at;
    // the release at the end lets the held request go before the fixture is torn down.
    device.server().reply("getSocListBySocType", FakeReply::stall());
    typesWithRows();
    ASSERT_TRUE(device.ui().selectRow("tableView", 0));
    auto* circlesOfType = top<GuildTypeViewController>();
    ASSERT_NE(circlesOfType, nullptr);
    EXPECT_EQ(device.ui().text("typeName"), "Trail");
    waitForCommands("getSocListBySocType");
    EXPECT_EQ(device.server().commands("getSocListBySocType").at(0).raw,
              "<request><opType>getSocListBySocType</opType><userId>1001</userId><socTypeId>7</socTypeId></"
              "request>");
    device.server().releaseStalled();
}

TEST_F(GuildRootScreenTest, OpenedOnMyCirclesOnlyThoseAreAskedForUntilTheTypesTab) {
    GuildRootViewController& root = myCircles(2);
    EXPECT_EQ(device.server().commands("findMySocs").at(0).raw,
              "<request><opType>findMySocs</opType><userId>1001</userId></request>");
    EXPECT_TRUE(device.server().commands("getSocTypeList").empty());
    // An offset of one screen width means the second page is in view. The tab button of the page
    // shown is disabled.
    EXPECT_EQ(root.scrolView->contentOffset().x, kit::Screen::mainScreen().width());
    EXPECT_EQ(device.ui().findAs<kit::ImageView>("topImage")->displayText(), "TopicRightBtn");
    EXPECT_FALSE(device.ui().findAs<kit::Button>("mineBtn")->enabled);
    auto& first = dynamic_cast<GuildRootTableViewCell&>(*root.mineTableView->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(first.guildName->text(), "Circle 0");
    EXPECT_EQ(first.guildMember->text(), "12");
    EXPECT_EQ(first.guildLocation->text(), "Hangzhou");
    EXPECT_EQ(first.guildHead->imageURL(), "http://logo/0");

    // Set before the tap, because switching to the types page for the first time sends its
    // request.
    device.server().reply("getSocTypeList", FakeReply::xml(threeTypes));
    ASSERT_TRUE(device.ui().tap("hallBtn"));
    waitFor([&] { return root.tableView->totalRows() == 3; });
    EXPECT_EQ(root.scrolView->contentOffset().x, 0.0);
    EXPECT_EQ(device.ui().findAs<kit::ImageView>("topImage")->displayText(), "TopicLeftBtn");
    // Each page keeps its own rows.
    EXPECT_EQ(root.mineTableView->totalRows(), 2);
}

// Row 1 is "c1" by the zero-based numbering of circles(). The list items carry no state element,
// so a state of "0" on the opened page shows that it was given the freshly fetched record and not
// the row's.
TEST_F(GuildRootScreenTest, MyCircleRowOpensTheCircleHome) {
    myCircles(2);
    device.server().reply("findSocInfoBySocId",
                          FakeReply::xml("<rs><rt>0</rt><socId>c1</socId><state>0</state></rs>"));
    ASSERT_TRUE(device.ui().selectRow("mineTableView", 1));
    waitFor([&] { return device.topScreenName() == "GuildDetailsViewController"; });
    EXPECT_EQ(device.server().commands("findSocInfoBySocId").at(0).field("socId"), "c1");
    EXPECT_EQ(standIn()->property("passInfo")["state"], kit::Value("0"));
}

// The section decides three things together: the page opened, the operation answered and the table
// checked. 0 stands for the types, 1 for the user's circles.
struct HallListFailureCase {
    const char* name;
    int section;
    FakeReply reply;
    const char* toast;
};

class GuildRootListFailureTest : public GuildRootScreenTest,
                                 public ::testing::WithParamInterface<HallListFailureCase> {};

TEST_P(GuildRootListFailureTest, AnUnusableFirstListShowsNoRowsWithItsMessage) {
    const HallListFailureCase& c = GetParam();
    device.server().reply(c.section == 0 ? "getSocTypeList" : "findMySocs", c.reply);
    GuildRootViewController& root = openRoot(c.section);
    // The toast is the sign that the bad reply was handled. Zero rows alone would prove nothing,
    // as the table is empty before the answer too.
    waitFor([&] { return toastShown(c.toast); });
    EXPECT_EQ((c.section == 0 ? root.tableView : root.mineTableView)->totalRows(), 0);
    EXPECT_TRUE(root.showLoad->loadImage()->hidden);
}

// Each page gets a refusal inside its first item, a refusal directly under the root and a closed
// connection. The item sits under socType for the types and under soc for the circles.
INSTANTIATE_TEST_SUITE_P(
    Replies, GuildRootListFailureTest,
    ::testing::Values(
        HallListFailureCase{"TypesRefused", 0,
                            FakeReply::xml("<rs><socType><item><rt>1</rt></item></socType></rs>"), "系统忙"},
        HallListFailureCase{"TypesRefusedBare", 0, FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙"},
        HallListFailureCase{"MineRefused", 1, FakeReply::xml("<rs><soc><item><rt>1</rt></item></soc></rs>"),
                            "系统忙"},
        HallListFailureCase{"MineRefusedBare", 1, FakeReply::xml("<rs><rt>1</rt></rs>"), "系统忙"},
        HallListFailureCase{"TypesLost", 0, FakeReply::close(), "网络不给力"},
        HallListFailureCase{"MineLost", 1, FakeReply::close(), "网络不给力"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PageRefusalCase {
    const char* name;
    int section;
    const char* refusal;
};

class GuildRootPageRefusalTest : public GuildRootScreenTest,
                                 public ::testing::WithParamInterface<PageRefusalCase> {};

// Unlike a first load that fails, a failed refresh has rows to lose: three types or two circles.
// They must stay, and the no-content picture must not cover them.
TEST_P(GuildRootPageRefusalTest, APullDownRefusedKeepsThePagesRows) {
    const PageRefusalCase& c = GetParam();
    GuildRootViewController& root = c.section == 0 ? typesWithRows() : myCircles(2);
    kit::TableView& table = c.section == 0 ? *root.tableView : *root.mineTableView;
    const int shown = table.totalRows();
    const char* opType = c.section == 0 ? "getSocTypeList" : "findMySocs";
    // The wait below is for one command more than this, so the request sent on opening can't be
    // taken for the refresh.
    const std::size_t asked = device.server().commands(opType).size();
    device.server().reply(opType, FakeReply::xml(c.refusal));
    table.drag({0, -80});
    waitForCommands(opType, asked + 1);
    waitFor([] { return toastShown("系统忙"); });
    EXPECT_EQ(table.totalRows(), shown);
    EXPECT_FALSE(noContentShown(root));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, GuildRootPageRefusalTest,
    ::testing::Values(PageRefusalCase{"Types", 0, "<rs><socType><item><rt>1</rt></item></socType></rs>"},
                      PageRefusalCase{"TypesBare", 0, "<rs><rt>1</rt></rs>"},
                      PageRefusalCase{"Mine", 1, "<rs><soc><item><rt>1</rt></item></soc></rs>"},
                      PageRefusalCase{"MineBare", 1, "<rs><rt>1</rt></rs>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildRootScreenTest, AnEmptyListShowsTheNoContentPicture) {
    device.server().reply("getSocTypeList", FakeReply::xml("<rs><socType></socType></rs>"));
    GuildRootViewController& root = openRoot(0);
    // An empty list brings neither rows nor a toast, so the hiding of the loading picture serves
    // as the sign that the reply is in.
    waitFor([&] { return root.showLoad->loadImage()->hidden; });
    EXPECT_EQ(root.tableView->totalRows(), 0);
    EXPECT_TRUE(noContentShown(root));
}

class CreatedCircleReloadTest : public GuildRootScreenTest, public ::testing::WithParamInterface<int> {};

// The creation page's callback is run by hand, as if a circle had been created, and the page is
// then popped. With 11 rows the list is fetched a second time; with 12 the single request from
// opening must remain the only one.
TEST_P(CreatedCircleReloadTest, ACreatedCircleReloadsAListOfAtMostElevenRows) {
    const int count = GetParam();
    GuildRootViewController& root = myCircles(count);
    ASSERT_TRUE(device.ui().tap("createBtn"));
    auto* creation = top<CreationStandIn>();
    ASSERT_NE(creation, nullptr);
    ASSERT_TRUE(creation->createBlock);
    creation->createBlock();
    root.navigationController()->popViewControllerAnimated(false);
    if (count <= 11) {
        waitForCommands("findMySocs", 2);
    } else {
        // Time for an unwanted reload to reach the server; without it the count would be 1 whether
        // or not one was on its way.
        settle();
        EXPECT_EQ(device.server().commands("findMySocs").size(), 1u);
    }
}

// The two values lie on either side of the limit: 11 still reloads, 12 does not.
INSTANTIATE_TEST_SUITE_P(Rows, CreatedCircleReloadTest, ::testing::Values(11, 12));

// The drag values act as positions of the list, not as steps: going to 200 moves the list up and
// pushes the button's centre below the screen, and going from there to 100 moves it down and
// brings the button back to the exact frame it had at load.
TEST_F(GuildRootScreenTest, DraggingAListUpHidesTheCreateButtonAndDownBringsItBack) {
    GuildRootViewController& root = myCircles(12);
    const kit::Rect atLoad = root.createBtn->frame();
    const double screenHeight = kit::Screen::mainScreen().height();
    root.mineTableView->drag({0, 200});
    EXPECT_GT(root.createBtn->center().y, screenHeight);
    root.mineTableView->drag({0, 100});
    EXPECT_EQ(root.createBtn->frame(), atLoad);

    // Hides the button again first, so that its return can only come from changing the page.
    root.mineTableView->drag({0, 300});
    ASSERT_TRUE(device.ui().tap("hallBtn"));
    EXPECT_EQ(root.createBtn->frame(), atLoad);
}

}  // namespace
