#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"
#include "kit/foundation/PropertyList.h"
#include "store/ZQFileCenter.h"

namespace {

std::string user(const std::string& id, const std::string& name) {
    return "<rs><rt>0</rt><userId>" + id + "</userId><userName>" + name + "</userName></rs>";
}

// The user the application sends every request for, as the file center remembers it.
class StoredUserSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    FakeServer& server() { return device.server(); }
    static std::string sentFor() { return ZQFileCenter::sharedFileCenter().currentUserId().text(); }
};

TEST_F(StoredUserSimTest, ALogoutKeepsTheUserUntilTheNextLogin) {
    server().reply("phoneLogin", FakeReply::xml(user("1001", "晨跑者")));
    run(loginScript);
    EXPECT_EQ(sentFor(), "1001");

    run("scroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 1\n");
    EXPECT_EQ(sentFor(), "1001") << "the file outlives a logout";

    server().reply("phoneLogin", FakeReply::xml(user("2002", "林小跑")));
    run("tap btnTabLogin\ntype tfUserPhone 13900139000\ntype tfUserPassword runner456\ntap loginBtn\nwait "
        "1\n");
    EXPECT_EQ(sentFor(), "2002");
}

TEST_F(StoredUserSimTest, ARelaunchReadsTheFileAsAnotherProcessLeftIt) {
    server().reply("phoneLogin", FakeReply::xml(user("1001", "晨跑者")));
    run(loginScript);
    ASSERT_TRUE(server().waitForCommands("getAllInformationById", 1, Device::ioBoundSeconds));

    // The relaunched process remembers nothing of this one: another runner is in the file now.
    ASSERT_TRUE(kit::PropertyList::writeFile(
        ZQFileCenter::sharedFileCenter().userInfoPath(),
        kit::Value(kit::Value::Dictionary{{"userId", "2002"}, {"userName", "林小跑"}})));
    const std::string shown = run("relaunch\nscreen\n");

    EXPECT_NE(shown.find("\"林小跑\""), std::string::npos) << shown;
    EXPECT_EQ(sentFor(), "2002");
    ASSERT_TRUE(server().waitForCommands("getAllInformationById", 2, Device::ioBoundSeconds));
    EXPECT_EQ(server().fieldValues("getAllInformationById", "userId").back(), "2002");
}

}  // namespace
