/*
 * Builds a header of three type buttons with an underline, and keeps one shared instance per
 * process. nibLayout() creates the views and fills the outlets, awakeFromNib() wires the taps, and
 * defaultView() fills buttonArray, which selection and sliding depend on. A tap goes through
 * doTypeBtn(), which turns the tag into an index, moves the underline and then runs the block.
 */
#include "activities/ActivityHeaderView.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"

namespace {

constexpr const char* typeTitles[] = {"路跑", "越野", "户外"};

}  // namespace

void ActivityHeaderView::registerNib() {
    kit::Nib::registerNib(nibName, &ActivityHeaderView::nibLayout);
}

std::shared_ptr<ActivityHeaderView> ActivityHeaderView::defaultView() {
    static kit::ProcessLocal<std::shared_ptr<ActivityHeaderView>> made([] {
        if (!kit::Nib::isRegistered(nibName)) {
            registerNib();
        }
        auto view = kit::Nib::load<ActivityHeaderView>(nibName);
        if (!view) {
            kit::Log::line("The nib ActivityHeaderView does not hold an ActivityHeaderView");
        }
        return view;
    });
    const std::shared_ptr<ActivityHeaderView>& shared = *made;
    // Runs on each call, not just the first, so whoever asks for the header gets it with the first
    // type selected.
    if (shared) {
        shared->buttonArray = {shared->typeOnce, shared->typeTwo, shared->typeThree};
        shared->scrollImg->cornerRadius = 1.5;
        shared->scrollImg->clipsToBounds = true;
        shared->selectOnly(0);
    }
    return shared;
}

std::shared_ptr<kit::View> ActivityHeaderView::nibLayout() {
    using kit::Rect;
    // Drawn for the 375-point-wide phone: across, the three types share the screen's width.
    const kit::Screen& screen = kit::Screen::mainScreen();
    auto header = kit::View::named(
        nibName, kit::View::make<ActivityHeaderView>(screen.across(Rect::make(0, 0, 375, 50))));
    kit::SceneBuilder scene(*header, *header);
    header->backgroundColor = kit::Color::white();
    const char* names[] = {"typeOnce", "typeTwo", "typeThree"};
    kit::Button** outlets[] = {&header->typeOnce, &header->typeTwo, &header->typeThree};
    // Position and tag both follow from the index: button 2 starts at 250 on the 375-point drawing
    // and gets tag 102.
    for (int i = 0; i < 3; ++i) {
        kit::Button* button =
            scene.add<kit::Button>(names[i], screen.across(Rect::make(125.0 * i, 0, 125, 46)));
        button->setTitle(typeTitles[i]);
        button->setTitleColor(kit::Color::rgba(0, 213 / 255.0, 0), kit::Button::State::Selected);
        button->tag = firstButtonTag + i;
        *outlets[i] = button;
    }
    // Starts centred under the first button: 32.5 + 60 / 2 = 62.5, the middle of a 125-point
    // button.
    header->scrollImg = scene.add<kit::ImageView>("scrollImg", screen.across(Rect::make(32.5, 46, 60, 3)));
    header->scrollImg->backgroundColor = kit::Color::rgba(0, 213 / 255.0, 0);
    return header;
}

void ActivityHeaderView::awakeFromNib() {
    kit::SceneBuilder scene(*this, *this);
    // Needs the outlets nibLayout() sets, since each one is dereferenced here.
    for (kit::Button* button : {typeOnce, typeTwo, typeThree}) {
        scene.wire(*button, "doTypeBtn:", &ActivityHeaderView::doTypeBtn);
    }
}

void ActivityHeaderView::doTypeBtn(const kit::Control& sender) {
    // A tap on the selected button ends here, so the block hears only of changes.
    if (sender.selected) {
        return;
    }
    const long index = sender.tag - firstButtonTag;
    scrollImgAnimation(index);
    if (typeBlock) {
        // A copy: the block may replace itself while it runs.
        Block block = typeBlock;
        block(index);
    }
}

void ActivityHeaderView::scrollImgAnimation(long index) {
    // Also covers a header whose buttonArray is still empty: every index is then out of range.
    if (index < 0 || index >= static_cast<long>(buttonArray.size())) {
        return;
    }
    selectOnly(index);
    // Taken from the button's real frame, so it holds on any screen width; on the 375-point one,
    // index 1 gives 187.5.
    const double centreX = buttonArray[static_cast<std::size_t>(index)]->frame().midX();
    kit::View::animate(underlineSeconds, [this, centreX] {
        scrollImg->setCenter({centreX, scrollImg->center().y});
    });
}

void ActivityHeaderView::selectOnly(long index) {
    for (std::size_t i = 0; i < buttonArray.size(); ++i) {
        buttonArray[i]->selected = static_cast<long>(i) == index;
    }
}
