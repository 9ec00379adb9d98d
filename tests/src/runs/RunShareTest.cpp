/*
 * Shares the run screen's picture and checks what WeChat and QQ are handed. The tests go through
 * shareWith, which taps the share button, checks the sheet and answers it by index; the requests
 * are then read back from the shared clients and their JPEG data decoded to measure it. The last
 * test shares twice, with and without text in the figure labels, and compares the two pictures
 * pixel by pixel.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kit/clients/QQClient.h"
#include "kit/clients/WeChatClient.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/JpegCodec.h"
#include "tests/src/runs/RunScreenFixture.h"

namespace {

// Data that does not decode gives a default Size, so a broken picture fails the size comparison
// instead of being dereferenced as null.
kit::Size pixelSizeOf(const std::string& jpeg) {
    auto picture = kit::JpegCodec::decode(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size());
    return picture ? kit::Size{static_cast<double>(picture->pixelWidth()),
                               static_cast<double>(picture->pixelHeight())}
                   : kit::Size{};
}

}  // namespace

class RunShareTest : public RunScreenTest {
  protected:
    // The index follows the titles checked below: 0 is the WeChat timeline, 1 a WeChat friend, 2
    // QQ, 3 Weibo and 4 cancel. A failed ASSERT leaves only this helper, not the test that called
    // it, so tests that read a message first check that there is one.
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
        // 1334 / 3 is 444.67, no whole number of pixels, so a height of 444 or 445 passes.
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
    // The size is set before the run tab is opened, as the picture depends on it: 414 by 736
    // points times 3 gives 1242 by 2208 pixels.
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
    // The picture is made whichever button is answered, so it has its full size although no client
    // received it.
    EXPECT_EQ(pixelSizeOf(screen->sharer->imageViewData), (kit::Size{750, 1334}));
}

namespace {

// Where a view stands in its screen's root view, in points.
kit::Rect rectInRoot(const kit::View& view) {
    // A frame is given in its superview's coordinates, so each step up adds the parent's origin
    // and takes off its bounds origin, the scroll offset. A label at x 10 in a panel at x 20 whose
    // bounds start at 5 stands at 25. The loop stops below the root, whose own frame must not
    // count.
    kit::Rect rect = view.frame();
    for (const kit::View* parent = view.superview(); parent && parent->superview();
         parent = parent->superview()) {
        rect = rect.offsetBy(parent->frame().minX() - parent->bounds().minX(),
                             parent->frame().minY() - parent->bounds().minY());
    }
    return rect;
}

std::shared_ptr<kit::Image> decoded(const std::string& jpeg) {
    return kit::JpegCodec::decode(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size());
}

// The pixels of a rectangle of points at scale 2, grown to whole 16-pixel blocks.
kit::Rect blocksUnder(const kit::Rect& points) {
    // Edges at 10 and 20 points are pixels 20 and 40, which grow to 16 and 48, a width of 32.
    auto down = [](double edge) { return std::floor(edge * 2 / 16) * 16; };
    auto up = [](double edge) { return std::ceil(edge * 2 / 16) * 16; };
    return kit::Rect::make(down(points.minX()), down(points.minY()), up(points.maxX()) - down(points.minX()),
                           up(points.maxY()) - down(points.minY()));
}

int channelDistance(const kit::Pixel& a, const kit::Pixel& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

// The figures are drawn as text: the same picture with the figure labels emptied differs only
// where they stand (grown to the JPEG's 16-pixel blocks), and differs there in every one.
TEST_F(RunShareTest, ThePictureShowsTheFiguresAsTextWhereTheLabelsStand) {
    startRun();
    walk(origin, 2, 300, 60);
    // Folded since the sixth second; opened again, the panel shows the figures.
    ASSERT_TRUE(device.ui().tap("doPointBtn:"));
    device.advance(0.3);
    shareWith(2);
    // Decoded before the second share, which puts a new picture in imageViewData.
    auto withFigures = decoded(screen->sharer->imageViewData);
    std::vector<kit::Label*> figures{screen->lbSpeed, screen->lbDistance, screen->lbCalore};
    for (kit::Label* figure : figures) {
        // A label that was already empty would look the same in both pictures, and the comparison
        // would prove nothing.
        ASSERT_FALSE(figure->text().empty());
        figure->setText("");
    }
    shareWith(2);
    auto without = decoded(screen->sharer->imageViewData);
    ASSERT_TRUE(withFigures && without);
    ASSERT_EQ(withFigures->pixelWidth(), without->pixelWidth());

    // The screen is drawn at scale 2 onto a canvas of the same pixels.
    std::vector<kit::Rect> areas;
    std::vector<int> inked(figures.size(), 0);
    for (kit::Label* figure : figures) {
        areas.push_back(blocksUnder(rectInRoot(*figure)));
    }
    int strayPixels = 0;
    for (int y = 0; y < withFigures->pixelHeight(); ++y) {
        for (int x = 0; x < withFigures->pixelWidth(); ++x) {
            // JPEG is lossy and may shift pixels slightly, so a pixel whose channels all differ by
            // less than 48 counts as unchanged.
            if (channelDistance(withFigures->pixel(x, y), without->pixel(x, y)) < 48) {
                continue;
            }
            auto area = std::find_if(areas.begin(), areas.end(), [&](const kit::Rect& rect) {
                return rect.containsPoint({x + 0.5, y + 0.5});
            });
            if (area == areas.end()) {
                ++strayPixels;
            } else {
                ++inked[static_cast<std::size_t>(area - areas.begin())];
            }
        }
    }
    EXPECT_EQ(strayPixels, 0);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        EXPECT_GT(inked[i], 100) << figures[i]->identifier;
    }
}
