#include <gtest/gtest.h>

#include <string>

#include "ScriptedPhone.h"

namespace {

// The outside applications as a script sets them and answers for them, on the canned server.
class OutsideAppsSimTest : public ::testing::Test, protected ScriptedPhone {
  protected:
    void SetUp() override {
        answerAsTheCannedServer();
        // The picture of the post's share.
        serveCannedPage("/vt/photo1.jpg");
    }

    // A post of one's own circle shared to Weibo through its menu.
    static constexpr const char* shareToWeibo =
        "tap moreBtn\nrow menuTable 2\nwait 1\ntap 分享到微博\nwait 1\n";
};

TEST_F(OutsideAppsSimTest, TheWeiboSheetIsCancelledOrSent) {
    run(std::string(loginScript) + toPostList + "row totalTable 0\nwait 1\n");
    EXPECT_NE(refusalOf("weibo send").find("no Weibo sharing sheet in front"), std::string::npos);
    // The first share only asks for the phone's account.
    const std::string asked = run(std::string(shareToWeibo) + "screen\n");
    EXPECT_TRUE(shows(
        asked, "alert \"未获取到新浪微博信息，请检查是否安装此应用,或是否已对此应用授权\" \"\" \"确定\""))
        << asked;

    const std::string cancelled =
        run(std::string("alert 0\n") + shareToWeibo + "weibo cancel\nscreen\nclients\n");
    EXPECT_EQ(cancelled.find("alert \""), std::string::npos) << cancelled;
    EXPECT_NE(cancelled.find("client weibo share title=\"晨跑者俱乐部的帖子\""), std::string::npos)
        << cancelled;
    EXPECT_NE(refusalOf("weibo cancel").find("no Weibo sharing sheet in front"), std::string::npos);

    const std::string sent = run(std::string(shareToWeibo) + "weibo send\nscreen\n");
    EXPECT_TRUE(shows(sent, "alert \"分享成功\" \"\" \"确定\"")) << sent;
}

// The Weibo sheet stands in front as the other sheets do: listed by screen, no tap reaches the
// screen under it, and a push tapped meanwhile opens nothing under it; the success is told over
// the screen it was shared from.
TEST_F(OutsideAppsSimTest, TheWeiboSheetStandsInFrontOfTheScreen) {
    // The first share only asks for the phone's account.
    run(std::string(loginScript) + toPostList + "row totalTable 0\nwait 1\n" + shareToWeibo + "alert 0\n");
    const std::string shown = run(std::string(shareToWeibo) + "screen\n");
    EXPECT_TRUE(shows(shown, "Weibo sheet \"晨跑者俱乐部的帖子\" \"清晨十公里，西湖边的雾还没散。\""))
        << shown;
    const std::string refused = refusalOf("tap moreBtn");
    EXPECT_NE(refused.find("a Weibo sheet is in front: 晨跑者俱乐部的帖子"), std::string::npos) << refused;

    const std::string pushed =
        run("background\npush {\"type\":22,\"userId\":\"u8\"}\nwait 1\nweibo send\nscreen\n");
    const std::string after = pushed.substr(pushed.rfind("> screen"));
    EXPECT_TRUE(shows(after, "screen TopicNoteReplyViewController")) << pushed;
    EXPECT_TRUE(shows(after, "alert \"分享成功\" \"\" \"确定\"")) << after;
    EXPECT_EQ(after.find("Weibo sheet"), std::string::npos) << after;
}

TEST_F(OutsideAppsSimTest, AWeiboAccessRefusedIsExplainedAndStaysRefusedAfterARelaunch) {
    run(std::string("weibo deny\n") + loginScript + "relaunch\n" + toPostList + "row totalTable 0\nwait 1\n");
    // The refusal comes over the first share's question.
    const std::string refused = run(std::string(shareToWeibo) + "screen\nalert 0\n");
    EXPECT_TRUE(shows(refused, "alert \"您未对微博授权,请授权后再进行分享\" \"\" \"确定\"")) << refused;

    const std::string granted = run(std::string("alert 0\nweibo grant\n") + shareToWeibo + "alert 0\n" +
                                    shareToWeibo + "weibo send\nscreen\n");
    EXPECT_TRUE(shows(granted, "alert \"分享成功\" \"\" \"确定\"")) << granted;
}

TEST_F(OutsideAppsSimTest, AnOutdatedWeChatOrQQIsNotOfferedForLogin) {
    const std::string outdated = run("app wechat old\nlaunch\ntap btnTabLogin\nscreen\n");
    EXPECT_TRUE(shows(outdated, "overlay \"微信API包版本低\"")) << outdated;
    EXPECT_EQ(outdated.find("weiChatBtn"), std::string::npos) << outdated;
    EXPECT_TRUE(shows(outdated, "QQBtn1 button \"\"")) << outdated;

    const std::string current = run("app wechat 1\nrelaunch\ntap btnTabLogin\nscreen\n");
    EXPECT_EQ(current.find("微信API包版本低"), std::string::npos) << current;
    EXPECT_NE(current.find("\nweiChatBtn button"), std::string::npos) << current;

    // With QQ outdated, only WeChat's own button is offered.
    const std::string oldQQ = run("app qq old\nrelaunch\ntap btnTabLogin\nscreen\n");
    EXPECT_NE(oldQQ.find("\nweiXinBtn1 button"), std::string::npos) << oldQQ;
    EXPECT_EQ(oldQQ.find("QQBtn"), std::string::npos) << oldQQ;
    EXPECT_NE(refusalOf("app alipay old").find("no application alipay of an outdated version"),
              std::string::npos);
}

// The access belongs to the phone: once granted, the first share after a relaunch opens the sheet.
TEST_F(OutsideAppsSimTest, AWeiboAccessGrantedOutlivesARelaunch) {
    const std::string toPost = std::string(toPostList) + "row totalTable 0\nwait 1\n";
    run(std::string(loginScript) + toPost + shareToWeibo + "alert 0\n");
    const std::string shared = run("relaunch\n" + toPost + shareToWeibo + "screen\n");
    EXPECT_TRUE(shows(shared, "Weibo sheet \"晨跑者俱乐部的帖子\" \"清晨十公里，西湖边的雾还没散。\""))
        << shared;
    EXPECT_EQ(shared.find("未获取到新浪微博信息"), std::string::npos) << shared;
}

}  // namespace
