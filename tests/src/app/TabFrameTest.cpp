/*
 * Checks the frame that holds the four tabs: which tab it starts on, which views are loaded, how
 * its own buttons look and are laid out, and what switching tabs or coming back to the frame sets
 * off. Most tests start from launchLoggedIn() and then work through the button views or the
 * navigation controller above the frame. The last test leaves the tabs aside and follows the web
 * page screen from its presentation to the finished load.
 */
#include <gtest/gtest.h>

#include "account/MinePushRole.h"
#include "app/VantuWebViewController.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/Button.h"
#include "kit/ui/Image.h"
#include "kit/ui/URLCache.h"
#include "kit/ui/WebView.h"
#include "tests/src/app/AppTestSupport.h"
#include "ui/GuildInteractionPushRole.h"
#include "ui/RegisteredScreen.h"

namespace {

class TabFrameTest : public ::testing::Test {
  protected:
    // Each test calls this itself instead of having it in SetUp(), because the geometry cases must
    // change the screen size before the launch and the web page test launches without a login.
    VantuTabBarViewController& launchLoggedIn() {
        device.setUserLoggedIn(true);
        device.launch();
        return *tabFrame(device);
    }
    // The lookup result is dereferenced unchecked, so call this only after the launch, with an
    // index from 0 to 3.
    kit::Button& button(int index) {
        return *device.ui().findAs<kit::Button>("tabButton" + std::to_string(index));
    }

    Device device;
};

// A button without an image shows up as a readable name mismatch instead of a null dereference.
std::string imageName(const std::shared_ptr<kit::Image>& image) {
    return image ? image->name() : "(none)";
}

TEST_F(TabFrameTest, StartsOnTheProfileTabWithOnlyItsViewLoaded) {
    VantuTabBarViewController& frame = launchLoggedIn();
    EXPECT_EQ(frame.selectedIndex(), 3);
    EXPECT_EQ(device.topScreenName(), "MineViewController");
    EXPECT_TRUE(frame.tabBar()->hidden);
    const char* ids[] = {"GuildInteractionViewController", "HomePageViewController", "ActivityViewController",
                         "MineViewController"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame.viewControllers()[i]->storyboardId, ids[i]);
        // Views load lazily: the other three controllers exist but have no view yet. This is why
        // the profile tab's role is registered below while the hub's is not.
        EXPECT_EQ(frame.viewControllers()[i]->isViewLoaded(), i == 3);
        EXPECT_EQ(button(i).selected, i == 3);
        EXPECT_EQ(button(i).tag, i);
    }
    EXPECT_TRUE(RegisteredScreen<MinePushRole>::shared());
    EXPECT_FALSE(RegisteredScreen<GuildInteractionPushRole>::shared());
}

TEST_F(TabFrameTest, ButtonsShowTheirTabsImages) {
    launchLoggedIn();
    // Each pair is the normal image, then the selected one. The third tab runs the other way
    // round: a2 is normal and a1 selected.
    const char* images[4][2] = {{"e1", "e2"}, {"b1", "b2"}, {"a2", "a1"}, {"c1", "c2"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(imageName(button(i).backgroundImage(kit::Button::State::Normal)), images[i][0]);
        EXPECT_EQ(imageName(button(i).backgroundImage(kit::Button::State::Selected)), images[i][1]);
    }
}

struct BarGeometryCase {
    double width;
    double height;
};

class TabBarGeometryTest : public TabFrameTest, public ::testing::WithParamInterface<BarGeometryCase> {};

TEST_P(TabBarGeometryTest, ScalesTheBarAndItsOverlappingButtonsByWidth) {
    // The size has to be in place before the reset and the launch, since the frame is laid out for
    // the screen it finds then.
    kit::Settings::shared().set("screen.width", GetParam().width);
    kit::Settings::shared().set("screen.height", GetParam().height);
    kit::Application::shared().reset();
    launchLoggedIn();
    // Sizes are drawn for a width of 375 and scaled from there. At 414 by 736 the scale is 1.104,
    // so the bar is 55.2 high and starts at 680.8. Buttons are 95 wide but stand 94 apart before
    // scaling, so neighbours overlap by one unit and at 375 the last one ends at 377.
    const float s = static_cast<float>(GetParam().width) / 375.0f;
    EXPECT_EQ(device.ui().find("tabBarView")->frame(),
              kit::Rect::make(0, GetParam().height - 50 * s, GetParam().width, 50 * s));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(button(i).frame(), kit::Rect::make(94 * i * s, 0, 95 * s, 50 * s)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, TabBarGeometryTest,
                         ::testing::Values(BarGeometryCase{375, 667}, BarGeometryCase{414, 736},
                                           BarGeometryCase{320, 568}));

TEST_F(TabFrameTest, AButtonSwitchesTabsAndTheHubRegistersWhenFirstShown) {
    VantuTabBarViewController& frame = launchLoggedIn();
    ASSERT_TRUE(device.ui().tap("tabButton0"));
    EXPECT_EQ(frame.selectedIndex(), 0);
    EXPECT_EQ(device.topScreenName(), "GuildInteractionViewController");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(button(i).selected, i == 0) << i;
    }
    // The registered screen must be the very controller the frame holds, and it appears only after
    // the tap, as the start test finds no registration.
    EXPECT_EQ(RegisteredScreen<GuildInteractionPushRole>::shared().screen(), frame.viewControllers()[0]);
}

TEST_F(TabFrameTest, EveryAppearancePostsStartAppAceeptPushAndReselectingPostsNothing) {
    launchLoggedIn();
    // Observing starts after the launch, so a post from the first appearance is not counted.
    auto posted = device.observe("StartAppAceeptPush");
    ASSERT_TRUE(device.ui().tap("tabButton3"));
    EXPECT_TRUE(button(3).selected);
    EXPECT_TRUE(posted->empty());

    kit::NavigationController& navigation = *rootNavigation(device);
    // Covering the frame and uncovering it makes it appear again, which must post once. Presenting
    // and dismissing over it below is the second way, bringing the total to 2.
    navigation.pushViewController(std::make_shared<kit::ViewController>(), false);
    navigation.popViewControllerAnimated(false);
    EXPECT_EQ(posted->size(), 1u);
    kit::ViewController& frame = *navigation.viewControllers().front();
    frame.presentViewController(std::make_shared<kit::ViewController>(), false);
    frame.dismissViewController(false);
    EXPECT_EQ(posted->size(), 2u);
}

TEST_F(TabFrameTest, TheWebPageScreenEmptiesTheUrlCacheAndLoadsTheMakersPageBypassingCaches) {
    device.server().page(VantuWebViewController::pagePath, "<html>hdxq</html>");
    device.launch();
    // A stale entry is planted so that its absence after the screen is presented proves the cache
    // was emptied.
    kit::URLCache::sharedURLCache().storeCachedResponse("http://old.example/", {200, "stale"});
    auto screen = kit::Storyboard::main().instantiateViewControllerWithIdentifier("VantuWebViewController");
    ASSERT_TRUE(screen);
    device.delegate().window->rootViewController()->presentViewController(screen, false);
    // The screen holds its web view weakly, so the locked pointer is checked before use and keeps
    // the view alive for the rest of the test.
    auto page = std::static_pointer_cast<VantuWebViewController>(screen)->webView.lock();
    ASSERT_TRUE(page);
    EXPECT_FALSE(kit::URLCache::sharedURLCache().cachedResponseForURL("http://old.example/"));
    ASSERT_TRUE(page->request());
    const kit::WebRequest& request = *page->request();
    EXPECT_EQ(request.url, device.server().baseUrl() + "/vt/hdxq.html");
    EXPECT_EQ(request.cachePolicy, kit::WebRequest::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData);
    EXPECT_EQ(request.timeoutInterval, 15);
    EXPECT_EQ(request.headers.at("Cache-Control"), "no-cache");
    EXPECT_TRUE(page->scalesPageToFit);
    // The load runs on after presentation, so the content may be compared only once loading has
    // ended.
    ASSERT_TRUE(device.waitFor([&] { return !page->isLoading(); }));
    EXPECT_EQ(page->pageContent(), "<html>hdxq</html>");
}

}  // namespace
