#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ScriptedPhone.h"

namespace {

// A screen's load and the cover it shows meanwhile: from the login to the screen, the event that
// starts the load, the kind of request it is (a command's opType, `page` or `upload`), and a
// control that the cover keeps from the finger while the load is out.
struct CoveredLoad {
    const char* name;
    const char* road;
    const char* load;
    const char* kind;
    const char* control;
};

// How the load ends, said in events around the one that starts it.
struct LoadEnding {
    const char* name;
    // Events before the load starts and after it, `KIND` standing for the load's kind.
    const char* before;
    const char* after;
    // Whether the load is still out (its cover up) once what came at once was taken.
    bool staysOut;
};

class LoadCoverSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        // A held answer is not in flight: the settling must not wait for it.
        phone.setSettleBound(5);
    }
    static std::string withKind(std::string events, const std::string& kind) {
        for (std::size_t at = events.find("KIND"); at != std::string::npos; at = events.find("KIND", at)) {
            events.replace(at, 4, kind);
        }
        return events;
    }
    // The cover's own picture, named where the cover keeps no control from the finger.
    static constexpr const char* loadingPicture = "loadImage";
    // Whether the control, as `screen` printed it last, is behind the loading cover (the picture:
    // shown).
    static bool covered(const std::string& shown, const std::string& control) {
        const std::string line = lineOf(shown, control);
        return control == loadingPicture ? !line.empty()
                                         : line.find("covered by loadbackView") != std::string::npos;
    }
    // Whether `screen` printed the control at all: a check of the cover that cannot pass by a
    // control gone missing.
    static bool listed(const std::string& shown, const std::string& control) {
        return control == loadingPicture || !lineOf(shown, control).empty();
    }
};

class EndedLoadSimTest : public LoadCoverSimTest,
                         public ::testing::WithParamInterface<std::tuple<CoveredLoad, LoadEnding>> {};

class LeftLoadSimTest : public LoadCoverSimTest, public ::testing::WithParamInterface<CoveredLoad> {};

// Whatever ends the load, its cover comes down with it, and the control is within reach again.
TEST_P(EndedLoadSimTest, ComesDownWhenTheLoadEnds) {
    const auto& [load, ending] = GetParam();
    run(std::string(loginScript) + load.road);
    const std::string out = run(withKind(ending.before, load.kind) + load.load + "wait 0\nscreen\n");
    ASSERT_TRUE(listed(out, load.control)) << out;
    EXPECT_EQ(covered(out, load.control), ending.staysOut) << out;

    const std::string ended = run(withKind(ending.after, load.kind) + "screen\n");
    ASSERT_TRUE(listed(ended, load.control)) << ended;
    EXPECT_FALSE(covered(ended, load.control)) << ended;
}

// The run's details reached with its chart pages unloaded (opened offline); coming back from the
// circle picker reloads the page in view, 详情.
constexpr const char* toRunDetailsOnAFailedPage =
    "app wechat 1\ntab 3\nrow tableView 1 1\nwait 1\nnet off\nrow tableView 0\nwait 1\ntap 详情\nnet on\n"
    "tap btnShare\ntap 分享到圈子\nwait 1\n";

constexpr CoveredLoad runChartPage{"RunChartPage", toRunDetailsOnAFailedPage, "back\n", "page", "bottomView"};
constexpr const char* headPictureRoad = "tab 3\nrow tableView 0 1\nwait 1\nrow tableView 3 1\nalert 1\n";
constexpr CoveredLoad activityPageLoad{"ActivityPage", "tab 2\nwait 1\n", "row tableView 0\n", "page",
                                       "btnJoin"};
constexpr CoveredLoad friendsPane{"FriendsPane", "tab 0\nwait 1\nrow tableView 1 1\nwait 1\n",
                                  "tap friendBtn\n", "getFriendList", "searchField"};
// A free sign-up: the page's overlay, and its join button closed, until the write ends.
constexpr CoveredLoad signUpLoad{"FreeSignUp", "tab 2\nwait 1\nrow tableView 0\nwait 1\n",
                                 "tap btnJoin\ntap btnOK\ntype txPhone 13800000000\ntap btnOK\n",
                                 "applyFreeActivity", "btnJoin"};
// The chat room of one's own circle, covered until its first poll ends; its input bar stands in
// front of the cover.
constexpr CoveredLoad roomFirstPoll{"RoomFirstPoll",
                                    "tab 0\nwait 1\nrow tableView 0 1\nwait 1\nrow mineTableView 0\nwait 1\n",
                                    "row tableView 4\n", "findChatSociatyList", "loadImage"};
constexpr CoveredLoad headPicture{"HeadPicture", headPictureRoad, "pick 1\n", "upload", "backBtn"};

INSTANTIATE_TEST_SUITE_P(
    Loads, EndedLoadSimTest,
    ::testing::Combine(::testing::Values(runChartPage, activityPageLoad, friendsPane, roomFirstPoll,
                                         headPicture, signUpLoad),
                       ::testing::Values(LoadEnding{"Answered", "net hold KIND\n",
                                                    "net release KIND\nwait 1\n", true},
                                         LoadEnding{"TimedOut", "net hold KIND\n",
                                                    "wait 61\nnet release KIND\nwait 1\n", true},
                                         LoadEnding{"Offline", "net off\n", "net on\n", false})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// Two loads under one cover: the head picture's upload, and the record asked again as the picker
// closes. The record's answer leaves the cover up while the upload is out.
TEST_F(LoadCoverSimTest, StaysUpWhileAnyOfItsLoadsIsOut) {
    run(std::string(loginScript) + headPictureRoad);
    const std::string recordIn = run("net hold upload\npick 1\nwait 0\nscreen\n");
    ASSERT_EQ(device.server().commands("getUserInfoById").size(), 2u);
    EXPECT_TRUE(covered(recordIn, "backBtn")) << recordIn;

    const std::string uploaded = run("net release upload\nwait 1\nscreen\n");
    EXPECT_FALSE(covered(uploaded, "backBtn")) << uploaded;
}

// A newer ask of the same list cancels the one out: the cover stays for the newer ask and comes down
// with it.
TEST_F(LoadCoverSimTest, StaysForTheAskThatCancelledItsLoad) {
    run(std::string(loginScript) + friendsPane.road);
    const std::string first = run("net hold getFriendList\ntap friendBtn\nwait 0\nscreen\n");
    EXPECT_TRUE(covered(first, friendsPane.control)) << first;

    const std::string again = run("net hold getFriendList\ntap recentBtn\ntap friendBtn\nwait 0\nscreen\n");
    ASSERT_EQ(device.server().commands("getFriendList").size(), 2u);
    EXPECT_TRUE(covered(again, friendsPane.control)) << again;

    const std::string answered = run("net release getFriendList\nwait 1\nscreen\n");
    ASSERT_TRUE(listed(answered, friendsPane.control)) << answered;
    EXPECT_FALSE(covered(answered, friendsPane.control)) << answered;
}

// A refused first poll draws nothing, and its cover comes down with it.
TEST_F(LoadCoverSimTest, ComesDownWithARefusedFirstPollOfTheRoom) {
    device.server().reply(roomFirstPoll.kind, FakeReply::xml("<rs><rt>1</rt></rs>"));
    run(std::string(loginScript) + roomFirstPoll.road);
    const std::string refused = run(std::string(roomFirstPoll.load) + "wait 1\nscreen\n");
    ASSERT_TRUE(shows(refused, "screen ChatRoomViewController")) << refused;
    EXPECT_FALSE(covered(refused, roomFirstPoll.control)) << refused;
}

// A screen left for a chat opened from a notification while its load is out: the load ends
// meanwhile, and the cover is down when the user comes back.
TEST_P(LeftLoadSimTest, FindsTheCoverDownOnComingBack) {
    const CoveredLoad& load = GetParam();
    run(std::string(loginScript) + load.road);
    const std::string out = run(std::string("net hold ") + load.kind + "\n" + load.load + "wait 0\nscreen\n");
    EXPECT_TRUE(covered(out, load.control)) << out;

    const std::string away =
        run("background\npush {\"type\":21,\"userId\":\"2002\",\"msg\":{\"userId\":\"2002\"}}\nwait 1\n"
            "row recentTable 0\nwait 1\nscreen\n");
    ASSERT_TRUE(shows(away, "screen ChatViewController")) << away;
    const std::string back =
        run(std::string("net release ") + load.kind + "\nwait 1\nback\nwait 1\nback\nwait 1\nscreen\n");
    ASSERT_TRUE(listed(back, load.control)) << back;
    EXPECT_FALSE(covered(back, load.control)) << back;
}

INSTANTIATE_TEST_SUITE_P(Loads, LeftLoadSimTest,
                         ::testing::Values(runChartPage, activityPageLoad, headPicture),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
