#include "chat/FansAndFocusCell.h"

#include "account/NibOutlet.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Nib.h"
#include "kit/ui/Screen.h"

void FansAndFocusCell::registerNib() {
    kit::Nib::registerNib(nibName, &FansAndFocusCell::nibLayout);
}

std::shared_ptr<kit::View> FansAndFocusCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<FansAndFocusCell>(kit::TableViewCell::Style::Default, reuseIdentifier);
    cell->setFrame(Rect::make(0, 0, 375, 66));
    kit::View& content = *cell->contentView();
    cell->userHead = addNibOutlet<kit::ImageView>(content, "userHead", Rect::make(10, 8, 50, 50));
    cell->userNameLab = addNibOutlet<kit::Label>(content, "userNameLab", Rect::make(70, 8, 200, 24));
    cell->signLab = addNibOutlet<kit::Label>(content, "signLab", Rect::make(70, 36, 235, 20));
    cell->fansBtn = addNibOutlet<kit::Button>(content, "fansBtn", Rect::make(315, 18, 50, 30));
    return cell;
}

void FansAndFocusCell::awakeFromNib() {
    signLabWidth.constant = 235 * kit::Screen::mainScreen().layoutScale();
    userHead->cornerRadius = 5;
    userHead->clipsToBounds = true;
    fansBtn->addTarget("doBtnAdd:",
                       kit::weakly(this, [](FansAndFocusCell& cell, kit::Control&) { cell.doBtnAdd(); }));
}

void FansAndFocusCell::doBtnAdd() {
    if (fansAndFocusCellBlock) {
        // A copy, so a block replaced while it runs stays valid.
        Block block = fansAndFocusCellBlock;
        block();
    }
}
