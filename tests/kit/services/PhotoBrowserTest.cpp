/*
 * Checks that a photo browser keeps its index within its photos, and that done() makes its
 * presenter let go of it.
 */
#include "kit/services/PhotoBrowser.h"

#include <gtest/gtest.h>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/Window.h"

namespace {

TEST(PhotoBrowser, IndexPastTheEndShowsTheLastPhotoAndAnEmptyBrowserShowsNone) {
    kit::PhotoBrowser browser({{1, "http://pics/a.jpg"}, {2, "http://pics/b.jpg"}});
    // With two photos, 7 is cut to the last one, whose id is 2. With none there is no last photo,
    // so the index is 0 and the photo null.
    browser.setCurrentPhotoIndex(7);
    ASSERT_NE(browser.currentPhoto(), nullptr);
    EXPECT_EQ(browser.currentPhoto()->photoId, 2);

    kit::PhotoBrowser empty({});
    empty.setCurrentPhotoIndex(3);
    EXPECT_EQ(empty.currentPhotoIndex(), 0u);
    EXPECT_EQ(empty.currentPhoto(), nullptr);
}

TEST(PhotoBrowser, DoneDismissesItFromItsPresenter) {
    kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>());
    auto presenter = std::make_shared<kit::ViewController>();
    kit::Window window(kit::Rect::make(0, 0, 375, 667));
    window.setRootViewController(presenter);
    auto browser = std::make_shared<kit::PhotoBrowser>(std::vector<kit::BrowsedPhoto>{{1, "u"}});
    presenter->presentViewController(browser, false);
    // Presenting and dismissing are each given a second of manual time before the presenter is
    // looked at.
    kit::RunLoop::main().advance(1.0);
    ASSERT_EQ(presenter->presentedViewController(), browser);

    browser->done();
    kit::RunLoop::main().advance(1.0);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

}  // namespace
