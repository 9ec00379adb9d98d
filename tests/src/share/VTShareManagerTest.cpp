/*
 * Checks what the share manager hands to WeChat, QQ and Weibo for a web page and for a picture,
 * and which alert the user sees when nothing can be sent. WeChat and QQ requests can be read from
 * the client's list right after the call. Weibo first needs the user's access, answered on another
 * thread, so those tests dismiss the alert, settle the answer and often share a second time before
 * they look for the sheet.
 */
#include <gtest/gtest.h>

#include "kit/clients/QQClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/clients/WeiboService.h"
#include "kit/foundation/RunLoop.h"
#include "share/VTShareManager.h"
#include "tests/support/Device.h"

namespace {

class VTShareManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The launch comes first, since screen() takes its view controller from the window of the
        // launched app.
        device.launch();
        info.shareTitle = "Morning run";
        info.shareDetail = "5 km along the river";
        info.url = "http://vantu.example/share/1";
    }

    VTShareManager& manager() { return *VTShareManager::defaultVTShareManager(); }
    kit::ViewController& screen() { return *device.delegate().window->rootViewController(); }
    // The account store's answer comes on its own thread and is taken back to the main loop.
    void settleWeibo() {
        // The order matters: the answer has to be in before the main loop runs its one pass, or
        // that pass may find nothing to deliver.
        kit::WeiboService::shared().waitForAccessAnswers();
        kit::RunLoop::main().runOnce();
    }

    Device device;
    ZQShareInfo info;
    const std::string jpeg = std::string("\xff\xd8\xff\xe0 jpeg", 8);
};

using WeChatSend = void (VTShareManager::*)(const ZQShareInfo*, const std::string&, VTShareEnum);

// The chat and timeline sends have the same signature, so a pointer to member lets each test run
// for both. scene is the number the request must carry.
struct WeChatCase {
    const char* name;
    WeChatSend send;
    int scene;
};

class WeChatShareTest : public VTShareManagerTest, public ::testing::WithParamInterface<WeChatCase> {};

// In the call below, GetParam().send is read first and then bound to the manager by the .*
// operator. The outer brackets are needed because a call binds tighter than .* does.
TEST_P(WeChatShareTest, SendsAWebPageToTheScene) {
    (manager().*GetParam().send)(&info, jpeg, VTShareWebPage);
    const auto& sent = kit::WeChatClient::shared().messageRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].bText);
    EXPECT_EQ(sent[0].scene, GetParam().scene);
    // The manager keeps the scene of the last send too, and it has to agree with the request.
    EXPECT_EQ(manager().scene, GetParam().scene);
    EXPECT_EQ(sent[0].message.media, kit::WeChatMediaMessage::Media::Webpage);
    EXPECT_EQ(sent[0].message.title, info.shareTitle);
    EXPECT_EQ(sent[0].message.description, info.shareDetail);
    EXPECT_EQ(sent[0].message.thumbData, jpeg);
    EXPECT_EQ(sent[0].message.webpageUrl, info.url);
}

// The record is null here, so the picture branch has to work without reading it; title and
// description stay nil instead of becoming empty texts.
TEST_P(WeChatShareTest, SendsAPictureWithoutRecordOrThumbnail) {
    (manager().*GetParam().send)(nullptr, jpeg, VTShareImage);
    const auto& sent = kit::WeChatClient::shared().messageRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message.media, kit::WeChatMediaMessage::Media::Image);
    EXPECT_EQ(sent[0].message.imageData, jpeg);
    EXPECT_TRUE(sent[0].message.title.isNil());
    EXPECT_TRUE(sent[0].message.description.isNil());
    EXPECT_TRUE(sent[0].message.thumbData.empty());
}

TEST_P(WeChatShareTest, WithoutWeChatOnlyAnAlertIsShown) {
    kit::WeChatClient::shared().setInstalled(false);
    (manager().*GetParam().send)(&info, jpeg, VTShareWebPage);
    EXPECT_TRUE(kit::WeChatClient::shared().messageRequests().empty());
    // The title says that WeChat has to be installed first.
    EXPECT_EQ(device.frontAlertTitle(), "需要先安装微信");
}

// The value 2 is neither of the two kinds used above. An empty front title means that no alert is
// up.
TEST_P(WeChatShareTest, AnUnknownKindSendsNothingAndShowsNoAlert) {
    (manager().*GetParam().send)(&info, jpeg, static_cast<VTShareEnum>(2));
    EXPECT_TRUE(kit::WeChatClient::shared().messageRequests().empty());
    EXPECT_EQ(device.frontAlertTitle(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, WeChatShareTest,
    ::testing::Values(WeChatCase{"Chat", &VTShareManager::sendContentToWXSceneSession, 0},
                      WeChatCase{"Timeline", &VTShareManager::sendContentToWXSceneTimeline, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VTShareManagerTest, ARefusedWebPageIsOnlyLogged) {
    kit::WeChatClient::shared().setRefusesRequests(true);
    manager().sendContentToWXSceneSession(&info, jpeg, VTShareWebPage);
    // The logged line says that authorisation failed. The user is told nothing, unlike when WeChat
    // is not installed.
    EXPECT_TRUE(device.log().hasLine("授权失败"));
    EXPECT_EQ(device.frontAlertTitle(), "");
}

TEST_F(VTShareManagerTest, SharesAWebPageToQQAsANewsItem) {
    manager().sendContentToQQ(&info, jpeg, VTShareWebPage);
    // QQ has to know the app's id by the time the message is sent.
    EXPECT_EQ(kit::QQClient::shared().registeredAppId(), "1104000000");
    const auto& sent = kit::QQClient::shared().sentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, kit::QQShareMessage::Kind::Url);
    EXPECT_EQ(sent[0].url, info.url);
    EXPECT_EQ(sent[0].title, info.shareTitle);
    EXPECT_EQ(sent[0].description, info.shareDetail);
    EXPECT_EQ(sent[0].previewImageData, jpeg);
    EXPECT_EQ(sent[0].targetContentType, kit::QQShareMessage::targetNews);
}

// The same bytes serve as the picture and as its preview, whereas a WeChat picture goes out
// without a thumbnail. The null record must not be read here either.
TEST_F(VTShareManagerTest, SharesARunPictureToQQWithoutTitleOrDescription) {
    manager().sendContentToQQ(nullptr, jpeg, VTShareImage);
    const auto& sent = kit::QQClient::shared().sentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, kit::QQShareMessage::Kind::Image);
    EXPECT_EQ(sent[0].data, jpeg);
    EXPECT_EQ(sent[0].previewImageData, jpeg);
    EXPECT_TRUE(sent[0].title.isNil());
    EXPECT_TRUE(sent[0].description.isNil());
}

TEST_F(VTShareManagerTest, WithoutQQOnlyAnAlertIsShown) {
    kit::QQClient::shared().setInstalled(false);
    manager().sendContentToQQ(&info, jpeg, VTShareWebPage);
    EXPECT_TRUE(kit::QQClient::shared().sentMessages().empty());
    EXPECT_EQ(device.frontAlertTitle(), "需要先安装QQ");
}

// Sharing to Weibo takes two rounds. The first finds no access, says so in an alert and asks for
// it; the answer opens no sheet by itself. The second finds the access and shows the sheet. No
// test setting is made here, so access is granted by default.
TEST_F(VTShareManagerTest, TheFirstWeiboShareOnlyAsksForAccessAndTheNextShowsTheSheet) {
    manager().shareToSina(&info, jpeg, screen(), VTShareWebPage);
    EXPECT_EQ(device.frontAlertTitle(), "未获取到新浪微博信息，请检查是否安装此应用,或是否已对此应用授权");
    // The alert is dismissed so that a later look at the front title cannot find this one again.
    device.ui().answerAlert(0);
    settleWeibo();
    EXPECT_EQ(kit::WeiboService::shared().accessRequestCount(), 1);
    EXPECT_EQ(kit::WeiboService::shared().presentedSheet(), nullptr);

    manager().shareToSina(&info, jpeg, screen(), VTShareWebPage);
    settleWeibo();
    auto sheet = kit::WeiboService::shared().presentedSheet();
    ASSERT_TRUE(sheet);
    // The manager keeps hold of the sheet it presents.
    EXPECT_EQ(sheet, manager().slComposerSheet);
    EXPECT_EQ(sheet->title(), info.shareTitle);
    EXPECT_EQ(sheet->initialText(), info.shareDetail.text());
    EXPECT_EQ(sheet->images(), std::vector<std::string>{jpeg});
    EXPECT_EQ(sheet->urls(), std::vector<std::string>{info.url.text()});

    // Finishing with Done brings the alert that says the share succeeded; a cancelled sheet, in
    // the next test, brings none.
    sheet->finish(kit::WeiboComposeSheet::Result::Done);
    EXPECT_EQ(device.frontAlertTitle(), "分享成功");
}

// A full record is passed, yet for a picture its title and address are left out: the sheet has no
// title and links to the Weibo site instead.
TEST_F(VTShareManagerTest, AWeiboPictureLinksToTheWeiboSite) {
    kit::WeiboService::shared().setGrantsAccess(true);
    manager().shareToSina(&info, jpeg, screen(), VTShareImage);
    device.ui().answerAlert(0);
    settleWeibo();
    manager().shareToSina(&info, jpeg, screen(), VTShareImage);
    settleWeibo();
    auto sheet = kit::WeiboService::shared().presentedSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->title().isNil());
    EXPECT_EQ(sheet->urls(), std::vector<std::string>{"http://weibo.example"});
    sheet->finish(kit::WeiboComposeSheet::Result::Cancelled);
    EXPECT_EQ(device.frontAlertTitle(), "");
}

// The refusal is explained as soon as the answer to the first share arrives, with no second share
// needed.
TEST_F(VTShareManagerTest, RefusedWeiboAccessIsExplained) {
    kit::WeiboService::shared().setGrantsAccess(false);
    manager().shareToSina(&info, jpeg, screen(), VTShareWebPage);
    device.ui().answerAlert(0);
    settleWeibo();
    EXPECT_EQ(device.frontAlertTitle(), "您未对微博授权,请授权后再进行分享");
    EXPECT_EQ(kit::WeiboService::shared().presentedSheet(), nullptr);
}

// Access is granted in a first round, so the missing sheet in the second can be due only to the
// service being unavailable.
TEST_F(VTShareManagerTest, AnUnavailableWeiboServiceShowsNothing) {
    kit::WeiboService::shared().setGrantsAccess(true);
    manager().shareToSina(&info, jpeg, screen(), VTShareWebPage);
    device.ui().answerAlert(0);
    settleWeibo();
    kit::WeiboService::shared().setAvailable(false);
    manager().shareToSina(&info, jpeg, screen(), VTShareWebPage);
    settleWeibo();
    EXPECT_EQ(kit::WeiboService::shared().presentedSheet(), nullptr);
    EXPECT_EQ(device.frontAlertTitle(), "");
}

}  // namespace
