#include "account/MineBottomCell.h"

#include "kit/ui/Nib.h"
#include "ui/NibOutlet.h"

void MineBottomCell::registerNib() {
    kit::Nib::registerNib(nibName, &MineBottomCell::nibLayout);
}

std::shared_ptr<kit::View> MineBottomCell::nibLayout() {
    auto cell = kit::View::make<MineBottomCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(kit::Rect::make(0, 0, 375, 200));
    cell->btnQuite =
        addNibOutlet<kit::Button>(*cell->contentView(), "btnQuite", kit::Rect::make(20, 60, 335, 44));
    cell->btnQuite->setTitle("退出登录");
    return cell;
}
