#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

// As on the phone, a table has cells only for the rows in and near view: of 1,100 conversations,
// one far below the fold is out of reach for every event until scrolled to, then acts; the list
// fetched again shorter while scrolled far down settles within its rows.
TEST_F(FingerReachSimTest, ARowFarBelowTheFoldIsOutOfReachUntilScrolledTo) {
    auto session = [](int index) {
        return "<item><userId>" + std::to_string(5000 + index) + "</userId><userName>跑友" +
               std::to_string(index) +
               "</userName><message>在吗</message><regTime>10:20</regTime><isRead>1</isRead></item>";
    };
    std::string sessions;
    for (int index = 0; index < 1100; ++index) {
        sessions += session(index);
    }
    device.server().reply("getMessageSession", FakeReply::xml("<rs>" + sessions + "</rs>"));
    device.server().reply("delSession", FakeReply::xml("<rs><rt>0</rt></rs>"));
    run(std::string(loginScript) + "tab 0\nwait 1\nrow tableView 1 1\nwait 1\n");
    const std::string before = run("screen\n");
    for (const auto& [event, refusal] : std::vector<std::pair<std::string, std::string>>{
             {"row recentTable 1050", "row 1050 of recentTable is not on screen"},
             {"swipe recentTable 1050", "row 1050 of recentTable is not on screen"},
             {"tap recentTable[0,1050].nameLabel", "recentTable[0,1050].nameLabel is not on screen"},
             {"type recentTable[0,1050].nameLabel 跑", "recentTable[0,1050].nameLabel is not on screen"}}) {
        EXPECT_EQ(refusalOf(event), refusal);
    }
    EXPECT_EQ(run("screen\n"), before);
    EXPECT_TRUE(device.server().commands("delSession").empty());

    const std::string scrolled = run("scroll recentTable 1050\nscreen\n");
    EXPECT_TRUE(shows(scrolled, "recentTable[0,1050].nameLabel label \"跑友1050\"")) << scrolled;
    run("swipe recentTable 1050\nwait 1\n");
    ASSERT_EQ(device.server().commands("delSession").size(), 1u);
    EXPECT_EQ(device.server().commands("delSession").front().field("friendId"), "6050");
    const std::string opened = run("row recentTable 1049\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(opened, "screen ChatViewController")) << opened;

    // Back, the list fetched again is a short one: it settles within its rows, the first in view.
    device.server().reply("getMessageSession", FakeReply::xml("<rs>" + session(0) + "</rs>"));
    const std::string shorter = run("back\nwait 1\nscreen\n");
    EXPECT_TRUE(shows(shorter, "recentTable[0,0].nameLabel label \"跑友0\"")) << shorter;
    run("row recentTable 0\nwait 1\n");
}

// Pulled past either end, a short diary week springs back within its content: its first row stays
// on screen to be opened.
TEST_F(FingerReachSimTest, APulledListSpringsBackWithinItsContent) {
    run(std::string(loginScript) + "tab 3\nwait 1\nrow tableView 1 1\nwait 1\n");
    for (const char* pull : {"pull tableView up\n", "pull tableView down\n"}) {
        const std::string opened = run(std::string(pull) + "wait 1\nrow tableView 0\nwait 1\nscreen\n");
        EXPECT_TRUE(shows(opened, "screen RecordDetailsViewController")) << pull << opened;
        run("back\nwait 1\n");
    }
}

// Every event that touches, as a finger makes it: on a screen where it acts, and where the same
// control is out of reach (a loading cover in front, below the fold), refused in the words of
// `tap`, changing nothing.
struct TouchCase {
    std::string name;
    // From the login to a screen where the event acts.
    std::string inReach;
    // From the login to the same control out of a finger's reach.
    std::string outOfReach;
    std::string event;
    std::string refusal;
};

void PrintTo(const TouchCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string toOwnCircle = "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\n";
// The composer, a text typed and the typing ended; then its post with the server, the loading cover
// over the screen.
const std::string toComposer =
    toOwnCircle + "row tableView 3\nwait 1\ntap issueBtn\nwait 1\ntype commentText 晨跑\ntap loadbackView\n";
const std::string toComposerPosting = toComposer + "net hold upload\ntap issueCommentBtn\nwait 1\n";
// The activities tab, and the same while its list is with the server: a loading cover over it.
const std::string toActivities = "tab 2\nwait 1\n";
const std::string toActivitiesLoading = "net hold getActivityList\n" + toActivities;
// The members, whom the circle's owner removes by a swipe.
const std::string toMembers = toOwnCircle + "row tableView 2\nwait 1\n";
// A post: its supporters' row lies below the post until scrolled to.
const std::string toPost = toOwnCircle + "row tableView 3\nwait 1\nrow totalTable 0\nwait 1\n";
const std::string toPostSupporters = toPost + "scroll tableView 1\n";
// The login screen after a logout, in registration mode; its code field hides in login mode.
const std::string toRegistration =
    "tab 3\nwait 1\nscroll tableView 0 2\ntap tableView[2,0].btnQuite\ntap btnOK\nwait 1\n";
const std::string toLoginMode = toRegistration + "tap btnTabLogin\n";
// The signature editor, and the same while its save is with the server.
const std::string toSignatureEditor = "tab 3\nwait 1\nrow tableView 0 1\nwait 1\nrow tableView 1 1\n";
const std::string toSignatureSaving = toSignatureEditor + "net hold updateSgin\ntap btnOK\nwait 1\n";
// The post list: its last post lies below the fold until scrolled to.
const std::string toPostList = toOwnCircle + "row tableView 3\nwait 1\n";
const std::string toLastPost = toPostList + "scroll totalTable 11\n";

class FingerEventSimTest : public ::testing::TestWithParam<std::tuple<TouchCase, bool>>,
                           protected ScriptedPhone {
  protected:
    void SetUp() override { answerAsTheCannedServer(); }
};

TEST_P(FingerEventSimTest, ActsWithinReachAndIsRefusedOutOfIt) {
    const auto& [c, inReach] = GetParam();
    if (inReach) {
        run(std::string(loginScript) + c.inReach + c.event + "\n");
        return;
    }
    run(std::string(loginScript) + c.outOfReach);
    const std::string before = run("screen\n");
    EXPECT_EQ(refusalOf(c.event), c.refusal);
    const std::string after = run("screen\n");
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Events, FingerEventSimTest,
    ::testing::Combine(
        ::testing::Values(TouchCase{"Type", toComposer, toComposerPosting, "type commentText 跑",
                                    "commentText is covered by loadbackView"},
                          TouchCase{"Paste", toComposer, toComposerPosting, "paste commentText 跑",
                                    "commentText is covered by loadbackView"},
                          TouchCase{"Erase", toComposer, toComposerPosting, "erase commentText",
                                    "commentText is covered by loadbackView"},
                          TouchCase{"Clear", toComposer, toComposerPosting, "clear commentText",
                                    "commentText is covered by loadbackView"},
                          TouchCase{"Return", toComposer, toComposerPosting, "return commentText",
                                    "commentText is covered by loadbackView"},
                          TouchCase{"TypeHidden", toRegistration, toLoginMode, "type tfRegisterCode 1234",
                                    "tfRegisterCode is hidden"},
                          TouchCase{"TypeDisabled", toSignatureEditor, toSignatureSaving, "type textField 跑",
                                    "textField is disabled"},
                          TouchCase{"ItemCovered", toComposer, toComposerPosting, "item conllection 0",
                                    "conllection is covered by loadbackView"},
                          TouchCase{"ItemBelowTheFold", toPostSupporters, toPost,
                                    "item tableView[0,1].supportCollect 8",
                                    "tableView[0,1].supportCollect is not on screen"},
                          TouchCase{"RowBelowTheFold", toLastPost, toPostList, "row totalTable 11",
                                    "row 11 of totalTable is not on screen"},
                          TouchCase{"Swipe", toMembers, toActivitiesLoading, "swipe tableView 3",
                                    "tableView is covered by loadbackView"},
                          TouchCase{"PullDown", toActivities, toActivitiesLoading, "pull tableView down",
                                    "tableView is covered by loadbackView"},
                          TouchCase{"PullUp", toActivities, toActivitiesLoading, "pull tableView up",
                                    "tableView is covered by loadbackView"},
                          TouchCase{"Drag", toActivities, toActivitiesLoading, "drag tableView start",
                                    "tableView is covered by loadbackView"},
                          TouchCase{"Scroll", toActivities, toActivitiesLoading, "scroll tableView 1",
                                    "tableView is covered by loadbackView"},
                          TouchCase{"ScrollBy", toComposer, toComposerPosting, "scroll conllection 0 10",
                                    "conllection is covered by loadbackView"}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "InReach" : "OutOfReach");
    });

// The back gesture starts at the screen's edge: what stands over the whole window takes it, a
// dialog drawn in the screen's own view goes with the screen.
struct BackCase {
    std::string name;
    // From the login to what stands when the gesture comes.
    std::string road;
    // Why the gesture is refused; empty when it goes back to `under`.
    std::string refusal;
    std::string under;
};

void PrintTo(const BackCase& c, std::ostream* out) {
    *out << c.name;
}

class BackGestureSimTest : public ::testing::TestWithParam<BackCase>, protected ScriptedPhone {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        // The picture of a post's share.
        serveCannedPage("/vt/photo1.jpg");
        signAsTheBundledMerchant();
    }
};

TEST_P(BackGestureSimTest, IsTakenByWhatStandsOverTheWindow) {
    const BackCase& c = GetParam();
    run(std::string(loginScript) + c.road);
    if (c.refusal.empty()) {
        const std::string back = run("back\nwait 1\nscreen\n");
        EXPECT_TRUE(shows(back, "screen " + c.under)) << back;
        return;
    }
    const std::string before = run("screen\n");
    EXPECT_TRUE(refusalOf("back").starts_with(c.refusal)) << refusalOf("back");
    EXPECT_EQ(run("screen\n"), before);
}

const std::string toPostShare = toPost + "tap moreBtn\nrow menuTable 2\nwait 1\ntap 分享到微博\nwait 1\n";

INSTANTIATE_TEST_SUITE_P(
    Stands, BackGestureSimTest,
    ::testing::Values(
        BackCase{"Nothing", toComposer, "", "TopicDetailsViewController"},
        BackCase{"AnAlert", toComposer + "tap backBtn\n", "an alert is in front:  确定退出编辑", ""},
        BackCase{"ASheet", toComposer + "item conllection 0\n", "a sheet is in front: 选取照片", ""},
        BackCase{"APicker", toComposer + "item conllection 0\ntap 从相册中选取\n",
                 "AssetsPickerController is in front", ""},
        // The first share only asks for the phone's account.
        BackCase{"TheWeiboSheet", toPostShare + "alert 0\n" + toPostShare.substr(toPost.size()),
                 "a Weibo sheet is in front", ""},
        // A paid sign-up's message is drawn over the whole window.
        BackCase{"AMessageOverTheWindow",
                 toActivities + "row tableView 1\nwait 1\ntap btnJoin\nwait 1\n" +
                     ScriptedPhone::signUpFieldsScript +
                     "row tableView 8\ntap btnPay\nwait 1\npay alipay 9000\nwait 1\n",
                 "the screen's edge is covered by modalBackdrop", ""},
        BackCase{"ADialogInTheScreensView",
                 toActivities + "row tableView 0\nwait 1\ntap btnJoin\ntap btnOK\nwait 1\n", "",
                 "ActivityViewController"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
