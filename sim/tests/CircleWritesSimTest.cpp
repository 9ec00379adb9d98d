#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ScriptedPhone.h"
#include "circles/GuildDetailsViewController.h"

namespace {

// Waits bound real I/O, not the phone's time: a busy machine may take a while.

const char* const ownCircle =
    "<rt>0</rt><socId>3101</socId><socName>晨跑者俱乐部</socName><regUserId>1001</regUserId>"
    "<countUser>4</countUser><cityName>杭州</cityName><desc>每天六点</desc><state>1</state>";
const char* const otherCircle =
    "<rt>0</rt><socId>3202</socId><socName>夜跑团</socName><regUserId>2002</regUserId>"
    "<countUser>9</countUser><cityName>杭州</cityName><desc>每晚八点</desc>";
const char* const people =
    "<rs><soc><item><userId>1001</userId><userName>晨跑者</userName></item>"
    "<item><userId>30</userId><userName>阿杰</userName></item>"
    "<item><userId>31</userId><userName>小林</userName></item></soc></rs>";

class CircleWritesSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    // From the circles tab to one's own circle's home.
    static constexpr const char* toOwnHome =
        "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\n";
    // From the circles tab to the home of a circle found by its name.
    static constexpr const char* toFoundHome =
        "tab 0\nwait 1\nrow tableView 0 0\nwait 1\ntap serchBtn\ntype textField 夜跑\nwait 1\n"
        "row tabLeView 0\nwait 1\n";

    void SetUp() override {
        serveTheCirclesTab(ownCircle, otherCircle);
        server().reply("findSocInfoBySocId", FakeReply::xml(std::string("<rs>") + ownCircle + "</rs>"));
        server().reply("findSocUsersBySocId", FakeReply::xml(people));
        server().reply("findNewSocUsers", FakeReply::xml(people));
    }
    FakeServer& server() { return device.server(); }
    // What a script printed whose last event the phone cannot carry out.
};

// 申请加入 while the join is held: the button shows it takes no taps there and on the circle's
// home opened again; one join is sent and its answer told.
TEST_F(CircleWritesSimTest, AJoinHeldTakesNoSecondTapOnAnyHomeOfTheCircle) {
    server().reply("findSocInfoBySocId", FakeReply::xml(std::string("<rs>") + otherCircle + "</rs>"));
    server().reply("addInToSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    std::string shown =
        run(std::string(loginScript) + toFoundHome + "net hold addInToSoc\ntap 申请加入\nwait 0\nscreen\n");
    EXPECT_NE(lineOf(shown, "createBtn").find("disabled"), std::string::npos) << shown;
    EXPECT_NE(refusalOf("tap 申请加入").find("disabled"), std::string::npos);

    shown = run("back\nwait 1\nrow tabLeView 0\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(shown, "screen GuildDetailsViewController")) << shown;
    EXPECT_NE(lineOf(shown, "createBtn").find("disabled"), std::string::npos) << shown;

    shown = run("net release addInToSoc\nwait 0\nscreen\n");
    EXPECT_NE(shown.find("overlay \"申请成功\""), std::string::npos) << shown;
    ASSERT_TRUE(server().waitForCommands("addInToSoc", 1, Device::ioBoundSeconds));
    EXPECT_EQ(server().commands("addInToSoc").size(), 1u);
}

// A removal held: the member's row takes no second swipe; one removal goes, told once.
TEST_F(CircleWritesSimTest, ARemovalHeldTakesNoSecondSwipeOfThatMember) {
    server().reply("outSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    run(std::string(loginScript) + toOwnHome +
        "row tableView 2\nwait 1\nnet hold outSoc\nswipe tableView 1\ntap 剔除圈子\nwait 0\n");
    EXPECT_NE(refusalOf("swipe tableView 1").find("row 1 of tableView takes no swipe to delete"),
              std::string::npos);
    const std::string shown = run("net release outSoc\nwait 0\nscreen\n");
    EXPECT_NE(shown.find("overlay \"剔除成功\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("阿杰"), std::string::npos) << shown;
    EXPECT_EQ(server().fieldValues("outSoc", "userId"), std::vector<std::string>{"30"});
}

// 同意 held: neither 同意 nor 拒绝加入 reaches that applicant until the answer.
TEST_F(CircleWritesSimTest, AnAcceptanceHeldTakesNoOtherDecisionOnThatApplicant) {
    server().reply("agreeSocUser", FakeReply::xml("<rs><rt>0</rt></rs>"));
    std::string shown = run(std::string(loginScript) + toOwnHome +
                            "row tableView 5\nwait 1\nnet hold agreeSocUser\ntap tableView[0,1].acceptBtn\n"
                            "wait 0\nscreen\n");
    EXPECT_NE(lineOf(shown, "tableView[0,1].acceptBtn").find("disabled"), std::string::npos) << shown;
    EXPECT_EQ(lineOf(shown, "tableView[0,2].acceptBtn").find("disabled"), std::string::npos) << shown;
    refusalOf("swipe tableView 1");
    shown = run("net release agreeSocUser\nwait 0\nscreen\n");
    EXPECT_NE(shown.find("overlay \"审核通过\""), std::string::npos) << shown;
    EXPECT_EQ(server().commands("agreeSocUser").size(), 1u);
    EXPECT_TRUE(server().commands("deleteSocUser").empty());
}

// A logo held from its upload to the command naming it: the logo takes no second change.
TEST_F(CircleWritesSimTest, ALogoChangeHeldTakesNoSecondChange) {
    server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>up/1.jpg</fileNames></rs>"));
    server().reply("updateSocInfoSetSocLogo", FakeReply::xml("<rs><rt>0</rt></rs>"));
    std::string shown = run(std::string(loginScript) + toOwnHome +
                            "tap guildHead\ntap 从相册中选取\npick 1\nwait 1\nnet hold upload\n"
                            "net hold updateSocInfoSetSocLogo\nalert 0\nwait 0\nscreen\n");
    EXPECT_NE(lineOf(shown, "guildHead").find("ignores touches"), std::string::npos) << shown;
    shown = run("net release upload\nwait 0\nscreen\n");
    EXPECT_NE(lineOf(shown, "guildHead").find("ignores touches"), std::string::npos) << shown;
    shown = run("net release updateSocInfoSetSocLogo\nwait 0\nscreen\n");
    EXPECT_NE(shown.find("overlay \"更改成功\""), std::string::npos) << shown;
    EXPECT_EQ(lineOf(shown, "guildHead").find("ignores touches"), std::string::npos) << shown;
    EXPECT_EQ(server().uploads().size(), 1u);
}

struct HeldPicture {
    const char* name;
    const char* picture;
    const char* opType;
};

void PrintTo(const HeldPicture& change, std::ostream* out) {
    *out << change.name;
}

class HeldPictureSimTest : public CircleWritesSimTest, public ::testing::WithParamInterface<HeldPicture> {};

// A picture changed with its answer held, the home left and opened again: the home in front shows
// the picture the server took, as the one that sent it does.
TEST_P(HeldPictureSimTest, ShowsOnTheHomeOpenedAgain) {
    const HeldPicture& change = GetParam();
    server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>up/1.jpg</fileNames></rs>"));
    server().reply(change.opType, FakeReply::xml("<rs><rt>0</rt></rs>"));
    // The home shows the pictures of the circle's record until one is changed.
    serveCannedPage("/vt/logo1.jpg");
    serveCannedPage("/vt/back1.jpg");
    server().reply("findSocInfoBySocId",
                   FakeReply::xml(std::string("<rs>") + ownCircle + "<socLogo>" + server().baseUrl() +
                                  "/vt/logo1.jpg</socLogo><backLogo>" + server().baseUrl() +
                                  "/vt/back1.jpg</backLogo></rs>"));
    run(std::string(loginScript) + toOwnHome + "tap " + change.picture +
        "\ntap 从相册中选取\npick 1\nwait 1\n" + "net hold " + change.opType + "\nalert 0\nwait 0\n");
    ASSERT_TRUE(server().waitForCommands(change.opType, 1, Device::ioBoundSeconds));
    const auto* sender = dynamic_cast<GuildDetailsViewController*>(device.topScreen());
    ASSERT_NE(sender, nullptr);
    run("back\nwait 1\nrow mineTableView 0\nwait 1\n");
    auto* home = dynamic_cast<GuildDetailsViewController*>(device.topScreen());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home, sender);

    const std::string loaded = lineOf(run("screen\n"), change.picture);
    ASSERT_NE(loaded.find(server().baseUrl()), std::string::npos) << loaded;

    const std::string told = run(std::string("net release ") + change.opType + "\nwait 0\nscreen\n");
    EXPECT_TRUE(shows(told, "overlay \"更改成功\"")) << told;
    // What the runner reads of it no longer names the picture it replaced.
    EXPECT_EQ(lineOf(told, change.picture), std::string(change.picture) + " image \"\"") << told;
    // The JPEG sent, not a placeholder of the bundle.
    const auto& shown = std::string(change.picture) == "guildHead" ? home->guildHead : home->guildBackImg;
    ASSERT_TRUE(shown->image());
    EXPECT_TRUE(shown->image()->name().empty()) << shown->image()->name();
}

INSTANTIATE_TEST_SUITE_P(Pictures, HeldPictureSimTest,
                         ::testing::Values(HeldPicture{"Logo", "guildHead", "updateSocInfoSetSocLogo"},
                                           HeldPicture{"Background", "guildBackImg",
                                                       "updateSocInfoSetBackLogo"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The description editor opened again while its save is held takes no edits until the answer.
TEST_F(CircleWritesSimTest, ADescriptionHeldLeavesTheReopenedEditorTakingNoEdits) {
    server().reply("updateSocInfoSetDesc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    std::string shown =
        run(std::string(loginScript) + toOwnHome +
            "row tableView 1\nwait 1\ntype textField ，风雨无阻\nnet hold updateSocInfoSetDesc\n"
            "tap saveBtn\nwait 0\nrow tableView 1\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(shown, "screen GuildBrieflyViewController")) << shown;
    EXPECT_NE(lineOf(shown, "saveBtn").find("disabled"), std::string::npos) << shown;
    EXPECT_NE(lineOf(shown, "textField").find("disabled"), std::string::npos) << shown;
    refusalOf("type textField 再加一句");
    shown = run("net release updateSocInfoSetDesc\nwait 0\nscreen\n");
    EXPECT_EQ(lineOf(shown, "saveBtn").find("disabled"), std::string::npos) << shown;
    EXPECT_EQ(server().fieldValues("updateSocInfoSetDesc", "desc"),
              std::vector<std::string>{"每天六点，风雨无阻"});
}

// A notification's chat opened over the creation form while its save is held: the success closes
// the form under it, and the chat stays in front.
TEST_F(CircleWritesSimTest, ACreationClosesItsFormUnderAChatOpenedMeanwhile) {
    server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>l.jpg,b.jpg</fileNames></rs>"));
    server().reply("saveSoc", FakeReply::xml("<rs><rt>0</rt></rs>"));
    std::string shown =
        run(std::string(loginScript) +
            "tab 0\nwait 1\nrow tableView 2 0\nwait 1\ntap guildHead\ntap 从相册中选取\npick 1\nwait 1\n"
            "type tableView[0,1].guildText 运河晨跑队\ntap loadbackView\n"
            "row tableView 2\nwait 1\ntype textField 每周六早上六点半集合。\ntap saveBtn\nwait 1\n"
            "net hold saveSoc\ntap 创建\nwait 0\nscreen\n");
    EXPECT_NE(lineOf(shown, "createBtn").find("disabled"), std::string::npos) << shown;
    shown = run("background\npush {\"type\":22,\"userId\":\"u8\"}\nwait 1\nscreen\n");
    const std::string chat = shown.substr(shown.rfind("screen "),
                                          shown.find('\n', shown.rfind("screen ")) - shown.rfind("screen "));
    EXPECT_NE(chat, "screen GuildCreateViewController") << shown;
    shown = run("net release saveSoc\nwait 0\nscreen\n");
    EXPECT_NE(shown.find("overlay \"创建成功\""), std::string::npos) << shown;
    EXPECT_TRUE(shows(shown, chat)) << shown;
    shown = run("back\nwait 1\nscreen\n");
    EXPECT_FALSE(shows(shown, "screen GuildCreateViewController")) << shown;
    EXPECT_EQ(server().commands("saveSoc").size(), 1u);
}

}  // namespace
