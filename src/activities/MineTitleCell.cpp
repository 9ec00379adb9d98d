#include "activities/MineTitleCell.h"

#include "kit/ui/Label.h"
#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"

void MineTitleCell::registerNib() {
    kit::Nib::registerNib(nibName, &MineTitleCell::nibLayout);
}

std::shared_ptr<kit::View> MineTitleCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<MineTitleCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 35));
    kit::SceneBuilder(*cell, *cell->contentView()).label("titleLab", Rect::make(15, 5, 200, 25), "我的活动");
    return cell;
}
