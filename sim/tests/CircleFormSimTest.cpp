/*
 * Drives the circle creation form on a scripted phone against a fake server, then checks the
 * screen dumps and the commands that server received. Replies are set before the script that needs
 * them runs, and the phone keeps its state from one run to the next, so later scripts carry on
 * from the screen the earlier ones left. The cases cover reaching the form's controls by name, an
 * upload that yields no usable logo, and the form closing with something still open above it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"

namespace {

class CircleFormSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override {
        device.server().reply(
            "phoneLogin",
            FakeReply::xml("<rs><rt>0</rt><userId>1001</userId><userName>晨跑者</userName></rs>"));
    }
};

TEST_F(CircleFormSimTest, TheBackgroundUnderTheLogoAndTheNameInItsRowAreReachedByTheirScreenNames) {
    const std::string form =
        run(std::string(loginScript) + "tab 0\nwait 1\nrow tableView 2 0\nwait 1\nscreen\n");
    ASSERT_TRUE(shows(form, "screen GuildCreateViewController")) << form;
    // The leading newline ties the match to the start of a dump line, so a longer name that merely
    // ends in this one does not count.
    ASSERT_NE(form.find("\ntableView[0,1].guildText field"), std::string::npos) << form;

    // The logo sits on the background's centre; the finger touches the background beside it.
    const std::string sheet = run("tap guildBackImg\nscreen\n");
    EXPECT_NE(sheet.find("sheet \"选取圈子背景\""), std::string::npos) << sheet;

    // Picking first answers the sheet left open by the run above. The text then goes from 运河晨跑 to
    // 运河晨跑队 with the paste, and the erase takes the last character off again.
    const std::string named =
        run("tap 从相册中选取\npick 1\nwait 1\n"
            "type tableView[0,1].guildText 运河晨跑\npaste tableView[0,1].guildText 队\n"
            "erase tableView[0,1].guildText\nreturn tableView[0,1].guildText\nscreen\n");
    EXPECT_TRUE(shows(named, "tableView[0,1].guildText field \"运河晨跑\"")) << named;
}

// The upload answers with a blank name for the logo: nothing is saved, and the form keeps what
// was entered for another "创建".
TEST_F(CircleFormSimTest, AnUploadNamingABlankLogoSavesNoCircle) {
    device.server().reply("getSocTypeList", FakeReply::xml("<rs><socType></socType></rs>"));
    // The result code is 0, so the upload itself succeeds and only the empty name before the comma
    // can stop the save.
    device.server().replyToUploads(FakeReply::xml("<rs><rt>0</rt><fileNames>,bg.jpg</fileNames></rs>"));
    const std::string shown =
        run(std::string(loginScript) +
            "tab 0\nwait 1\nrow tableView 2 0\nwait 1\n"
            "tap guildHead\ntap 从相册中选取\npick 1\nwait 1\n"
            "type tableView[0,1].guildText 运河晨跑队\ntap loadbackView\n"
            "row tableView 2\nwait 1\ntype textField 每周六早上六点半集合。\ntap saveBtn\nwait 1\n"
            "tap 创建\nwait 1\nscreen\n");
    // Without an upload seen here, the empty saveSoc list below could just mean the form never got
    // as far as sending.
    ASSERT_TRUE(device.server().waitForUploads(1));
    EXPECT_TRUE(device.server().commands("saveSoc").empty());
    const std::string after = shown.substr(shown.rfind("screen "));
    EXPECT_TRUE(shows(after, "screen GuildCreateViewController")) << after;
    EXPECT_TRUE(shows(after, "overlay \"上传失败\"")) << after;
    EXPECT_TRUE(shows(after, "tableView[0,1].guildText field \"运河晨跑队\"")) << after;
    EXPECT_EQ(after.find("创建成功"), std::string::npos) << after;
}

// The form closes itself once the server made its circle; what the runner opened from it while
// the circle was with the server goes with it, and the hub is in front, taking taps.
struct OpenedFromTheForm {
    const char* name;
    const char* opens;
    const char* standing;
};

class FormClosingSimTest : public ::testing::TestWithParam<OpenedFromTheForm>, protected ScriptedPhone {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        // Here the first name is filled, so creation goes on to saveSoc.
        device.server().replyToUploads(
            FakeReply::xml("<rs><rt>0</rt><fileNames>p/logo.jpg,p/bg.jpg</fileNames></rs>"));
    }
};

TEST_P(FormClosingSimTest, TakesDownWhatTheFormOpened) {
    const OpenedFromTheForm& opened = GetParam();
    // The hold comes before the tap on 创建; set afterwards, the answer could close the form before
    // anything was opened from it.
    run(std::string(loginScript) +
        "tab 0\nwait 1\nrow tableView 2 0\nwait 1\ntap guildHead\ntap 从相册中选取\npick 1\nwait 1\n"
        "type tableView[0,1].guildText 运河晨跑队\ntap loadbackView\n"
        "row tableView 2\nwait 1\ntype textField 每周六早上六点半集合。\ntap saveBtn\nwait 1\n"
        "net hold saveSoc\ntap 创建\nwait 1\n");
    ASSERT_TRUE(device.server().waitForCommands("saveSoc", 1, Device::ioBoundSeconds));
    const std::string standing = run(std::string(opened.opens) + "screen\n");
    // Proves the sheet or picker was really up, so that its absence after the release means
    // something.
    ASSERT_NE(standing.find(opened.standing), std::string::npos) << standing;

    const std::string closed = run("net release saveSoc\nwait 1\nscreen\n");
    // Keeps only the last dump.
    const std::string after = closed.substr(closed.rfind("> screen"));
    EXPECT_TRUE(shows(after, "screen GuildInteractionViewController")) << after;
    EXPECT_TRUE(shows(after, "overlay \"创建成功\"")) << after;
    EXPECT_EQ(after.find("sheet \""), std::string::npos) << after;
    run("row tableView 0 1\nwait 1\n");
}

INSTANTIATE_TEST_SUITE_P(Opened, FormClosingSimTest,
                         ::testing::Values(OpenedFromTheForm{"TheLogosSheet", "tap guildHead\n",
                                                             "sheet \"选取圈子头像\""},
                                           OpenedFromTheForm{"ThePicker", "tap guildHead\ntap 从相册中选取\n",
                                                             "screen ImagePickerController"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
