/*
 * Runs event scripts on a simulated phone and searches the text that its `screen` event prints.
 * The fixture sets the fake server's answers, logs in and walks to the friends pane, so a test
 * starts from there. Two of the tests then stall or hold one answer, so that it is still out while
 * the user moves to another screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"

namespace {

std::string person(const std::string& id, const std::string& name) {
    return "<item><userId>" + id + "</userId><userName>" + name +
           "</userName><userHead></userHead><userSex>1"
           "</userSex><userSign></userSign></item>";
}

// The messages screen reached from the circles hub, on its friends pane.
class MessagesSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override {
        // Answers are set before the script runs, since the login and the friends pane ask for
        // them on the way.
        server().reply("phoneLogin",
                       FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName></rs>"));
        server().reply("getFriendList", FakeReply::xml("<rs>" + person("2", "Tom") + person("3", "Tim") +
                                                       person("4", "Bob") + "</rs>"));
        server().reply(
            "getMessageSession",
            FakeReply::xml("<rs><item><userId>5</userId><userName>李雷</userName><message>在吗</message>"
                           "<regTime>10:20</regTime><isRead>0</isRead></item></rs>"));
        run(std::string(loginScript) + "tab 0\nwait 1\nrow tableView 1 1\nwait 1\ntap friendBtn\nwait 1\n");
    }
    FakeServer& server() { return device.server(); }
    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t found = 0;
        // Moving on by one character counts overlapping matches too: "aa" is found twice in "aaa".
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++found;
        }
        return found;
    }
};

TEST_F(MessagesSimTest, ANarrowedSearchShowsOnlyTheRowsOfItsResult) {
    run("type searchField T\ntype searchField o\n");
    const std::string shown = run("screen\n");
    // A cell outside the table's rows is listed without a row's name.
    EXPECT_EQ(count(shown, "\nnameLabel"), 0u) << shown;
    // Counts printed uses of the section's prefix, not rows: a cell's controls each carry it, as
    // `chatHomeTable[0,0].nameLabel` does.
    EXPECT_EQ(count(shown, "chatHomeTable[0,"), 6u) << shown;
    EXPECT_NE(shown.find("chatHomeTable[0,0].nameLabel label \"Tom\""), std::string::npos) << shown;
}

TEST_F(MessagesSimTest, APersonAnsweredOnceAConversationIsOpenOpensNoPageOverIt) {
    server().reply("getAllInformationById", FakeReply::stall());
    run("row chatHomeTable 0 1\ntap recentBtn\nwait 1\nrow recentTable 0\nwait 1\n");
    // The answer is for person 2, while the open conversation is the one with person 5. It is
    // released only after that conversation is on screen.
    server().reply("getAllInformationById", FakeReply::xml("<rs><rt>0</rt><userId>2</userId></rs>"));
    server().releaseStalled();
    const std::string shown = run("wait 1\nscreen\n");
    EXPECT_NE(shown.find("screen ChatViewController"), std::string::npos) << shown;
}

// The send's time-out comes after the user left the conversation: the phone tells it over the
// messages screen the user is back on.
TEST_F(MessagesSimTest, ATextWhoseSendTimesOutAfterLeavingTheChatIsTold) {
    server().reply("getIosMsgList", FakeReply::xml("<rs></rs>"));
    server().reply("addMessage", FakeReply::xml("<rs><rt>0</rt></rs>"));
    run("tap recentBtn\nwait 1\nrow recentTable 0\nwait 1\n"
        "net hold addMessage\ntype inputText 早上好\ntap senderButton\nwait 0\ntap backBtn\nwait 1\n");
    // The text must have reached the server before the clock moves on. Its answer stays held to
    // the end, so the overlay comes from the time-out and not from a refusal.
    ASSERT_TRUE(server().waitForCommands("addMessage", 1, Device::ioBoundSeconds));
    const std::string shown = run("wait 15\nscreen\n");
    EXPECT_NE(shown.find("screen ChatHomeViewController"), std::string::npos) << shown;
    EXPECT_NE(shown.find("overlay \"网络不给力\""), std::string::npos) << shown;
}

}  // namespace
