#include "activities/PayTypeTableViewCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"

void PayTypeTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &PayTypeTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> PayTypeTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<PayTypeTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 60));
    kit::SceneBuilder scene(*cell, *cell->contentView());
    cell->imgVOption = scene.add<kit::ImageView>("imgVOption", Rect::make(15, 20, 20, 20));
    cell->lbTitle = scene.add<kit::Label>("lbTitle", Rect::make(45, 15, 200, 30));
    return cell;
}
