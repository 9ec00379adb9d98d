/*
 * Checks pictures and the canvas that draws them: orientation, point and pixel sizes, cropping,
 * blending, stretching, and loading by name from a JSON list. Most tests mark single pixels with
 * pure colours, run one operation and read the pixels back, so a shift or a mirroring shows up as
 * a wrong colour at a known place. The named-picture tests swap the resource folder and the log
 * sink, which are shared by the whole process, and put them back afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kit/foundation/Log.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"
#include "kit/ui/GraphicsContext.h"
#include "kit/ui/Image.h"

namespace kit {
namespace {

const Pixel red{255, 0, 0, 255};
const Pixel green{0, 255, 0, 255};
const Pixel blue{0, 0, 255, 255};
const Pixel white{255, 255, 255, 255};

// 3 × 2 stored pixels, white with red at the top left and green beside it: the two marks pin
// down every rotation and mirroring.
std::shared_ptr<Image> markedImage(Image::Orientation orientation) {
    auto image = Image::solid({3, 2}, Color::white())->withOrientation(orientation, 1.0);
    // The marks are set by stored position, whatever the orientation, so red is always stored
    // pixel (0, 0) and green (1, 0).
    image->setPixel(0, 0, red);
    image->setPixel(1, 0, green);
    return image;
}

// The canvas takes the picture's upright size at scale 1, so one stored pixel lands on exactly one
// canvas pixel and colours can be compared without tolerance.
std::shared_ptr<Image> drawnUpright(const Image& image) {
    GraphicsContext context(image.size(), 1.0, false);
    context.drawImage(image, Point{0, 0});
    return context.imageFromContext();
}

// Gives where the two marks must land once drawn. For Right, the 3 × 2 raster is turned clockwise
// into 2 × 3: red goes from the top left to the top right (1, 0), and green, once beside it, ends
// below it at (1, 1).
struct OrientationCase {
    Image::Orientation orientation;
    int width, height;  // upright, in pixels
    int redX, redY, greenX, greenY;
};

class OrientationTest : public testing::TestWithParam<OrientationCase> {};

TEST_P(OrientationTest, DrawsStoredPixelsUpright) {
    const auto& c = GetParam();
    auto image = markedImage(c.orientation);
    EXPECT_EQ(image->size(), (Size{double(c.width), double(c.height)}));

    auto upright = drawnUpright(*image);
    ASSERT_EQ(upright->pixelWidth(), c.width);
    ASSERT_EQ(upright->pixelHeight(), c.height);
    EXPECT_EQ(upright->orientation(), Image::Orientation::Up);
    // Every pixel is compared, so a mark that is doubled or smeared fails as well as one that is
    // misplaced.
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            Pixel expected = white;
            if (x == c.redX && y == c.redY) {
                expected = red;
            } else if (x == c.greenX && y == c.greenY) {
                expected = green;
            }
            EXPECT_EQ(upright->pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEight, OrientationTest,
                         testing::Values(OrientationCase{Image::Orientation::Up, 3, 2, 0, 0, 1, 0},
                                         OrientationCase{Image::Orientation::Down, 3, 2, 2, 1, 1, 1},
                                         OrientationCase{Image::Orientation::Left, 2, 3, 0, 2, 0, 1},
                                         OrientationCase{Image::Orientation::Right, 2, 3, 1, 0, 1, 1},
                                         OrientationCase{Image::Orientation::UpMirrored, 3, 2, 2, 0, 1, 0},
                                         OrientationCase{Image::Orientation::DownMirrored, 3, 2, 0, 1, 1, 1},
                                         OrientationCase{Image::Orientation::LeftMirrored, 2, 3, 0, 0, 0, 1},
                                         OrientationCase{Image::Orientation::RightMirrored, 2, 3, 1, 2, 1,
                                                         1}));

TEST(ImageTest, SizeIsInPointsAndSwapsForSidewaysPictures) {
    auto image = std::make_shared<Image>(400, 300, 2.0, Image::Orientation::Right);
    // 400 × 300 pixels at scale 2 are 200 × 150 points. Right lies sideways and swaps them to 150
    // × 200; Down is only a half turn and keeps them.
    EXPECT_EQ(image->size(), (Size{150, 200}));
    EXPECT_EQ(image->withOrientation(Image::Orientation::Down, 2.0)->size(), (Size{200, 150}));
}

TEST(ImageTest, CropKeepsThePixelsInsideAndIsCutToTheRaster) {
    auto image = markedImage(Image::Orientation::Up);
    image->setPixel(2, 1, blue);

    // The crop starts at x = 1, so stored (1, 0) becomes (0, 0) and stored (2, 1) becomes (1, 1).
    auto corner = image->cropped(Rect::make(1, 0, 2, 2));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->pixelWidth(), 2);
    EXPECT_EQ(corner->pixelHeight(), 2);
    EXPECT_EQ(corner->pixel(0, 0), green);
    EXPECT_EQ(corner->pixel(1, 1), blue);

    // A rectangle reaching past the picture keeps the whole of it, as a 3× screen grab does.
    auto whole = image->cropped(Rect::make(0, 0, 9, 6));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->rgba(), image->rgba());

    // A rectangle wholly outside the 3 × 2 raster leaves nothing to keep, which gives null rather
    // than an empty picture.
    EXPECT_EQ(image->cropped(Rect::make(5, 5, 2, 2)), nullptr);
}

TEST(GraphicsContextTest, FillsBlendAndFollowTheScaleTranslationAndClip) {
    GraphicsContext context({4, 2}, 2.0, false);
    EXPECT_EQ(context.pixelWidth(), 8);
    EXPECT_EQ(context.pixelHeight(), 4);

    context.fillRect(Rect::make(0, 0, 4, 2), Color::rgba(1, 0, 0, 1));
    context.saveState();
    context.translateBy(1, 0);
    // The clip is set after the translation and moves with it: one point at scale 2, shifted by
    // one point, is pixels 2 to 3 across and 0 to 1 down. The fill below is three points wide but
    // paints only that square.
    context.clipToRect(Rect::make(0, 0, 1, 1));
    context.fillRect(Rect::make(0, 0, 3, 2), Color::rgba(0, 0, 1, 0.5));
    context.restoreState();
    // The translation and clip are gone after the restore, so this covers just the bottom right
    // pixel (7, 3). Clear is blended like any colour and does not erase.
    context.fillRect(Rect::make(3.5, 1.5, 0.5, 0.5), Color::clear());

    auto image = context.imageFromContext();
    EXPECT_EQ(image->scale(), 2.0);
    EXPECT_EQ(image->pixel(1, 1), red);                        // left of the translation
    // Half of 255 is 127.5, rounded up to 128 in both channels; alpha stays 255 because the red
    // beneath is opaque.
    EXPECT_EQ(image->pixel(2, 0), (Pixel{128, 0, 128, 255}));  // half blue over red
    EXPECT_EQ(image->pixel(3, 1), (Pixel{128, 0, 128, 255}));
    EXPECT_EQ(image->pixel(4, 0), red);  // outside the clip
    EXPECT_EQ(image->pixel(2, 2), red);  // below the clip
    EXPECT_EQ(image->pixel(7, 3), red);  // a clear fill changes nothing
}

TEST(GraphicsContextTest, OpaqueCanvasStartsBlackAndTransparentOneClear) {
    // The last argument chooses an opaque canvas: its alpha starts at 255, where the other starts
    // at 0.
    EXPECT_EQ(GraphicsContext({1, 1}, 1.0, true).imageFromContext()->pixel(0, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(GraphicsContext({1, 1}, 1.0, false).imageFromContext()->pixel(0, 0), (Pixel{0, 0, 0, 0}));
}

TEST(GraphicsContextTest, StretchesAPictureToTheRectangle) {
    auto image = Image::solid({2, 1}, Color::white());
    image->setPixel(0, 0, red);
    image->setPixel(1, 0, blue);

    GraphicsContext context({4, 2}, 1.0, false);
    // Nearest gives each source pixel a clean 2 × 2 block, so exact colours can be expected on
    // both sides of the seam.
    context.setInterpolation(GraphicsContext::Interpolation::Nearest);
    context.drawImage(*image, Rect::make(0, 0, 4, 2));
    auto drawn = context.imageFromContext();
    EXPECT_EQ(drawn->pixel(0, 0), red);
    EXPECT_EQ(drawn->pixel(1, 1), red);
    EXPECT_EQ(drawn->pixel(2, 0), blue);
    EXPECT_EQ(drawn->pixel(3, 1), blue);

    GraphicsContext smooth({4, 1}, 1.0, false);
    smooth.drawImage(*image, Rect::make(0, 0, 4, 1));
    // With the default interpolation the pixel left of the seam is a mix: still mostly red, with
    // some blue from its neighbour.
    Pixel between = smooth.imageFromContext()->pixel(1, 0);
    EXPECT_GT(between.r, 128);
    EXPECT_GT(between.b, 0);
}

TEST(GraphicsContextTest, ResizablePictureKeepsItsCapsAndStretchesTheMiddle) {
    auto image = Image::solid({3, 1}, Color::white());
    image->setPixel(0, 0, red);
    image->setPixel(2, 0, blue);
    // The insets keep one pixel at the left and one at the right. Drawn six wide, these stay one
    // pixel each at x = 0 and x = 5, and the white middle fills 1 to 4.
    auto stretchable = image->resizable({0, 1, 0, 1});

    GraphicsContext context({6, 1}, 1.0, false);
    context.drawImage(*stretchable, Rect::make(0, 0, 6, 1));
    auto drawn = context.imageFromContext();
    EXPECT_EQ(drawn->pixel(0, 0), red);
    for (int x = 1; x < 5; ++x) {
        EXPECT_EQ(drawn->pixel(x, 0), white) << x;
    }
    EXPECT_EQ(drawn->pixel(5, 0), blue);
}

class NamedImageTest : public testing::Test {
  protected:
    void SetUp() override {
        previousResources_ = Sandbox::resourcesPath();
        Sandbox::setResourcesPath(folder_.path());
        // The sink writes into this fixture, so TearDown has to take it out before the fixture is
        // destroyed.
        previousSink_ = Log::setSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override {
        Log::setSink(previousSink_);
        Sandbox::setResourcesPath(previousResources_);
    }
    // The temporary stream closes at the end of the statement, so the list is fully written before
    // a picture is looked up.
    void writeList(const std::string& json) { std::ofstream(folder_.path() / "images.json") << json; }

    std::filesystem::path previousResources_;
    ScratchFolder folder_{"images-test"};
    Log::Sink previousSink_;
    std::vector<std::string> logged_;
};

TEST_F(NamedImageTest, MakesTheListedPictureAtItsScale) {
    // Width and height are in points: 20 × 10 at scale 2 gives 40 × 20 pixels, with (39, 19) the
    // last one. The hex colour's 80 is 128.
    writeList(R"({"flag": {"width": 20, "height": 10, "scale": 2, "color": "#ff8000"}})");
    auto flag = Image::named("flag");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->name(), "flag");
    EXPECT_EQ(flag->size(), (Size{20, 10}));
    EXPECT_EQ(flag->pixelWidth(), 40);
    EXPECT_EQ(flag->pixel(39, 19), (Pixel{255, 128, 0, 255}));
}

TEST_F(NamedImageTest, UnknownOrBadlyListedNamesGiveNullAndALogLine) {
    writeList(R"({"flag": {"width": 20, "height": 10, "color": "orange"}})");
    EXPECT_EQ(Image::named("flag"), nullptr);
    EXPECT_EQ(Image::named("missing"), nullptr);
    // One line for each failed lookup, in order, so the second must name the missing picture.
    ASSERT_EQ(logged_.size(), 2u);
    EXPECT_NE(logged_[1].find("missing"), std::string::npos);

    writeList("not json");
    EXPECT_EQ(Image::named("flag"), nullptr);
}

TEST(BundledImagesTest, EveryListedPictureLoads) {
    auto list = Sandbox::resource("images.json");
    // Opened before any lookup, so that an absent list fails with its path instead of as a missing
    // picture.
    std::ifstream file(list);
    ASSERT_TRUE(file) << list;
    for (const char* name : {"BigLoad", "CreatHead", "share_default", "Lineissue"}) {
        auto image = Image::named(name);
        ASSERT_TRUE(image) << name;
        EXPECT_GT(image->pixelWidth(), 0) << name;
    }
}

}  // namespace
}  // namespace kit
