/*
 * Checks that PNG encoding and decoding give back the same bytes, and that other input gives null
 * with one log line for each refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/foundation/Log.h"
#include "kit/ui/PngCodec.h"

namespace kit {
namespace {

TEST(PngCodecTest, RoundTripKeepsEveryPixelAndItsAlpha) {
    Image image(3, 2);
    // The clear blue and the nearly clear last pixel would lose their colours if these were
    // multiplied by alpha on the way, so they show that colour and alpha are stored apart.
    const std::vector<Pixel> pixels{{255, 0, 0, 255},  {0, 255, 0, 128},     {0, 0, 255, 0},
                                    {10, 20, 30, 255}, {255, 255, 255, 255}, {1, 2, 3, 4}};
    for (int i = 0; i < 6; ++i) {
        image.setPixel(i % 3, i / 3, pixels[static_cast<std::size_t>(i)]);
    }
    std::vector<std::uint8_t> bytes = PngCodec::encode(image);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    auto decoded = PngCodec::decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 3);
    EXPECT_EQ(decoded->pixelHeight(), 2);
    EXPECT_EQ(decoded->rgba(), image.rgba());
}

TEST(PngCodecTest, AnythingElseDecodesToNothingWithALogLine) {
    std::vector<std::string> logged;
    Log::Sink previous = Log::setSink([&](std::string_view line) { logged.emplace_back(line); });
    const std::vector<std::vector<std::uint8_t>> inputs{{}, {'n', 'o', 't', ' ', 'p', 'n', 'g'}};
    for (const auto& input : inputs) {
        EXPECT_EQ(PngCodec::decode(input), nullptr);
    }
    // The sink refers to the local list, so the old one goes back before that list is destroyed.
    Log::setSink(previous);
    EXPECT_EQ(logged.size(), inputs.size());
}

}  // namespace
}  // namespace kit
