/*
 * Builds a person row in code under a nib name and passes taps on its follow button to a block set
 * by the list. nibLayout fills the outlet pointers that awakeFromNib dereferences, so the layout
 * has to exist first.
 */
#include "chat/FansAndFocusCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"

void FansAndFocusCell::registerNib() {
    kit::Nib::registerNib(nibName, &FansAndFocusCell::nibLayout);
}

std::shared_ptr<kit::View> FansAndFocusCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<FansAndFocusCell>(kit::TableViewCell::Style::Default, reuseIdentifier);
    cell->setFrame(Rect::make(0, 0, 375, 66));
    kit::SceneBuilder scene(*cell, *cell->contentView());
    cell->userHead = scene.add<kit::ImageView>("userHead", Rect::make(10, 8, 50, 50));
    cell->userNameLab = scene.add<kit::Label>("userNameLab", Rect::make(70, 8, 200, 24));
    cell->signLab = scene.add<kit::Label>("signLab", Rect::make(70, 36, 235, 20));
    // Drawn for the 375-point-wide phone: across, the button stands within the row.
    cell->fansBtn =
        scene.add<kit::Button>("fansBtn", kit::Screen::mainScreen().across(Rect::make(315, 18, 50, 30)));
    return cell;
}

void FansAndFocusCell::awakeFromNib() {
    // 235 is the width signLab is drawn with in nibLayout, scaled here to the screen.
    signLabWidth.constant = 235 * kit::Screen::mainScreen().layoutScale();
    userHead->cornerRadius = 5;
    userHead->clipsToBounds = true;
    // The button is wired once to doBtnAdd, while the block behind it can change each time the
    // cell is reused for another row.
    kit::SceneBuilder(*this, *contentView()).wire(*fansBtn, "doBtnAdd:", &FansAndFocusCell::doBtnAdd);
}

void FansAndFocusCell::doBtnAdd() {
    if (fansAndFocusCellBlock) {
        // A copy, so a block replaced while it runs stays valid.
        Block block = fansAndFocusCellBlock;
        block();
    }
}
