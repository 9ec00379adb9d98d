/*
 * A strip of equal-width tab buttons with a thin indicator that slides under the selected one.
 * Buttons are built with consecutive tags, collected again by those tags on waking, and from then
 * on a tab's index is its tag minus firstTag. A tap and a selection made from code both mark the
 * button and then move the indicator, but only a tap reports the index through scrollBlock.
 */
#include "runs/RecordBottomScrollView.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"

namespace {

constexpr double stripWidth = 375;
constexpr double stripHeight = 48;
constexpr double indicatorHeight = 3;

}  // namespace

// When the nib can't be loaded this is logged and the pointer returned is null.
std::shared_ptr<RecordBottomScrollView> RecordBottomScrollView::defaultView() {
    // Made once for the process: a kill forgets it with the tab it showed.
    static kit::ProcessLocal<std::shared_ptr<RecordBottomScrollView>> shared([] {
        auto view = kit::Nib::load<RecordBottomScrollView>(nibName);
        if (!view) {
            kit::Log::line("run details: no tab strip nib");
        }
        return view;
    });
    return *shared;
}

// The tags and the "scrollImg" identifier set here are what awakeFromNib looks up, so the two must
// change together.
std::shared_ptr<kit::View> RecordBottomScrollView::makeFromNib() {
    auto strip = kit::View::make<RecordBottomScrollView>(kit::Rect::make(0, 0, stripWidth, stripHeight));
    kit::SceneBuilder scene(*strip, *strip);
    const double tabWidth = stripWidth / tabCount;
    // The tabs are found by tag.
    for (int i = 0; i < tabCount; ++i) {
        scene.add<kit::Button>({}, kit::Rect::make(i * tabWidth, 0, tabWidth, stripHeight))->tag =
            firstTag + i;
    }
    scene
        .add<kit::ImageView>("scrollImg",
                             kit::Rect::make(0, stripHeight - indicatorHeight, tabWidth, indicatorHeight))
        ->backgroundColor = kit::Color::white();
    return strip;
}

void RecordBottomScrollView::awakeFromNib() {
    // Cleared first so that waking twice doesn't list a button twice. Ascending tags put the
    // buttons in tab order, which scrollToIndex relies on when it uses an index as a position in
    // this array.
    buttonArray.clear();
    for (int tag = firstTag; tag < firstTag + tabCount; ++tag) {
        auto* button = dynamic_cast<kit::Button*>(viewWithTag(tag));
        if (!button) {
            continue;
        }
        buttonArray.push_back(button);
        kit::SceneBuilder(*this, *this).wire(*button, "doBottomBtn:", &RecordBottomScrollView::doBottomBtn);
    }
    scrollImg = dynamic_cast<kit::ImageView*>(findByIdentifier("scrollImg"));
}

void RecordBottomScrollView::layoutSubviews() {
    const double tabWidth = bounds().width() / tabCount;
    for (kit::Button* button : buttonArray) {
        button->setFrame(
            kit::Rect::make((button->tag - firstTag) * tabWidth, 0, tabWidth, bounds().height()));
        // The indicator follows its tab to the new width at once, without animation, keeping its
        // own height and vertical position.
        if (button->selected && scrollImg) {
            scrollImg->setFrame(kit::Rect::make(button->frame().minX(), scrollImg->frame().minY(), tabWidth,
                                                scrollImg->frame().height()));
        }
    }
}

// Names go to the buttons in tab order and the first tab becomes selected. Surplus names are
// ignored; buttons left without a name keep their title and selected state.
void RecordBottomScrollView::setButtonNames(const std::vector<std::string>& names) {
    auto name = names.begin();
    for (kit::Button* button : buttonArray) {
        if (name == names.end()) {
            break;
        }
        button->selected = button->tag == firstTag;
        button->setTitle(*name++);
    }
}

void RecordBottomScrollView::showSelected(int index) {
    markSelected(index);
    scrollToIndex(index);
}

void RecordBottomScrollView::doBottomBtn(kit::Button& button) {
    if (button.selected) {
        return;
    }
    const int index = button.tag - firstTag;
    // Marked before the callback runs, so scrollBlock already finds the new tab selected.
    markSelected(index);
    if (scrollBlock) {
        scrollBlock(index);
    }
    scrollToIndex(index);
}

// An index outside the tabs deselects every button, while scrollToIndex leaves the indicator where
// it is.
void RecordBottomScrollView::markSelected(int index) {
    for (kit::Button* button : buttonArray) {
        button->selected = button->tag - firstTag == index;
    }
}

void RecordBottomScrollView::scrollToIndex(int index) {
    if (!scrollImg || index < 0 || index >= static_cast<int>(buttonArray.size())) {
        return;
    }
    const kit::Point target{buttonArray[static_cast<std::size_t>(index)]->center().x, scrollImg->center().y};
    // Set before the animation starts, because the completion clears it.
    runningAnimationKey = animationKey;
    kit::View::animate(
        indicatorSeconds, [indicator = scrollImg, target] { indicator->setCenter(target); },
        [this](bool) { runningAnimationKey.clear(); });
}
