/*
 * Drives views, a button and scrolling lists directly and compares the state they report
 * afterwards. Drags are judged by the final offset and by the order of the callbacks that a
 * ScrollLog delegate collects. Lines feeds both a table and a collection, so that one test can
 * shorten either and see where its offset settles. The screen size comes from shared settings, and
 * the test that changes them ends by setting empty values in their place.
 */
#include <gmock/gmock.h>

#include "UiTestFixture.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/Button.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/Screen.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableView.h"

namespace {

using kit::Rect;
using kit::View;

class ViewTest : public UiTest {};

TEST_F(ViewTest, SubviewsKeepTheirOrderAndForgetTheirParentWhenRemoved) {
    auto parent = View::make(Rect::make(0, 0, 100, 100));
    auto a = View::make();
    auto b = View::make();
    auto c = View::make();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubview(c, 0);
    // The last subview is the front one. Inserting at 0 gives c, a, b, and bringing c to the front
    // moves it to the end: a, b, c.
    parent->bringSubviewToFront(*c);
    EXPECT_THAT(parent->subviews(), ::testing::ElementsAre(a, b, c));

    auto other = View::make();
    other->addSubview(a);  // moving takes it out of its old parent
    EXPECT_THAT(parent->subviews(), ::testing::ElementsAre(b, c));
    EXPECT_EQ(a->superview(), other.get());

    b->removeFromSuperview();
    EXPECT_EQ(b->superview(), nullptr);
    // The test still holds c, so it outlives its parent; its link upwards must turn null rather
    // than point at a destroyed view.
    parent.reset();
    EXPECT_EQ(c->superview(), nullptr);
}

TEST_F(ViewTest, TagAndIdentifierAreFoundDepthFirst) {
    auto root = View::make();
    auto branch = View::make();
    auto deep = View::make();
    auto late = View::make();
    // Both views carry the same tag and identifier. A search level by level would meet late first,
    // as it sits directly under root; depth first goes through branch and meets deep.
    deep->tag = 7;
    deep->identifier = "target";
    late->tag = 7;
    late->identifier = "target";
    root->addSubview(branch);
    branch->addSubview(deep);
    root->addSubview(late);

    EXPECT_EQ(root->viewWithTag(7), deep.get());
    EXPECT_EQ(root->findByIdentifier("target"), deep.get());
    EXPECT_EQ(root->findByIdentifier("absent"), nullptr);
}

TEST_F(ViewTest, ScaleTransformKeepsTheCenterAndDoesNotCompound) {
    auto view = View::make(Rect::make(10, 20, 100, 50));
    view->setTransformScale(0.5, 0.5);
    view->setTransformScale(0.5, 0.5);
    // The center is (60, 45), so half the size, 50 by 25, starts at 60 - 25 = 35 and 45 - 12.5 =
    // 32.5. Had the second call multiplied the first, the frame would be 25 by 12.5.
    EXPECT_EQ(view->frame(), Rect::make(35, 32.5, 50, 25));
    EXPECT_EQ(view->bounds().size, (kit::Size{100, 50}));
    view->setCenter({100, 100});
    EXPECT_EQ(view->frame(), Rect::make(75, 87.5, 50, 25));
}

TEST_F(ViewTest, HiddenAncestorHidesTheView) {
    auto root = View::make();
    auto child = View::make();
    root->addSubview(child);
    EXPECT_TRUE(child->isVisible());
    root->hidden = true;
    EXPECT_FALSE(child->isVisible());
    root->hidden = false;
    child->alpha = 0;
    EXPECT_FALSE(child->isVisible());
}

TEST_F(ViewTest, AnimationAppliesAtOnceAndCompletesOnTheClock) {
    auto view = View::make();
    bool done = false;
    View::animate(
        2.0, [&] { view->alpha = 0; }, [&](bool finished) { done = finished; });
    EXPECT_EQ(view->alpha, 0);
    // 1.9 stops just short of the 2.0 duration and the further 0.1 reaches it, so the completion
    // is due exactly at the end.
    kit::RunLoop::main().advance(1.9);
    EXPECT_FALSE(done);
    kit::RunLoop::main().advance(0.1);
    EXPECT_TRUE(done);
}

TEST_F(ViewTest, ScreenSizeIsASetting) {
    EXPECT_EQ(kit::Screen::mainScreen().bounds(), Rect::make(0, 0, 375, 667));
    kit::Settings::shared().set("screen.width", 320);
    kit::Settings::shared().set("screen.height", 480);
    EXPECT_EQ(kit::Screen::mainScreen().width() / 375, 320.0 / 375);
    EXPECT_EQ(kit::Screen::mainScreen().height(), 480);
    kit::Settings::shared().set("screen.width", kit::Value());
    kit::Settings::shared().set("screen.height", kit::Value());
}

TEST_F(ViewTest, ButtonShowsTheStatesOwnValueElseTheNormalOne) {
    kit::Button button;
    auto normal = kit::Image::solid({10, 10}, kit::Color::white());
    auto chosen = kit::Image::solid({10, 10}, kit::Color::black());
    button.setTitle("Go");
    button.setBackgroundImage(normal);
    button.setBackgroundImage(chosen, kit::Button::State::Selected);

    EXPECT_EQ(button.currentBackgroundImage(), normal);
    button.selected = true;
    EXPECT_EQ(button.currentBackgroundImage(), chosen);
    EXPECT_EQ(button.currentTitle(), "Go");
    // A null image removes the state's own entry, so the lookup falls back to the normal image
    // instead of showing none.
    button.setBackgroundImage(nullptr, kit::Button::State::Selected);
    EXPECT_EQ(button.currentBackgroundImage(), normal);
    // The button is still selected here: disabled takes precedence when both apply.
    button.enabled = false;
    EXPECT_EQ(button.state(), kit::Button::State::Disabled);
}

// Records the scroll callbacks in order.
class ScrollLog : public kit::ScrollViewDelegate {
  public:
    void scrollViewDidScroll(kit::ScrollView& view) override {
        calls.push_back("scroll " + std::to_string(static_cast<int>(view.contentOffset().x)));
    }
    void scrollViewWillBeginDragging(kit::ScrollView&) override { calls.push_back("begin"); }
    void scrollViewDidEndDragging(kit::ScrollView&, bool decelerate) override {
        calls.push_back(decelerate ? "end decelerating" : "end");
    }
    void scrollViewDidEndDecelerating(kit::ScrollView&) override { calls.push_back("settled"); }
    std::vector<std::string> calls;
};

TEST_F(ViewTest, PagedDragSettlesOnTheNearestPage) {
    auto scroll = std::make_shared<kit::ScrollView>(Rect::make(0, 0, 100, 50));
    auto log = std::make_shared<ScrollLog>();
    scroll->scrollDelegate = log;
    scroll->pagingEnabled = true;
    scroll->contentSize = {300, 50};

    // One call plays the whole gesture, settling included. Pages are as wide as the view, 100, and
    // 160 / 100 = 1.6 is nearest to page 2, hence the rest at 200.
    scroll->drag({160, 0});

    EXPECT_THAT(log->calls,
                ::testing::ElementsAre("begin", "scroll 160", "end decelerating", "scroll 200", "settled"));
    EXPECT_EQ(scroll->contentOffset().x, 200);
    scroll->scrollEnabled = false;
    EXPECT_FALSE(scroll->drag({0, 0}));
}

// Once the finger lifts, the content springs back within its ends, an inset held (a list loading
// at its top) included; taking the inset back moves the content that no finger holds.
TEST_F(ViewTest, ADragPastTheEndsSpringsBackWithinTheContentAndItsInset) {
    auto scroll = std::make_shared<kit::ScrollView>(Rect::make(0, 0, 100, 50));
    auto log = std::make_shared<ScrollLog>();
    scroll->scrollDelegate = log;
    scroll->contentSize = {100, 200};
    struct Case {
        kit::Point dragTo;
        kit::Point settled;
    };
    // The offset may run from 0 to 200 - 50 = 150 downwards, while x has no room at all, the
    // content being as wide as the view. So 230 comes back to 150, -30 across returns to 0, and 70
    // stays where it is.
    for (const auto& [dragTo, settled] : {Case{{0, -80}, {0, 0}}, Case{{0, 230}, {0, 150}},
                                          Case{{-30, 70}, {0, 70}}, Case{{0, 70}, {0, 70}}}) {
        // Emptied so that back() speaks of this drag alone.
        log->calls.clear();
        scroll->drag(dragTo);
        EXPECT_EQ(scroll->contentOffset(), settled) << dragTo.x << "," << dragTo.y;
        EXPECT_EQ(log->calls.back(), dragTo == settled ? "end" : "settled");
    }

    // A top inset of 60 moves the upper end to -60, so a drag to -80 comes back there rather than
    // to 0.
    scroll->setContentInset({60, 0, 0, 0});
    scroll->drag({0, -80});
    EXPECT_EQ(scroll->contentOffset(), (kit::Point{0, -60}));
    ASSERT_TRUE(scroll->beginDragging());
    // Under the finger the offset stays at -60 although the range now begins at 0; lifting the
    // finger brings it back.
    scroll->setContentInset({});
    EXPECT_EQ(scroll->contentOffset(), (kit::Point{0, -60}));
    ASSERT_TRUE(scroll->endDragging());
    EXPECT_EQ(scroll->contentOffset(), (kit::Point{0, 0}));
    scroll->setContentInset({60, 0, 0, 0});
    scroll->drag({0, -60});
    // No finger holds the content now, so removing the inset moves it by itself, with no further
    // drag.
    scroll->setContentInset({});
    EXPECT_EQ(scroll->contentOffset(), (kit::Point{0, 0}));
}

// As many rows or items as asked, each 50 high, one a line.
class Lines : public kit::TableViewDataSource, public kit::CollectionViewDataSource {
  public:
    int count = 0;
    int numberOfRowsInSection(kit::TableView&, int) override { return count; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView&, kit::IndexPath) override {
        return std::make_shared<kit::TableViewCell>();
    }
    int numberOfItemsInSection(kit::CollectionView&, int) override { return count; }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView&,
                                                                    kit::IndexPath) override {
        return std::make_shared<kit::CollectionViewCell>();
    }
};

// Every view laying out its own content: laid out again shorter while scrolled far down (a list
// fetched again), it settles within its new content as on the phone; under a finger, once it lifts.
TEST_F(ViewTest, AListLaidOutShorterSettlesWithinItsNewContent) {
    auto lines = std::make_shared<Lines>();
    auto table = std::make_shared<kit::TableView>(Rect::make(0, 0, 100, 100));
    table->rowHeight = 50;
    table->dataSource = lines;
    auto collection = std::make_shared<kit::CollectionView>(Rect::make(0, 0, 100, 100));
    collection->itemSize = {100, 50};
    collection->dataSource = lines;
    struct Member {
        std::shared_ptr<kit::ScrollView> view;
        std::function<void()> reload;
    };
    for (const auto& [view, reload] : {Member{table, [&] { table->reloadData(); }},
                                       Member{collection, [&] { collection->reloadData(); }}}) {
        for (bool fingerHolds : {false, true}) {
            // The same view serves both rounds, so it is first made long again: 100 lines of 50
            // are 5000 high, and 4000 lies within the last offset, 5000 - 100 = 4900.
            lines->count = 100;
            reload();
            view->setContentOffset({0, 4000});
            if (fingerHolds) {
                ASSERT_TRUE(view->beginDragging());
            }
            lines->count = 3;
            reload();
            // Three lines are 150 high, which leaves 150 - 100 = 50 as the last offset. A held
            // view keeps 4000 until endDragging() settles it.
            EXPECT_EQ(view->contentOffset().y, fingerHolds ? 4000 : 50) << view->kind();
            if (fingerHolds) {
                ASSERT_TRUE(view->endDragging());
                EXPECT_EQ(view->contentOffset().y, 50) << view->kind();
            }
        }
    }
}

}  // namespace
