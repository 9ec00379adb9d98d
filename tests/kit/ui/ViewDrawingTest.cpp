/*
 * Renders views and text into images off screen and checks the result pixel by pixel. The usual
 * path is to build a view, put it on a canvas, draw that over white at scale 2, and then either
 * probe single pixels or measure the ink, meaning the pixels that differ from the background.
 * Frames are therefore given in points and probes in pixels, twice as large. Line breaking and
 * font shrinking are checked as plain numbers without drawing, and the alert test takes its
 * picture from the application's key window instead of a canvas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/Font.h"
#include "kit/ui/GraphicsContext.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextPainter.h"
#include "kit/ui/Window.h"
#include "tests/kit/ui/UiTestFixture.h"

namespace kit {
namespace {

// Must equal the colour drawn() fills with, because inkOf() counts every other value as ink.
const Pixel whitePixel{255, 255, 255, 255};

// The pixels that are not the background: how many, and the rectangle around them.
struct Ink {
    int count = 0;
    Rect box;
};

// The comparison is exact, so the blended pixels at glyph edges count as ink too. The area is not
// clipped to the image, so the caller must keep it inside.
Ink inkOf(const Image& image, Rect area, Pixel background = whitePixel) {
    Ink ink;
    for (int y = static_cast<int>(area.minY()); y < static_cast<int>(area.maxY()); ++y) {
        for (int x = static_cast<int>(area.minX()); x < static_cast<int>(area.maxX()); ++x) {
            if (image.pixel(x, y) != background) {
                ++ink.count;
                // The first union starts from a default Rect, which has to count as empty: if it
                // counted as a point at the origin, minX would be 0 and a left-aligned label could
                // not report 40. The added rectangles are 1 by 1, so maxX is one past the last
                // inked column.
                ink.box = ink.box.unionRect(Rect::make(x, y, 1, 1));
            }
        }
    }
    return ink;
}

Ink inkOf(const Image& image) {
    return inkOf(image, Rect::make(0, 0, image.pixelWidth(), image.pixelHeight()));
}

// The view drawn on whitePixel at scale 2.
std::shared_ptr<Image> drawn(const View& view) {
    GraphicsContext context(view.bounds().size, 2.0, true);
    // Comes before the view, so that places no view paints read as whitePixel.
    context.fillRect(Rect{{0, 0}, view.bounds().size}, Color::white());
    view.renderInContext(context);
    return context.imageFromContext();
}

// The picture takes its size from the bounds of the view given to drawn(), so the child needs a
// parent for its frame origin, clipping and scaling to show against white around it.
std::shared_ptr<View> canvasWith(const std::shared_ptr<View>& child, Size size) {
    auto canvas = std::make_shared<View>(Rect{{0, 0}, size});
    canvas->addSubview(child);
    return canvas;
}

class ViewDrawingTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a missing font gives this
        // one message instead of a string of wrong ink counts.
        ASSERT_TRUE(Font::shared().isAvailable()) << "no font: run scripts/setup";
    }
};

TEST_F(ViewDrawingTest, LabelTextStandsInsideTheLabelWhereItsAlignmentPutsIt) {
    struct Case {
        TextAlignment alignment;
        double expectedLeft;  // pixels, or -1 when not checked
        double expectedMid;
        double expectedRight;
    };
    // The label spans pixels 40..360 across and 10..70 down.
    for (Case c : {Case{TextAlignment::Left, 40, -1, -1}, Case{TextAlignment::Center, -1, 200, -1},
                   Case{TextAlignment::Right, -1, -1, 360}}) {
        auto label = std::make_shared<Label>(Rect::make(20, 5, 160, 30));
        label->setText("跑步 run 5");
        label->fontSize = 15;
        label->textAlignment = c.alignment;
        // The canvas is a temporary that lives until the end of this statement, long enough
        // because the finished image is returned by then.
        auto picture = drawn(*canvasWith(label, {200, 40}));
        Ink ink = inkOf(*picture);
        // Stops here when there is no ink, since the box would then be a default Rect and the
        // position checks would mean nothing.
        ASSERT_GT(ink.count, 200);
        EXPECT_GE(ink.box.minX(), 40);
        EXPECT_LE(ink.box.maxX(), 360);
        EXPECT_GE(ink.box.minY(), 10);
        EXPECT_LE(ink.box.maxY(), 70);
        EXPECT_NEAR(ink.box.midY(), 40, 5);
        if (c.expectedLeft >= 0) {
            // Glyphs leave a little space at their sides, so the ink may miss the edge by 4
            // pixels, which is 2 points.
            EXPECT_NEAR(ink.box.minX(), c.expectedLeft, 4);
        }
        if (c.expectedMid >= 0) {
            EXPECT_NEAR(ink.box.midX(), c.expectedMid, 4);
        }
        if (c.expectedRight >= 0) {
            EXPECT_NEAR(ink.box.maxX(), c.expectedRight, 4);
        }
    }
}

TEST_F(ViewDrawingTest, ColourRangesColourTheirOwnCharacters) {
    auto label = std::make_shared<Label>(Rect::make(0, 0, 200, 30));
    // Four digits, four spaces and two characters of unit: the ranges {0, 4} and {8, 2} leave the
    // spaces between them uncoloured.
    label->setAttributedText("8888    公里",
                             {{{0, 4}, Color::rgba(1, 0, 0)}, {{8, 2}, Color::rgba(0, 0, 1)}});
    auto picture = drawn(*canvasWith(label, {200, 30}));
    // The figure ends near 75 pixels (4 digits of 17 points at scale 2), the unit starts near 150.
    int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
    for (int y = 0; y < picture->pixelHeight(); ++y) {
        for (int x = 0; x < picture->pixelWidth(); ++x) {
            Pixel p = picture->pixel(x, y);
            // The limits pass nearly pure colour. White fails on its blue of 255, and an edge
            // pixel half blended with white, about (255, 128, 128), is left out as well. The split
            // at 110 used below falls in the gap between figure and unit.
            bool red = p.r > 200 && p.b < 100;
            bool blue = p.b > 200 && p.r < 100;
            (x < 110 ? redLeft : redRight) += red;
            (x < 110 ? blueLeft : blueRight) += blue;
        }
    }
    EXPECT_GT(redLeft, 50);
    EXPECT_GT(blueRight, 50);
    EXPECT_EQ(blueLeft, 0);
    EXPECT_EQ(redRight, 0);
}

TEST_F(ViewDrawingTest, ACharacterTheFontLacksIsDrawnAsAnEmptyBox) {
    auto label = std::make_shared<Label>(Rect::make(0, 0, 60, 60));
    // One character in four UTF-8 bytes must give one box, 0.8 * 30 * 2 = 48 pixels wide; a box
    // for each byte would be far wider.
    label->setText("\xF0\x9F\x98\x80");  // 😀
    label->fontSize = 30;
    label->textAlignment = TextAlignment::Center;
    auto picture = drawn(*canvasWith(label, {60, 60}));
    Ink ink = inkOf(*picture);
    ASSERT_GT(ink.count, 0);
    // A box 0.8 em wide at scale 2, hollow inside.
    EXPECT_NEAR(ink.box.width(), 48, 3);
    EXPECT_EQ(picture->pixel(static_cast<int>(ink.box.midX()), static_cast<int>(ink.box.midY())), whitePixel);
}

TEST_F(ViewDrawingTest, BoldAndLargerFontsInkMore) {
    auto inkWith = [](double fontSize, bool bold) {
        auto label = std::make_shared<Label>(Rect::make(0, 0, 200, 60));
        label->setText("配速 5'30");
        label->fontSize = fontSize;
        label->boldFont = bold;
        return inkOf(*drawn(*canvasWith(label, {200, 60})));
    };
    Ink regular = inkWith(17, false);
    Ink bold = inkWith(17, true);
    Ink large = inkWith(34, false);
    // At least a tenth more ink. The multiplication comes first because 11 / 10 alone is 1 in
    // integers.
    EXPECT_GT(bold.count, regular.count * 11 / 10);
    EXPECT_NEAR(large.box.height(), regular.box.height() * 2, 4);
}

TEST_F(ViewDrawingTest, FieldsShowTheirPlaceholderOrBulletsForSecureText) {
    auto field = [](std::string text, bool secure) {
        auto input = std::make_shared<TextField>(Rect::make(0, 0, 150, 30));
        input->borderless = true;
        input->setText(std::move(text));
        input->secureTextEntry = secure;
        input->placeholder = "手机号";
        input->placeholderColor = Color::rgba(1, 0, 0);
        return drawn(*canvasWith(input, {150, 30}));
    };
    // Whole pixel buffers are compared, so secure text has to match three typed bullets exactly,
    // in number, place and colour.
    EXPECT_EQ(field("abc", true)->rgba(), field("\u2022\u2022\u2022", false)->rgba());
    // Guards the check above, which would also pass if fields drew no text at all.
    EXPECT_NE(field("abc", true)->rgba(), field("abc", false)->rgba());

    auto empty = field("", false);
    int red = 0;
    for (int y = 0; y < empty->pixelHeight(); ++y) {
        for (int x = 0; x < empty->pixelWidth(); ++x) {
            Pixel p = empty->pixel(x, y);
            red += p.r > 200 && p.g < 100;
        }
    }
    EXPECT_GT(red, 50);
}

TEST_F(ViewDrawingTest, TextIsCutToTheLinesTheViewShowsWithAnEllipsis) {
    struct Case {
        const char* name;
        std::string text;
        Rect box;
        int numberOfLines;
        TextStyle::Placement placement;
        // A line is its start, its length and whether an ellipsis follows.
        std::vector<TextPainter::Line> lines;
    };
    // Font 20: an ASCII character is 11 wide, the ellipsis 20, a line 24 high.
    const Rect oneLine = Rect::make(0, 0, 60, 24);
    // In a width of 60, "hello" takes 55 and fits. With an ellipsis three characters take 33 + 20
    // = 53, while four would take 64. "ab" fits whole but still gets an ellipsis, because "cd" is
    // not shown. A height of 48 holds two lines of 24, and the second starts at 6, past the space.
    // With Top placement both lines stay although the height is 10.
    const Case cases[] = {
        {"Fits", "hello", oneLine, 1, TextStyle::Placement::Center, {{0, 5, false}}},
        {"CutInsideTheFirstLine",
         "hello world again",
         oneLine,
         1,
         TextStyle::Placement::Center,
         {{0, 3, true}}},
        {"CutAtTheParagraphEnd", "ab\ncd", oneLine, 1, TextStyle::Placement::Center, {{0, 2, true}}},
        {"AsManyLinesAsTheHeightHolds",
         "hello world again",
         Rect::make(0, 0, 60, 48),
         0,
         TextStyle::Placement::Center,
         {{0, 5, false}, {6, 3, true}}},
        {"TextViewsShowEveryLine",
         "hello world",
         Rect::make(0, 0, 60, 10),
         0,
         TextStyle::Placement::Top,
         {{0, 5, false}, {6, 5, false}}},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.fontSize = 20;
        style.numberOfLines = c.numberOfLines;
        style.placement = c.placement;
        EXPECT_EQ(TextPainter::linesFor(c.text, c.box, style), c.lines) << c.name;
    }
}

TEST_F(ViewDrawingTest, AOneLineLabelThatShrinksFitsItsWidth) {
    TextStyle style;
    style.fontSize = 20;
    style.shrinksToFit = true;
    // 121 points wide at 20 in a box of 60.
    EXPECT_DOUBLE_EQ(TextPainter::fontSizeFor("hello world", Rect::make(0, 0, 60, 24), style),
                     20 * 60 / 121.0);
    // 55 points already fit, so the size stays 20; scaling to fill the box would give about 21.8.
    EXPECT_DOUBLE_EQ(TextPainter::fontSizeFor("hello", Rect::make(0, 0, 60, 24), style), 20);
}

TEST_F(ViewDrawingTest, ViewsDrawBackgroundCornersBordersAndSubviewsAsTheirPropertiesSay) {
    const Pixel red{255, 0, 0, 255};
    const Pixel blue{0, 0, 255, 255};
    struct Probe {
        Point at;  // pixels
        Pixel expected;
    };
    struct Case {
        const char* name;
        std::function<std::shared_ptr<View>()> build;
        std::vector<Probe> probes;
    };
    auto redBox = [](Rect frame) {
        auto box = std::make_shared<View>(frame);
        box->backgroundColor = Color::rgba(1, 0, 0);
        return box;
    };
    const Case cases[] = {
        {"RoundedCornersStayEmpty",
         [&] {
             auto box = redBox(Rect::make(0, 0, 20, 20));
             // 8 points are 16 pixels, so (1, 1) lies outside the corner's arc while (20, 1), on
             // the same edge, is past it.
             box->cornerRadius = 8;
             return box;
         },
         {{{1, 1}, whitePixel}, {{20, 20}, red}, {{20, 1}, red}}},
        {"BorderRunsInsideTheEdge",
         [&] {
             auto box = std::make_shared<View>(Rect::make(0, 0, 20, 20));
             // 2 points cover pixel columns 0 to 3, so column 1 is blue and column 5 is white.
             box->borderWidth = 2;
             box->borderColor = Color::rgba(0, 0, 1);
             return box;
         },
         {{{1, 20}, blue}, {{5, 20}, whitePixel}, {{20, 20}, whitePixel}}},
        {"HiddenDrawsNothing",
         [&] {
             auto box = redBox(Rect::make(0, 0, 20, 20));
             box->hidden = true;
             return box;
         },
         {{{20, 20}, whitePixel}}},
        {"HalfTransparentBlends",
         [&] {
             auto box = redBox(Rect::make(0, 0, 20, 20));
             // Half red over white leaves green and blue at 127.5, rounded to 128.
             box->alpha = 0.5;
             return box;
         },
         {{{20, 20}, Pixel{255, 128, 128, 255}}}},
        {"ClippingCutsSubviews",
         [&] {
             auto box = std::make_shared<View>(Rect::make(0, 0, 10, 10));
             // The clip ends at pixel 20, but the red subview reaches 40, so (30, 30) would be red
             // without it.
             box->clipsToBounds = true;
             box->addSubview(redBox(Rect::make(0, 0, 20, 20)));
             return box;
         },
         {{{10, 10}, red}, {{30, 30}, whitePixel}}},
        {"RoundedClippingCutsSubviewCorners",
         [&] {
             auto box = std::make_shared<View>(Rect::make(0, 0, 20, 20));
             box->clipsToBounds = true;
             // The subview's own corners are square, so only the parent's rounded clip can keep
             // (1, 1) and (38, 38) white.
             box->cornerRadius = 8;
             box->addSubview(redBox(Rect::make(0, 0, 20, 20)));
             return box;
         },
         {{{1, 1}, whitePixel}, {{38, 38}, whitePixel}, {{20, 20}, red}}},
        {"ScaledSubviewsShrinkAboutTheirCentre",
         [&] {
             auto box = redBox(Rect::make(0, 0, 20, 20));
             // The 40 pixels shrink to 20 and span 10 to 30. Shrinking about the top left corner
             // would cover 0 to 20 and turn (2, 2) red.
             box->setTransformScale(0.5, 0.5);
             return box;
         },
         {{{2, 2}, whitePixel}, {{20, 20}, red}, {{38, 38}, whitePixel}}},
        {"ScrolledContentMovesUp",
         [&] {
             auto scroll = std::make_shared<ScrollView>(Rect::make(0, 0, 20, 20));
             scroll->addSubview(redBox(Rect::make(0, 10, 20, 10)));
             // The box moves from pixels 20 to 40 up to 0 to 20; without the offset both probes
             // would come out the other way round.
             scroll->setContentOffset({0, 10});
             return std::static_pointer_cast<View>(scroll);
         },
         {{{10, 10}, red}, {{10, 30}, whitePixel}}},
    };
    for (const Case& c : cases) {
        auto picture = drawn(*canvasWith(c.build(), {20, 20}));
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(picture->pixel(static_cast<int>(probe.at.x), static_cast<int>(probe.at.y)),
                      probe.expected)
                << c.name << " at " << probe.at.x << "," << probe.at.y;
        }
    }
}

// The screen dimmed, and the alert's title drawn in a light panel in the middle.
TEST_F(ViewDrawingTest, TheWindowSnapshotShowsTheAlertInFrontOfTheScreen) {
    auto screen = std::make_shared<ViewController>();
    screen->view()->backgroundColor = Color::rgba(1, 0, 0);
    const auto& window = Application::shared().keyWindow();
    window->setRootViewController(screen);
    AlertView::make("上次运动没有正常结束", "", {}, "取消", {"确定"})->show();

    auto picture = window->snapshot();
    ASSERT_EQ(picture->pixelWidth(), static_cast<int>(window->bounds().size.width * 2));
    ASSERT_EQ(picture->pixelHeight(), static_cast<int>(window->bounds().size.height * 2));
    // Black at 40 percent over full red leaves 255 * 0.6 = 153.
    EXPECT_EQ(picture->pixel(0, 0), (Pixel{153, 0, 0, 255}));
    // The panel reaches about 270 pixels to each side of the middle and 110 up and down. The
    // background sample at (-260, -90) is thus inside the panel but outside the searched area, and
    // the test need not know the panel's exact colour.
    const Point middle{picture->pixelWidth() / 2.0, picture->pixelHeight() / 2.0};
    // The title's line stands in the panel's upper half: 270 points wide, about 110 high.
    Ink title = inkOf(*picture, Rect::make(middle.x - 250, middle.y - 70, 500, 50),
                      picture->pixel(static_cast<int>(middle.x - 260), static_cast<int>(middle.y - 90)));
    EXPECT_GT(title.count, 300);

    // Answering takes away the alert along with its dimming, so the corner goes back from 153 to
    // 255.
    window->dialogs().front()->answer(0);
    EXPECT_EQ(window->snapshot()->pixel(0, 0), (Pixel{255, 0, 0, 255}));
}

}  // namespace
}  // namespace kit
