/*
 * Checks encoding to and decoding from JPEG. Since the format loses detail, pictures are compared
 * by size and by mean error rather than pixel for pixel. Broken input must end in null or in a
 * picture of the right size, and the fixture collects log lines so tests can require that a
 * refusal is logged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/foundation/Log.h"
#include "kit/ui/Image.h"
#include "kit/ui/JpegCodec.h"

namespace kit {
namespace {

// A smooth gradient with a sharp square: detail that lower qualities visibly give up.
std::shared_ptr<Image> photo() {
    auto image = std::make_shared<Image>(64, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            bool square = x >= 20 && x < 40 && y >= 10 && y < 30;
            // The gradient stays within a byte: the largest values are 63 × 4 = 252, 47 × 5 = 235
            // and 63 + 47 × 2 = 157, so no channel wraps round into a false edge.
            image->setPixel(
                x, y,
                square ? Pixel{250, 250, 20, 255}
                       : Pixel{std::uint8_t(x * 4), std::uint8_t(y * 5), std::uint8_t(x + y * 2), 255});
        }
    }
    return image;
}

// Averages the absolute difference over all bytes, alpha included. Both pictures must have the
// same size, as b is read at a's indexes, and a must not be empty, or the division is 0 by 0.
double meanChannelError(const Image& a, const Image& b) {
    double total = 0;
    for (std::size_t i = 0; i < a.rgba().size(); ++i) {
        total += std::abs(int(a.rgba()[i]) - int(b.rgba()[i]));
    }
    return total / double(a.rgba().size());
}

class JpegCodecTest : public testing::Test {
  protected:
    void SetUp() override {
        previousSink_ = Log::setSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override { Log::setSink(previousSink_); }

    Log::Sink previousSink_;
    std::vector<std::string> logged_;
};

TEST_F(JpegCodecTest, RoundTripKeepsSizeAndColoursCloseAtHighQuality) {
    auto original = photo();
    auto bytes = JpegCodec::encode(*original, 0.95);
    ASSERT_GT(bytes.size(), 2u);
    // FF D8 is the marker that opens every JPEG stream.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);

    auto decoded = JpegCodec::decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 64);
    EXPECT_EQ(decoded->pixelHeight(), 48);
    EXPECT_EQ(decoded->orientation(), Image::Orientation::Up);
    EXPECT_EQ(decoded->scale(), 1.0);
    EXPECT_LT(meanChannelError(*original, *decoded), 3);
    EXPECT_EQ(decoded->pixel(30, 20).a, 255);
}

TEST_F(JpegCodecTest, LowerQualityGivesFewerBytesAndMoreLoss) {
    auto original = photo();
    auto best = JpegCodec::encode(*original, 1.0);
    auto share = JpegCodec::encode(*original, 0.3);
    auto worst = JpegCodec::encode(*original, 0.0);  // clamped to libjpeg's 1, still a picture
    EXPECT_GT(best.size(), share.size());
    EXPECT_GT(share.size(), worst.size());
    ASSERT_TRUE(JpegCodec::decode(worst));
    EXPECT_GT(meanChannelError(*original, *JpegCodec::decode(share)),
              meanChannelError(*original, *JpegCodec::decode(best)));
    // Out-of-range qualities clamp rather than fail.
    EXPECT_EQ(JpegCodec::encode(*original, 7.0), best);
}

TEST_F(JpegCodecTest, TransparentPixelsComeOutOverBlack) {
    // White with no alpha tells blending from dropping: JPEG has no alpha channel, so merely
    // dropping it would leave 255, while laying it over black gives about 0. The limit of 8 leaves
    // room for coding loss.
    auto image = Image::solid({8, 8}, Color::rgba(1, 1, 1, 0));
    auto decoded = JpegCodec::decode(JpegCodec::encode(*image, 0.9));
    ASSERT_TRUE(decoded);
    EXPECT_LT(decoded->pixel(4, 4).r, 8);
}

TEST_F(JpegCodecTest, HostileBytesGiveNullAndALogLine) {
    auto good = JpegCodec::encode(*photo(), 0.8);
    std::vector<std::uint8_t> truncatedHeader(good.begin(), good.begin() + 20);
    std::vector<std::uint8_t> wrongMagic = good;
    wrongMagic[1] = 0x00;
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {0xFF}, {0xFF, 0xD8}, truncatedHeader, wrongMagic, std::vector<std::uint8_t>(500, 0x41)};
    for (const auto& bytes : cases) {
        // Cleared for each input, so that every refusal has to log a line of its own.
        logged_.clear();
        EXPECT_EQ(JpegCodec::decode(bytes), nullptr) << bytes.size() << " bytes";
        EXPECT_FALSE(logged_.empty());
    }
}

TEST_F(JpegCodecTest, CorruptScanDataNeverCrashes) {
    auto good = JpegCodec::encode(*photo(), 0.8);
    // Cuts the stream at several places in its second half.
    for (std::size_t cut = good.size() / 2; cut < good.size(); cut += 97) {
        std::vector<std::uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        auto image = JpegCodec::decode(bytes);  // libjpeg fills a cut-off tail; either answer is fine
        if (image) {
            EXPECT_EQ(image->pixelWidth(), 64);
        }
    }
    std::vector<std::uint8_t> scrambled = good;
    // Flips bits in every seventh byte from a third of the way in; a null result is accepted here
    // too.
    for (std::size_t i = good.size() / 3; i < good.size(); i += 7) {
        scrambled[i] ^= 0x5A;
    }
    auto image = JpegCodec::decode(scrambled);
    if (image) {
        EXPECT_EQ(image->pixelHeight(), 48);
    }
}

TEST_F(JpegCodecTest, EmptyPictureIsNotEncoded) {
    EXPECT_TRUE(JpegCodec::encode(Image(0, 0), 0.5).empty());
    EXPECT_FALSE(logged_.empty());
}

}  // namespace
}  // namespace kit
