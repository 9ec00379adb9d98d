#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ScriptedPhone.h"
#include "kit/foundation/PropertyList.h"
#include "store/ZQFileCenter.h"

namespace {

// From the profile tab to the profile's editing screen, which reads the user at each appearance.
const std::string toTheProfileEditor = "tab 3\nwait 1\nrow tableView 0 1\nwait 1\n";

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

// A read of the user sent before a write of the same field, and answered after the write was
// saved: the field keeps what the write saved.
struct LaterSave {
    const char* name;
    // From the logged-in runner's profile tab until the write was saved and the read is still held.
    std::string script;
    kit::Value UserInfo::*field;
    // The end of what the write saved.
    const char* saved;
};

void PrintTo(const LaterSave& row, std::ostream* out) {
    *out << row.name;
}

class LaterSaveSimTest : public StoredUserSimTest, public ::testing::WithParamInterface<LaterSave> {};

TEST_P(LaterSaveSimTest, AnEarlierReadNeverUndoesIt) {
    const LaterSave& row = GetParam();
    answerAsTheCannedServer();
    server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>up/1.jpg</fileNames></rs>"));
    run(std::string(loginScript) + row.script);
    ASSERT_TRUE(server().waitForCommands("getUserInfoById", 2, Device::ioBoundSeconds));
    run("net release getUserInfoById\nwait 1\n");
    auto stored = ZQFileCenter::sharedFileCenter().loadUserInfo();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(((*stored).*row.field).text().ends_with(row.saved)) << ((*stored).*row.field).text();
}

INSTANTIATE_TEST_SUITE_P(
    Reads, LaterSaveSimTest,
    ::testing::Values(
        // Closing the picker reads the user again just before the head is named.
        LaterSave{
            "HeadNamedAfterThePickerClosed",
            toTheProfileEditor + "row tableView 3 1\nalert 1\nnet hold getUserInfoById\npick 1\nwait 1\n",
            &UserInfo::userHead, "/vt/head2.jpg"},
        // Back from the editor while the nickname is with the server.
        LaterSave{"NicknameTakenAfterTheEditorClosed",
                  toTheProfileEditor +
                      "row tableView 0 1\nwait 1\nclear textField\ntype textField 夜跑者\n"
                      "net hold updateUserName\ntap btnOK\nwait 0\nnet hold getUserInfoById\nback\nwait 1\n"
                      "net release updateUserName\nwait 1\n",
                  &UserInfo::userName, "夜跑者"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
