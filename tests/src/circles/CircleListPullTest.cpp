/*
 * Runs two pull-to-refresh scenarios over seven lists of the circle screens: pulling while an
 * earlier request is unanswered, and pulling after the first request failed. A PullCase holds what
 * differs between the lists, so both test bodies stay free of screen names. open() sets the
 * server's answer, prepares the screen and pushes it, and the tests then change the answer before
 * each further pull. Each reply within a test has its own number of items, so the row count alone
 * tells which reply is on show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "circles/GuildCreateTypeViewController.h"
#include "circles/GuildMemberViewController.h"
#include "circles/GuildRootViewController.h"
#include "circles/GuildTypeViewController.h"
#include "circles/GuildVerifyViewController.h"
#include "circles/MineGuildViewController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TableView.h"
#include "tests/support/PushedScreenFixture.h"

namespace {

// A list reply: `count` items under `element`, item i holding the fields made from its id.
std::string itemsUnder(const std::string& element, int count,
                       const std::function<std::string(const std::string&)>& fields) {
    // Stays empty for a count of 0, which gives a well-formed reply with an empty element.
    std::string listed;
    // Ids count from 0, so listOfCircles(2) holds the circles c0 and c1.
    for (int i = 0; i < count; ++i) {
        listed += "<item><rt>0</rt>" + fields(std::to_string(i)) + "</item>";
    }
    return "<rs><" + element + ">" + listed + "</" + element + "></rs>";
}

std::string listOfTypes(int count) {
    return itemsUnder("socType", count, [](const std::string& id) {
        return "<socTypeId>" + id + "</socTypeId><socTypeName>Type " + id + "</socTypeName>";
    });
}

std::string listOfCircles(int count) {
    return itemsUnder("soc", count, [](const std::string& id) {
        return "<socId>c" + id + "</socId><socName>Circle " + id + "</socName>";
    });
}

// Members come under "soc" just as circles do; only the fields differ. The ids are "20" followed
// by the index: 200, 201, 202.
std::string listOfMembers(int count) {
    return itemsUnder("soc", count, [](const std::string& id) {
        return "<userId>20" + id + "</userId><userName>Runner " + id + "</userName>";
    });
}

// `list` has to build the reply that `opType` expects, and `table` has to be the one that reply
// fills; otherwise the row count never changes and the waits run out.
struct PullCase {
    const char* name;
    const char* storyboardId;
    std::function<void(kit::ViewController&)> prepare;
    const char* opType;
    const char* table;
    std::function<std::string(int)> list;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PullCase& list, std::ostream* out) {
    *out << list.name;
}

class CircleListPullTest : public PushedScreenFixture, public ::testing::WithParamInterface<PullCase> {
  protected:
    // Gives -1 when the table is not found, so a missing table cannot pass for an empty list of 0
    // rows.
    int shownRows() {
        auto* table = device.ui().findAs<kit::TableView>(GetParam().table);
        return table ? table->totalRows() : -1;
    }
    // The screen, prepared and pushed as its opener does; its list is asked for with that answer.
    void open(FakeReply answer) {
        const PullCase& list = GetParam();
        // The answer has to be in place before the push, because the pushed screen sends its
        // request without further prompting.
        device.server().reply(list.opType, std::move(answer));
        auto screen = kit::Storyboard::main().instantiateViewControllerWithIdentifier(list.storyboardId);
        // A fatal failure here ends only open(), not the calling test, but it keeps the null
        // screen from being dereferenced below.
        ASSERT_NE(screen, nullptr);
        list.prepare(*screen);
        navigation->pushViewController(screen, false);
        // Waits for the request only. The caller still has to wait for the rows or the toast that
        // its answer brings.
        ASSERT_TRUE(device.server().waitForCommands(list.opType, 1));
    }
};

// A second pull while the list is out asks nothing over it: that list is shown when it comes, and
// the next pull asks again.
TEST_P(CircleListPullTest, ASecondPullWhileTheListIsOutWaitsForIt) {
    const PullCase& list = GetParam();
    open(FakeReply::xml(list.list(1)));
    ASSERT_TRUE(device.waitFor([&] { return shownRows() == 1; }));

    // Holding the second request open makes the next pull fall while the list is still out.
    device.server().reply(list.opType, FakeReply::stall());
    ASSERT_TRUE(device.ui().pull(list.table, kit::UiDriver::Pull::Down));
    ASSERT_TRUE(device.server().waitForCommands(list.opType, 2));
    // The result is left unchecked, as the number of requests below decides the test.
    device.ui().pull(list.table, kit::UiDriver::Pull::Down);
    // Without this pause a wrongly sent third request might arrive after the count and go
    // unnoticed.
    settle();
    EXPECT_EQ(device.server().commands(list.opType).size(), 2u);

    device.server().answerStalled(list.opType, 1, FakeReply::xml(list.list(3)));
    ASSERT_TRUE(device.waitFor([&] { return shownRows() == 3; }));
    // Until this line new requests would still be stalled, so the answer is replaced before the
    // third pull.
    device.server().reply(list.opType, FakeReply::xml(list.list(5)));
    ASSERT_TRUE(device.ui().pull(list.table, kit::UiDriver::Pull::Down));
    ASSERT_TRUE(device.server().waitForCommands(list.opType, 3));
    ASSERT_TRUE(device.waitFor([&] { return shownRows() == 5; }));
}

// Opened without network, the list can still be asked for: by pulling it down.
TEST_P(CircleListPullTest, AFailedFirstListIsAskedAgainByPullingItDown) {
    const PullCase& list = GetParam();
    open(FakeReply::close());
    // The toast shows that the failure has been handled. Only then does the row count of 0
    // describe the outcome and not the moment before it.
    ASSERT_TRUE(waitForToast("网络不给力"));
    EXPECT_EQ(shownRows(), 0);

    device.server().reply(list.opType, FakeReply::xml(list.list(2)));
    ASSERT_TRUE(device.ui().pull(list.table, kit::UiDriver::Pull::Down));
    ASSERT_TRUE(device.server().waitForCommands(list.opType, 2));
    ASSERT_TRUE(device.waitFor([&] { return shownRows() == 2; }));
}

void leftAsMade(kit::ViewController&) {}

// Shared by the member list and the join requests, which both derive from
// GuildPersonListViewController. The reference cast throws std::bad_cast for another screen
// instead of giving null.
void handedCircleSeven(kit::ViewController& screen) {
    auto circle = std::make_shared<ZQGuildInfo>();
    circle->socId = "7";
    circle->regUserId = "12";
    dynamic_cast<GuildPersonListViewController&>(screen).setPassInfo(circle);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, CircleListPullTest,
    ::testing::Values(PullCase{"HubTypes", GuildRootViewController::storyboardIdentifier, leftAsMade,
                               "getSocTypeList", "tableView", listOfTypes},
                      PullCase{"HubMine", GuildRootViewController::storyboardIdentifier,
                               [](kit::ViewController& screen) {
                                   // The flag turns the same hub screen from the type list to the
                                   // user's own circles, with another request and another table.
                                   dynamic_cast<GuildRootViewController&>(screen).passFlag = "1";
                               },
                               "findMySocs", "mineTableView", listOfCircles},
                      PullCase{"CirclesOfAType", GuildTypeViewController::storyboardIdentifier,
                               [](kit::ViewController& screen) {
                                   auto type = std::make_shared<ZQAGuildType>();
                                   type->socTypeId = "7";
                                   dynamic_cast<GuildTypeViewController&>(screen).passInfo = type;
                               },
                               "getSocListBySocType", "tableView", listOfCircles},
                      PullCase{"TypesToCreateUnder", GuildCreateTypeViewController::storyboardIdentifier,
                               leftAsMade, "getSocTypeList", "tableView", listOfTypes},
                      PullCase{"Members", GuildMemberViewController::storyboardIdentifier, handedCircleSeven,
                               "findSocUsersBySocId", "tableView", listOfMembers},
                      PullCase{"JoinRequests", GuildVerifyViewController::storyboardIdentifier,
                               handedCircleSeven, "findNewSocUsers", "tableView", listOfMembers},
                      PullCase{"CirclesToPostARunInto", MineGuildViewController::storyboardIdentifier,
                               leftAsMade, "findMySocs", "tableView", listOfCircles}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
