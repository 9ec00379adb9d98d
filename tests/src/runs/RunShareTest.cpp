#include "kit/clients/QQClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/JpegCodec.h"
#include "tests/src/runs/RunScreenFixture.h"

namespace {

kit::Size pixelSizeOf(const std::string& jpeg) {
    auto picture = kit::JpegCodec::decode(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size());
    return picture ? kit::Size{static_cast<double>(picture->pixelWidth()),
                               static_cast<double>(picture->pixelHeight())}
                   : kit::Size{};
}

}  // namespace

class RunShareTest : public RunScreenTest {
  protected:
    void shareWith(int buttonIndex) {
        ASSERT_TRUE(device.ui().tap("btnShare"));
        auto sheet = std::dynamic_pointer_cast<kit::ActionSheet>(kit::UiDriver::frontDialog());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->title, "请选择分享方式");
        EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"分享到微信朋友圈", "分享到微信好友",
                                                                   "分享到QQ", "分享到微博", "取消"}));
        ASSERT_TRUE(device.ui().answerAlert(buttonIndex));
    }
};

// A 375-point screen at scale 2: the picture is twice the view, its WeChat thumbnail a third of that.
TEST_F(RunShareTest, WeChatGetsThePictureWithAThumbnailOfAThirdInTheChosenScene) {
    struct Case {
        int button;
        int scene;
    };
    for (Case shared : {Case{0, kit::WeChatMessageRequest::sceneTimeline},
                        Case{1, kit::WeChatMessageRequest::sceneSession}}) {
        shareWith(shared.button);
        ASSERT_FALSE(kit::WeChatClient::shared().messageRequests().empty());
        const kit::WeChatMessageRequest& request = kit::WeChatClient::shared().messageRequests().back();
        EXPECT_EQ(request.scene, shared.scene);
        EXPECT_FALSE(request.bText);
        EXPECT_EQ(request.message.media, kit::WeChatMediaMessage::Media::Image);
        EXPECT_EQ(request.message.imageData, screen->sharer->imageViewData);
        EXPECT_EQ(pixelSizeOf(request.message.imageData), (kit::Size{750, 1334}));
        const kit::Size thumbnail = pixelSizeOf(request.message.thumbData);
        EXPECT_EQ(thumbnail.width, 250);
        EXPECT_NEAR(thumbnail.height, 1334 / 3.0, 1);
    }
    EXPECT_EQ(kit::WeChatClient::shared().messageRequests().size(), 2u);
}

TEST_F(RunShareTest, QQGetsThePictureAsAnImage) {
    startRun();
    walk(origin, 2, 300, 60);
    shareWith(2);
    ASSERT_EQ(kit::QQClient::shared().sentMessages().size(), 1u);
    const kit::QQShareMessage& message = kit::QQClient::shared().sentMessages().back();
    EXPECT_EQ(message.kind, kit::QQShareMessage::Kind::Image);
    EXPECT_EQ(message.data, screen->sharer->imageViewData);
    EXPECT_EQ(pixelSizeOf(message.data), (kit::Size{750, 1334}));
}

TEST_F(RunShareTest, AWideScreenGetsACanvasOfThreeTimesTheView) {
    kit::Settings::shared().set("screen.width", 414);
    kit::Settings::shared().set("screen.height", 736);
    openRunTab();
    shareWith(2);
    ASSERT_EQ(kit::QQClient::shared().sentMessages().size(), 1u);
    EXPECT_EQ(pixelSizeOf(kit::QQClient::shared().sentMessages().back().data), (kit::Size{1242, 2208}));
}

TEST_F(RunShareTest, CancelSendsNothingButKeepsTheNewPicture) {
    shareWith(4);
    EXPECT_TRUE(kit::QQClient::shared().sentMessages().empty());
    EXPECT_TRUE(kit::WeChatClient::shared().messageRequests().empty());
    EXPECT_EQ(pixelSizeOf(screen->sharer->imageViewData), (kit::Size{750, 1334}));
}
