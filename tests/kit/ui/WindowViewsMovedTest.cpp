#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

namespace {

// Whoever follows the window hears of every change that brings views into it or takes them out,
// once the change is over, and never of changes to trees outside any window.
class WindowViewsMovedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::Settings::shared().clear();
        kit::Application::shared().reset();
        kit::NotificationCenter::defaultCenter().addObserver(listener, kit::Window::viewsMovedNotification,
                                                             [this](const kit::Notification&) {
                                                                 // Where the moved view stands when it is
                                                                 // told.
                                                                 heard.push_back(moved->superview());
                                                             });
    }
    void TearDown() override { kit::NotificationCenter::defaultCenter().removeObserver(listener.get()); }

    kit::Window& window() { return *kit::Application::shared().keyWindow(); }

    std::shared_ptr<int> listener = std::make_shared<int>(0);
    std::shared_ptr<kit::View> moved = kit::View::make();
    std::vector<kit::View*> heard;
};

TEST_F(WindowViewsMovedTest, EachChangeIsToldOnceItIsOver) {
    auto loose = kit::View::make();
    loose->addSubview(moved);
    EXPECT_TRUE(heard.empty()) << "a tree outside the window";

    auto left = kit::View::make();
    auto right = kit::View::make();
    window().addSubview(left);
    window().addSubview(right);
    heard.clear();

    left->addSubview(moved);
    // Moved from one view of the window to another: taken out and put in, told once, in place.
    right->addSubview(moved);
    moved->removeFromSuperview();
    loose->addSubview(moved);
    EXPECT_EQ(heard, (std::vector<kit::View*>{left.get(), right.get(), nullptr}));
}

}  // namespace
