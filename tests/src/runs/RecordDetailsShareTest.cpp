/*
 * Checks the ways a run is shared from its details screen. The share button opens an alert whose
 * answer decides the path: 0 and 1 ask the server for a page and send it to WeChat, for the
 * timeline or a session, while 4 hands a picture and a sentence to the circles' picker without
 * asking the server. The picture is composed by the screen itself and kept in shareImgData.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/JpegCodec.h"
#include "tests/src/runs/RunDetailFixture.h"
#include "tests/support/PlaceholderViewController.h"

namespace {

const char* shareReply =
    "<rs><rt>0</rt><title>My run</title><desc>5 km</desc><url>http://vantu.example/s/77</url>"
    "<pic>http://vantu.example/p.jpg</pic></rs>";

class RecordDetailsShareTest : public RunDetailTest {
  protected:
    // The circles' picker is a stand-in: the details know it only by its storyboard id and role.
    void SetUp() override {
        RunDetailTest::SetUp();
        kit::Storyboard::main().registerScreen(RecordDetailsViewController::circlePickerIdentifier, [] {
            return std::make_shared<PlaceholderViewController>(
                RecordDetailsViewController::circlePickerIdentifier);
        });
    }
    std::shared_ptr<RecordDetailsViewController> open() {
        device.server().reply("getRecordBySportId", FakeReply::xml("<rs><rt>0</rt><record>[]</record></rs>"));
        return openDetails(run("77", "5000"));
    }
    void choose(int index) {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(device.ui().tap("btnShare"));
        ASSERT_TRUE(device.ui().answerAlert(index));
    }
    const std::vector<kit::WeChatMessageRequest>& sentToWeChat() {
        return kit::WeChatClient::shared().messageRequests();
    }
};

struct PictureSizeCase {
    double width;
    double height;
    double factor;
};

class RecordDetailsPictureTest : public RecordDetailsShareTest,
                                 public ::testing::WithParamInterface<PictureSizeCase> {};

TEST_P(RecordDetailsPictureTest, SharesTheServersPageWithAThirdOfTheComposedPicture) {
    // The size must be set before the screen opens, because the map's frame and the picture's
    // factor go with it.
    kit::Settings::shared().set("screen.width", GetParam().width);
    kit::Settings::shared().set("screen.height", GetParam().height);
    device.server().reply("getShareSporInfotUrl", FakeReply::xml(shareReply));
    auto screen = open();
    choose(0);
    waitFor([&] { return !sentToWeChat().empty(); });

    const auto sent = device.server().commands("getShareSporInfotUrl");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(
        sent[0].raw,
        "<request><opType>getShareSporInfotUrl</opType><userId>1001</userId><sportId>77</sportId></request>");
    const auto& message = sentToWeChat()[0];
    EXPECT_EQ(message.scene, kit::WeChatMessageRequest::sceneTimeline);
    EXPECT_EQ(message.message.title, "My run");
    EXPECT_EQ(message.message.description, "5 km");
    EXPECT_EQ(message.message.webpageUrl, "http://vantu.example/s/77");
    EXPECT_EQ(message.message.thumbData, screen->shareImgData);

    // shareImgData keeps the JPEG bytes in a string, while the decoder takes a vector of bytes.
    auto picture = kit::JpegCodec::decode(
        std::vector<std::uint8_t>(screen->shareImgData.begin(), screen->shareImgData.end()));
    ASSERT_TRUE(picture);
    const kit::Size map = screen->mapView->frame().size;
    // A map 300 points wide would be composed at 600 pixels with factor 2 and shared at 200. With
    // factor 3 the shared picture has as many pixels as the map has points.
    EXPECT_EQ(picture->pixelWidth(), std::lround(map.width * GetParam().factor / 3));
    EXPECT_EQ(picture->pixelHeight(), std::lround(map.height * GetParam().factor / 3));
}

INSTANTIATE_TEST_SUITE_P(Screens, RecordDetailsPictureTest,
                         ::testing::Values(PictureSizeCase{375, 667, 2}, PictureSizeCase{414, 736, 3},
                                           PictureSizeCase{320, 568, 2}));

TEST_F(RecordDetailsShareTest, ASecondChoiceCancelsTheFirstRequest) {
    // The stall holds the first request open, so it is still pending when the second choice is
    // made; the reply set after it serves the second request.
    device.server().reply("getShareSporInfotUrl", FakeReply::stall());
    auto screen = open();
    choose(0);
    ASSERT_TRUE(device.server().waitForCommands("getShareSporInfotUrl"));
    device.server().reply("getShareSporInfotUrl", FakeReply::xml(shareReply));
    choose(1);
    // The count is a total: 2 means that the first and the second request have both arrived.
    ASSERT_TRUE(device.server().waitForCommands("getShareSporInfotUrl", 2));
    waitFor([&] { return !sentToWeChat().empty(); });
    // The first request is let go only after the second has been shared. Had it not been
    // cancelled, its late end could still lead to a message for the timeline; a single message,
    // for the session, shows that only the second choice got through.
    device.server().releaseStalled();
    settle();
    ASSERT_EQ(sentToWeChat().size(), 1u);
    EXPECT_EQ(sentToWeChat()[0].scene, kit::WeChatMessageRequest::sceneSession);
}

TEST_F(RecordDetailsShareTest, ARefusedShareSharesNothing) {
    device.server().reply("getShareSporInfotUrl", FakeReply::xml("<rs><rt>1</rt><title>x</title></rs>"));
    open();
    choose(0);
    ASSERT_TRUE(device.server().waitForCommands("getShareSporInfotUrl"));
    // There is no message to wait for, so the refusal is given time to be handled before the
    // absence is checked.
    settle();
    EXPECT_TRUE(sentToWeChat().empty());
}

TEST_F(RecordDetailsShareTest, SharingToACircleHandsThePictureAndSentenceToThePicker) {
    auto screen = open();
    choose(4);
    ASSERT_EQ(device.topScreenName(), RecordDetailsViewController::circlePickerIdentifier);
    auto* picker = dynamic_cast<PlaceholderViewController*>(device.topScreen());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->property("shareDesc"),
              kit::Value("我已运动5.000公里，平均时速约为10.0公里每小时，配速约为6'00''每公里"));
    EXPECT_FALSE(screen->shareImgData.empty());
    EXPECT_EQ(picker->property("imageData"), kit::Value(screen->shareImgData));
    EXPECT_TRUE(device.server().commands("getShareSporInfotUrl").empty());
}

// A picture that cannot be made hands on none, never the one made before.
TEST_F(RecordDetailsShareTest, APictureThatCannotBeMadeHandsOnNoEarlierOne) {
    auto screen = open();
    choose(4);
    ASSERT_FALSE(screen->shareImgData.empty());
    navigation->popViewControllerAnimated(true);
    // The pop is animated, so the clock has to move on before the next choice is made; the check
    // below confirms that the details are on top again.
    device.advance(1);
    ASSERT_EQ(device.topScreen(), screen.get());

    // Nothing of the share area left to picture.
    screen->shareBackView->setFrame(kit::Rect::make(0, 0, 0, 0));
    // shareImgData was filled by the first choice and this one has an empty area to picture, so a
    // leftover would show up in the picker's imageData.
    choose(4);
    auto* picker = dynamic_cast<PlaceholderViewController*>(device.topScreen());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->property("imageData"), kit::Value(""));
}

TEST_F(RecordDetailsShareTest, WithoutWeChatTheShareButtonIsHidden) {
    // This has to come before open(), as the button is looked at right after the screen has
    // opened.
    kit::WeChatClient::shared().setInstalled(false);
    open();
    EXPECT_FALSE(device.ui().isShown("btnShare"));
}

}  // namespace
