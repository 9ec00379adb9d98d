/*
 * Drives a drop-down list through the button that opens and closes it, checking its frame, rows,
 * reported choice and closed state. One owner object supplies the titles and records the choices,
 * and the fixture wires it to the button and the menu. The run loop has a manual clock, so an
 * animation ends when a test advances it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "posts/DropMenuListView.h"

namespace {

// Titles are read from the vector at each call, so a test can change one while the menu exists and
// see the next opening pick it up.
class MenuOwner : public DropMenuDataSource, public DropMenuDelegate {
  public:
    int numberOfSections() override { return 1; }
    int numberOfRowsInSection(int) override { return static_cast<int>(titles.size()); }
    std::string titleInSection(int, int index) override { return titles[static_cast<std::size_t>(index)]; }
    int defaultShowSection(int) override { return 0; }
    void chooseAtSection(int section, int index) override { chosen.push_back({section, index}); }

    std::vector<std::string> titles{"举报", "倒序", "分享"};
    std::vector<std::pair<int, int>> chosen;
};

class DropMenuListViewTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::RunLoop::main().reset(std::make_shared<kit::ManualClock>()); }

    // The data source is fixed but the delegate is a parameter, so a menu can have rows to tap and
    // nobody to report to.
    std::shared_ptr<DropMenuListView> makeMenu(std::weak_ptr<DropMenuDelegate> delegate) {
        return DropMenuListView::initWithFrame(kit::Rect::make(312, 74, 60, 120), owner, std::move(delegate),
                                               *button);
    }
    void tapMenuButton() { button->sendActionsForTouchUpInside(); }
    void finishAnimation() { kit::RunLoop::main().advance(DropMenuListView::animationSeconds); }
    std::string rowTitle(DropMenuListView& menu, int row) {
        auto cell = menu.menuTable->cellForRowAtIndexPath({0, row});
        auto* label = dynamic_cast<kit::Label*>(cell->findByIdentifier("menuTitle"));
        return label ? label->text() : "";
    }

    std::shared_ptr<MenuOwner> owner = std::make_shared<MenuOwner>();
    std::shared_ptr<kit::Button> button = std::make_shared<kit::Button>();
};

TEST_F(DropMenuListViewTest, TapsOpenAndCloseTheListAndAChoiceIsReportedOnceAndCloses) {
    auto menu = makeMenu(owner);
    EXPECT_EQ(menu->frame().size.height, 0);

    tapMenuButton();
    EXPECT_EQ(menu->frame(), kit::Rect::make(312, 74, 60, 120));
    ASSERT_EQ(menu->menuTable->numberOfRowsInSection(0), 3);
    // Three rows fill 120, so 40 a row, which is also the height of the open frame.
    EXPECT_EQ(menu->menuTable->contentSize.height, 120);
    EXPECT_EQ(rowTitle(*menu, 2), "分享");
    EXPECT_TRUE(menu->menuTable->cellForRowAtIndexPath({0, 0})->findByIdentifier("lineImage"));
    EXPECT_FALSE(menu->menuTable->cellForRowAtIndexPath({0, 2})->findByIdentifier("lineImage"));

    tapMenuButton();
    // The frame is 0 high before the clock moves; the table's removal is checked after the
    // animation.
    EXPECT_EQ(menu->frame().size.height, 0);
    finishAnimation();
    EXPECT_EQ(menu->menuTable->superview(), nullptr);

    tapMenuButton();
    owner->titles[1] = "正序";
    ASSERT_TRUE(menu->menuTable->tapRow({0, 1}));
    EXPECT_EQ(owner->chosen, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(menu->currentExtendSection, DropMenuListView::closed);
    finishAnimation();

    tapMenuButton();
    EXPECT_EQ(rowTitle(*menu, 1), "正序");
}

TEST_F(DropMenuListViewTest, WithoutADelegateAChoiceLeavesTheListOpen) {
    auto menu = makeMenu({});
    tapMenuButton();
    // The tap still succeeds without a delegate, but section 0 stays extended.
    ASSERT_TRUE(menu->menuTable->tapRow({0, 0}));
    EXPECT_EQ(menu->currentExtendSection, 0);
    EXPECT_EQ(menu->frame().size.height, 120);
}

}  // namespace
