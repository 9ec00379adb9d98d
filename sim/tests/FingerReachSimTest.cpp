#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "ScriptedPhone.h"

namespace {

// What `screen` shows within a finger's reach, against what `tap` then does, on the canned
// server's answers.
class FingerReachSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override { answerAsTheCannedServer(); }
};

TEST_F(FingerReachSimTest, EveryControlScreenFlagsOutOfReachIsRefusedATapInTheSameWords) {
    run(std::string(loginScript) + "tab 3\nwait 1\n");
    const std::string shown = run("screen\n");
    for (const char* line : {"tableView[1,4].fansBtn button \"\" [covered by tabButton1]",
                             "tableView[1,4].followBtn button \"\" [covered by tabButton2]",
                             "tableView[2,0].btnQuite button \"退出登录\" [off screen]"}) {
        EXPECT_TRUE(shows(shown, line)) << line << "\n" << shown;
    }

    // Every flagged line of the profile tab, labels and pictures too.
    const std::regex flagged(R"(^(\S+) \S+ ".*" \[(?:.*, )?(off screen|covered by (\S+))\]$)");
    std::istringstream lines(shown);
    int refusals = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch parts;
        if (!std::regex_match(line, parts, flagged)) {
            continue;
        }
        const std::string name = parts[1];
        const std::string why = parts[3].matched ? "is covered by " + parts[3].str() : "is not on screen";
        EXPECT_EQ(refusalOf("tap " + name), name + " " + why) << line;
        ++refusals;
    }
    EXPECT_GE(refusals, 3) << shown;

    // Scrolled up from under the tab bar, the same controls are within reach.
    const std::string scrolled = run("scroll tableView 0 2\nscreen\n");
    for (const char* line : {"tableView[1,4].fansBtn button \"\"", "tableView[1,4].followBtn button \"\"",
                             "tableView[2,0].btnQuite button \"退出登录\""}) {
        EXPECT_TRUE(shows(scrolled, line)) << line << "\n" << scrolled;
    }
    const std::string asked = run("tap tableView[2,0].btnQuite\nscreen\n");
    EXPECT_TRUE(shows(asked, "lbText label \"确定退出\"")) << asked;
}

TEST_F(FingerReachSimTest, TheEmojiPanelsDeleteKeyIsTheOneOfItsPageInView) {
    run(std::string(loginScript) +
        "tab 0\nwait 1\nrow tableView 1 1\nwait 1\nrow recentTable 0\nwait 1\n"
        "type inputText 好的\ntap emojiKeyBtn\ntap emoji_1\n");
    const std::string firstPage = run("tap faceDelete\nscreen\n");
    EXPECT_TRUE(shows(firstPage, "inputText textview \"好的[微笑\"")) << firstPage;
    EXPECT_TRUE(shows(firstPage, "faceDelete button \"\" picture \"faceDelete\"")) << firstPage;
    EXPECT_TRUE(shows(firstPage, "faceDelete button \"\" picture \"faceDelete\" [off screen]")) << firstPage;

    // The panel turned to its second page: its own delete key is the one in view.
    const std::string secondPage = run("scroll scrollView 375 0\ntap faceDelete\nscreen\n");
    EXPECT_TRUE(shows(secondPage, "pageControl pages \"2/5\"")) << secondPage;
    EXPECT_TRUE(shows(secondPage, "inputText textview \"好的[微\"")) << secondPage;
}

// A loading cover is a plain view: as on the phone, it takes every touch below its top, so the
// circle home's join button under it is out of reach while the join is with the server.
TEST_F(FingerReachSimTest, ALoadingCoverTakesTheTouchesOfWhatItCovers) {
    // The banner opens a circle the runner has not joined.
    device.server().reply("findSocInfoBySocId",
                          FakeReply::xml("<rs><rt>0</rt><socId>3004</socId><socName>钱塘江跑团</socName>"
                                         "<regUserId>2003</regUserId></rs>"));
    run(std::string(loginScript) + "tab 0\nwait 1\ntap scrollView\nwait 1\n");
    const std::string joining = run("net hold addInToSoc\ntap 申请加入\nwait 1\nscreen\n");
    // The join's own gate disables it too; the cover is what keeps the finger off.
    EXPECT_TRUE(
        shows(joining, "tableView[0,6].createBtn button \"申请加入\" [disabled, covered by loadbackView]"))
        << joining;
    EXPECT_TRUE(shows(joining, "btnBack button \"返回\"")) << joining;
    EXPECT_EQ(refusalOf("tap 申请加入"), "申请加入 is disabled");
    EXPECT_EQ(device.server().commands("addInToSoc").size(), 1u);
}

}  // namespace
