/*
 * Checks two image helpers of DVOAllPhtotViewController: fixOrientation, which rewrites the stored
 * pixels so that the picture is upright, and thumbnailWithImage, which stretches a picture to a
 * given size. Small pictures with coloured marks are passed through them, and the marks are looked
 * up in the result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/ui/Image.h"
#include "ui/DVOAllPhtotViewController.h"

namespace {

using Orientation = kit::Image::Orientation;

const kit::Pixel red{255, 0, 0, 255};
const kit::Pixel green{0, 255, 0, 255};
const kit::Pixel white{255, 255, 255, 255};

// 3 × 2 stored pixels, white, red at the stored top left and green beside it.
std::shared_ptr<kit::Image> markedPhoto(Orientation orientation, double scale = 1.0) {
    auto photo = std::make_shared<kit::Image>(3, 2, scale, orientation);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            photo->setPixel(x, y, white);
        }
    }
    // Two marks side by side are needed: red alone shows where the corner went, and green shows in
    // which direction the row runs, which tells a turn from a mirrored turn.
    photo->setPixel(0, 0, red);
    photo->setPixel(1, 0, green);
    return photo;
}

// The size and the positions of both marks expected after the fix, counted from the top left.
struct OrientationCase {
    Orientation orientation;
    int width, height;  // upright
    int redX, redY, greenX, greenY;
};

class FixOrientation : public ::testing::TestWithParam<OrientationCase> {};

// Where the marks must land follows from what each orientation means for the stored rows.
TEST_P(FixOrientation, StoresThePixelsUpright) {
    const OrientationCase& sample = GetParam();
    auto upright = DVOAllPhtotViewController::fixOrientation(markedPhoto(sample.orientation));
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->orientation(), Orientation::Up);
    EXPECT_EQ(upright->scale(), 1.0);
    ASSERT_EQ(upright->pixelWidth(), sample.width);
    ASSERT_EQ(upright->pixelHeight(), sample.height);
    EXPECT_EQ(upright->pixel(sample.redX, sample.redY), red);
    EXPECT_EQ(upright->pixel(sample.greenX, sample.greenY), green);
    // Six pixels less two marks leave four white ones, so a pixel left unpainted or a mark drawn
    // twice is noticed.
    int whites = 0;
    for (int y = 0; y < sample.height; ++y) {
        for (int x = 0; x < sample.width; ++x) {
            whites += upright->pixel(x, y) == white ? 1 : 0;
        }
    }
    EXPECT_EQ(whites, 4);
}

// The four sideways orientations swap 3 × 2 to 2 × 3. For Right, a stored pixel (x, y) lands at (1
// - y, x): red goes from (0, 0) to (1, 0) and green from (1, 0) to (1, 1).
INSTANTIATE_TEST_SUITE_P(EightOrientations, FixOrientation,
                         ::testing::Values(OrientationCase{Orientation::Up, 3, 2, 0, 0, 1, 0},
                                           OrientationCase{Orientation::Down, 3, 2, 2, 1, 1, 1},
                                           OrientationCase{Orientation::Left, 2, 3, 0, 2, 0, 1},
                                           OrientationCase{Orientation::Right, 2, 3, 1, 0, 1, 1},
                                           OrientationCase{Orientation::UpMirrored, 3, 2, 2, 0, 1, 0},
                                           OrientationCase{Orientation::DownMirrored, 3, 2, 0, 1, 1, 1},
                                           OrientationCase{Orientation::LeftMirrored, 2, 3, 0, 0, 0, 1},
                                           OrientationCase{Orientation::RightMirrored, 2, 3, 1, 2, 1, 1}));

TEST(FixOrientationOf, AnUprightPictureIsReturnedItself) {
    auto photo = markedPhoto(Orientation::Up);
    // Compares pointers, so an upright picture must come back as the same object and not as an
    // equal copy.
    EXPECT_EQ(DVOAllPhtotViewController::fixOrientation(photo), photo);
    EXPECT_EQ(DVOAllPhtotViewController::fixOrientation(nullptr), nullptr);
}

TEST(ThumbnailWithImage, StretchesToExactlyTheSize) {
    // left half red, right half green
    auto picture = std::make_shared<kit::Image>(2, 2);
    for (int y = 0; y < 2; ++y) {
        picture->setPixel(0, y, red);
        picture->setPixel(1, y, green);
    }
    // The width grows five times and the height twice, so the proportions are deliberately not
    // kept.
    auto thumbnail = DVOAllPhtotViewController::thumbnailWithImage(picture, {10, 4});
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->pixelWidth(), 10);
    EXPECT_EQ(thumbnail->pixelHeight(), 4);
    EXPECT_EQ(thumbnail->scale(), 1.0);
    EXPECT_EQ(thumbnail->orientation(), Orientation::Up);
    // Only the corners are compared; they lie away from the seam between columns 4 and 5, where
    // scaling may mix the two colours.
    EXPECT_EQ(thumbnail->pixel(0, 0), red);
    EXPECT_EQ(thumbnail->pixel(0, 3), red);
    EXPECT_EQ(thumbnail->pixel(9, 0), green);
    EXPECT_EQ(thumbnail->pixel(9, 3), green);
    EXPECT_EQ(DVOAllPhtotViewController::thumbnailWithImage(nullptr, {10, 4}), nullptr);
}

}  // namespace
