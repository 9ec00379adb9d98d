#include "activities/PayTypeTableViewCell.h"

#include "account/NibOutlet.h"
#include "kit/ui/Nib.h"

void PayTypeTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &PayTypeTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> PayTypeTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<PayTypeTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 60));
    kit::View& content = *cell->contentView();
    cell->imgVOption = addNibOutlet<kit::ImageView>(content, "imgVOption", Rect::make(15, 20, 20, 20));
    cell->lbTitle = addNibOutlet<kit::Label>(content, "lbTitle", Rect::make(45, 15, 200, 30));
    return cell;
}
