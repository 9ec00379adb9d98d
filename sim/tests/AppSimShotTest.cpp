/*
 * Takes a screenshot through a script, then decodes the PNG to check its size and that something
 * is drawn in the phone field. The fixture hands script text to EventScript, which drives the
 * phone and returns the number of failures, while its messages gather in output. A second script
 * checks that failed shots are reported by line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "EventScript.h"
#include "Phone.h"
#include "kit/ui/PngCodec.h"
#include "kit/ui/Screen.h"
#include "kit/ui/View.h"
#include "tests/support/Device.h"

namespace {

class AppSimShotTest : public ::testing::Test {
  protected:
    std::size_t run(const std::string& script) {
        std::istringstream in(script);
        // Emptied first, so the checks see the messages of the latest script alone.
        output.str("");
        return EventScript(phone, output).run(in);
    }

    Device device;
    Phone phone;
    std::ostringstream output;
    std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "appsim-shot.png";
};

// Where a view stands on the screen, in points.
kit::Rect rectOnScreen(const kit::View& view) {
    kit::Rect rect = view.frame();
    for (const kit::View* parent = view.superview(); parent; parent = parent->superview()) {
        // Adds each parent's place less its bounds origin, which scrolling moves: y 10 in a parent
        // at y 64 with bounds from y 20 lands at 10 + 44 = 54.
        rect = rect.offsetBy(parent->frame().minX() - parent->bounds().minX(),
                             parent->frame().minY() - parent->bounds().minY());
    }
    return rect;
}

// The login screen at the screen's scale, its phone field showing its placeholder in ink.
TEST_F(AppSimShotTest, ShotWritesThePhoneScreenAsAPng) {
    ASSERT_EQ(run("launch\nshot " + file.string()), 0u) << output.str();
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto picture = kit::PngCodec::decode(bytes);
    ASSERT_TRUE(picture);
    const kit::Screen& screen = kit::Screen::mainScreen();
    EXPECT_EQ(picture->pixelWidth(), static_cast<int>(screen.width() * screen.scale()));
    EXPECT_EQ(picture->pixelHeight(), static_cast<int>(screen.height() * screen.scale()));

    kit::View* field = phone.ui().find("tfUserPhone");
    ASSERT_NE(field, nullptr);
    const kit::Rect area = rectOnScreen(*field);
    // The factor 2 turns points into pixels, which holds at a screen scale of 2. The sample sits
    // near the right edge, where the placeholder must not reach.
    const kit::Pixel background = picture->pixel(static_cast<int>(area.maxX() * 2) - 2,
                                                 static_cast<int>(area.midY() * 2));
    int inked = 0;
    for (int y = static_cast<int>(area.minY() * 2); y < static_cast<int>(area.maxY() * 2); ++y) {
        for (int x = static_cast<int>(area.minX() * 2); x < static_cast<int>(area.maxX() * 2); ++x) {
            inked += picture->pixel(x, y) != background;
        }
    }
    EXPECT_GT(inked, 200);
    std::filesystem::remove(file);
}

TEST_F(AppSimShotTest, AShotThatCannotBeWrittenIsAnError) {
    EXPECT_EQ(run("launch\nshot /no/such/folder/x.png\nshot"), 2u);
    EXPECT_NE(output.str().find("error: line 2: cannot write /no/such/folder/x.png\n"), std::string::npos)
        << output.str();
    EXPECT_NE(output.str().find("error: line 3: usage: shot FILE.png\n"), std::string::npos) << output.str();
}

}  // namespace
