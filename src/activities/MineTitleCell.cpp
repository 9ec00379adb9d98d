#include "activities/MineTitleCell.h"

#include "account/NibOutlet.h"
#include "kit/ui/Label.h"
#include "kit/ui/Nib.h"

void MineTitleCell::registerNib() {
    kit::Nib::registerNib(nibName, &MineTitleCell::nibLayout);
}

std::shared_ptr<kit::View> MineTitleCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<MineTitleCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 35));
    addNibOutlet<kit::Label>(*cell->contentView(), "titleLab", Rect::make(15, 5, 200, 25))
        ->setText("我的活动");
    return cell;
}
