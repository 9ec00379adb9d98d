/*
 * Checks the toasts laid over the key window and the loading overlay laid inside a screen's view.
 * The toast tests show a message, move the manual clock and look at what the window still holds,
 * as texts through the driver or as boxes picked from its subviews. The size cases compare a box
 * and its label with the measured text, and one test sends a toast through the process-wide
 * ToastHook and then puts the earlier presenter back. The overlay tests switch the loading and
 * no-content states and check which views are shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTest.h"
#include "kit/ui/Label.h"
#include "net/ToastHook.h"
#include "ui/ColorHex.h"
#include "ui/ZQShowMessage.h"

namespace {

using Texts = std::vector<std::string>;

class Toasts : public WidgetTest {
  protected:
    // The toast boxes now on the key window (everything the window holds besides screens).
    static std::vector<kit::View*> boxes() {
        // These are raw pointers into the window's subviews, so they must be read before the clock
        // moves past the end of a toast.
        std::vector<kit::View*> found;
        const auto& window = kit::Application::shared().keyWindow();
        const auto& root = window->rootViewController();
        for (const auto& child : window->subviews()) {
            // Some tests show no screen, so there may be no root controller; then whatever the
            // window holds counts as a box.
            if (!root || child != root->view()) {
                found.push_back(child.get());
            }
        }
        return found;
    }
};

TEST_F(Toasts, ShowsForTwoSecondsThenLeavesTheWindow) {
    showPlainScreen();
    ZQShowMessage::showMessage("网络不给力");
    EXPECT_EQ(kit::UiDriver::overlayTexts(), Texts{"网络不给力"});
    EXPECT_NE(driver.describeScreen().find("overlay \"网络不给力\""), std::string::npos);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->alpha, 0.0) << "the fade is applied at once, the box stays until it ends";

    // 1.9 seconds is just short of the toast's two, and the further 0.2 takes the clock to 2.1,
    // past its end.
    advance(1.9);
    EXPECT_EQ(kit::UiDriver::overlayTexts(), Texts{"网络不给力"});
    advance(0.2);
    EXPECT_TRUE(kit::UiDriver::overlayTexts().empty());
    EXPECT_TRUE(boxes().empty());
}

// The first toast ends at 2.0 and the two shown at 1.0 end at 3.0. At 2.5 one "系统忙" is therefore
// gone and the other stays, which shows that equal texts are not merged; at 3.5 the window is
// empty.
TEST_F(Toasts, EachToastFadesOnItsOwn) {
    ZQShowMessage::showMessage("系统忙");
    advance(1.0);
    ZQShowMessage::showMessage("系统忙");
    ZQShowMessage::showMessage("网络不给力");
    EXPECT_EQ(kit::UiDriver::overlayTexts(), (Texts{"系统忙", "系统忙", "网络不给力"}));
    advance(1.5);
    EXPECT_EQ(kit::UiDriver::overlayTexts(), (Texts{"系统忙", "网络不给力"}));
    advance(1.0);
    EXPECT_TRUE(kit::UiDriver::overlayTexts().empty());
}

std::string repeatedText(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

struct ToastSizeCase {
    std::string text;
    // For "ok" the width is 2 × 0.55 × 17 = 18.7 and the height of one line is 1.2 × 17 = 20.4.
    double width, height;  // of the text at 17 pt within 290 points
};

class ToastSizes : public Toasts, public ::testing::WithParamInterface<ToastSizeCase> {};

// Text measure: an ASCII character 0.55 × 17, any other 17 points wide; a line 1.2 × 17 high.
TEST_P(ToastSizes, BoxFitsTheMeasuredTextCentredOnTheScreen) {
    const ToastSizeCase& sample = GetParam();
    ZQShowMessage::showMessage(sample.text);
    ASSERT_EQ(boxes().size(), 1u);
    kit::View& box = *boxes()[0];
    // The middle of the 375 × 667 screen, whatever the size of the text.
    EXPECT_EQ(box.center(), (kit::Point{187.5, 333.5}));
    // The box leaves 10 points at either side of the text and 5 above and below: "系统忙" at 51 ×
    // 20.4 gives a box of 71 × 30.4. The label's origin of (10, 5) below is the same margin.
    EXPECT_NEAR(box.bounds().size.width, sample.width + 20, 1e-9);
    EXPECT_NEAR(box.bounds().size.height, sample.height + 10, 1e-9);
    EXPECT_EQ(box.backgroundColor, kit::Color::white());
    EXPECT_EQ(box.cornerRadius, 5);
    EXPECT_TRUE(box.clipsToBounds);

    ASSERT_EQ(box.subviews().size(), 1u);
    auto* label = dynamic_cast<kit::Label*>(box.subviews()[0].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), sample.text);
    EXPECT_NEAR(label->frame().origin.x, 10, 1e-9);
    EXPECT_NEAR(label->frame().origin.y, 5, 1e-9);
    EXPECT_NEAR(label->frame().size.width, sample.width, 1e-9);
    EXPECT_NEAR(label->frame().size.height, sample.height, 1e-9);
    EXPECT_EQ(label->textColor, ColorHex::colorWithHexString("1f628c"));
    EXPECT_EQ(label->textAlignment, kit::TextAlignment::Center);
    EXPECT_EQ(label->fontSize, 15);
    EXPECT_TRUE(label->boldFont);
    EXPECT_EQ(label->numberOfLines, 1);
}

// An empty message still makes a box, of the margins alone: 20 × 10. Thirty wide characters take
// two lines of 17 and 13, hence 2 × 20.4 = 40.8 high.
INSTANTIATE_TEST_SUITE_P(Texts, ToastSizes,
                         ::testing::Values(ToastSizeCase{"", 0, 0}, ToastSizeCase{"系统忙", 51, 20.4},
                                           ToastSizeCase{"ok", 18.7, 20.4},
                                           // 30 wide characters wrap after 17 (289 points)
                                           ToastSizeCase{repeatedText("测", 30), 289, 40.8}));

// With an empty presenter installed, a toast from the request layer shows nothing; once
// ZQShowMessage has installed itself, the same call reaches the window.
TEST_F(Toasts, RequestLayerToastsGoThroughTheHook) {
    ToastHook::Presenter previous = ToastHook::install({});
    ToastHook::show("网络不给力");
    EXPECT_TRUE(kit::UiDriver::overlayTexts().empty());
    ZQShowMessage::installAsToastHook();
    ToastHook::show("网络不给力");
    EXPECT_EQ(kit::UiDriver::overlayTexts(), Texts{"网络不给力"});
    // The hook outlives this test, so the earlier presenter goes back. The checks above are
    // EXPECTs, so a failing one still lets this line run.
    ToastHook::install(previous);
}

class LoadOverlay : public WidgetTest {};

// initView adds its views to the given view straight away. The offset of 74 moves the back view
// down, while the loading picture stays centred on the whole screen.
TEST_F(LoadOverlay, StartsLoadingWithTheNoContentPictureHidden) {
    auto screen = showPlainScreen();
    auto overlay = ZQShowMessage::initView(screen->view(), 74);
    EXPECT_EQ(overlay->originY(), 74.0f);
    EXPECT_EQ(overlay->superview(), nullptr) << "the holder itself is never on screen";
    EXPECT_EQ(overlay->loadbackView()->frame(), kit::Rect::make(0, 74, 375, 667));
    EXPECT_EQ(overlay->loadImage()->center(), (kit::Point{187.5, 333.5}));
    EXPECT_EQ(overlay->loadImage()->bounds(), kit::Rect::make(0, 0, 200, 35));
    EXPECT_EQ(overlay->loadImage()->displayText(), "dialog_bg1");
    EXPECT_EQ(overlay->noContentImage()->bounds(), kit::Rect::make(0, 0, 200, 160));
    EXPECT_EQ(overlay->noContentImage()->displayText(), "nocontent");
    EXPECT_EQ(overlay->loadImage()->superview(), screen->view().get()) << "beside the back view, not in it";
    EXPECT_TRUE(driver.isShown("loadbackView"));
    EXPECT_TRUE(driver.isShown("loadImage"));
    EXPECT_FALSE(driver.isShown("noContentImage"));
}

// Both flags mean hidden when true: setLoadState(true) takes away the back view and the loading
// picture, and setNocontentState(false) brings up the no-content picture. The two are independent,
// so the caller has to set both to change from one picture to the other.
TEST_F(LoadOverlay, EachStateLeavesTheOtherAlone) {
    auto screen = showPlainScreen();
    auto overlay = ZQShowMessage::initView(screen->view(), 74);
    overlay->setLoadState(true);
    overlay->setNocontentState(false);
    EXPECT_FALSE(driver.isShown("loadbackView"));
    EXPECT_FALSE(driver.isShown("loadImage"));
    EXPECT_TRUE(driver.isShown("noContentImage"));
    overlay->setLoadState(false);
    EXPECT_TRUE(driver.isShown("loadImage"));
    EXPECT_TRUE(driver.isShown("noContentImage"));
    overlay->setNocontentState(true);
    EXPECT_TRUE(driver.isShown("loadbackView"));
    EXPECT_FALSE(driver.isShown("noContentImage"));
}

// An overlay adds three views in the order back view, loading picture, no-content picture, so the
// first takes places 0 to 2 and the second 3 to 5.
TEST_F(LoadOverlay, ALaterOverlayLiesOnTop) {
    auto screen = showPlainScreen();
    auto first = ZQShowMessage::initView(screen->view(), 0);
    auto second = ZQShowMessage::initView(screen->view(), 74);
    const auto& layers = screen->view()->subviews();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(layers.size(), 6u);
    EXPECT_EQ(layers[2], first->noContentImage());
    EXPECT_EQ(layers[3], second->loadbackView());
    EXPECT_EQ(layers[5], second->noContentImage());
}

}  // namespace
