/*
 * Builds the logout row in code and registers the builder as the nib a table dequeues by name. The
 * button gets its place and title here but no action, which MineViewController::bottomCell wires
 * on each fill.
 */
#include "account/MineBottomCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/Screen.h"
#include "ui/NibOutlet.h"

void MineBottomCell::registerNib() {
    kit::Nib::registerNib(nibName, &MineBottomCell::nibLayout);
}

std::shared_ptr<kit::View> MineBottomCell::nibLayout() {
    auto cell = kit::View::make<MineBottomCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(kit::Rect::make(0, 0, 375, 200));
    // Drawn for the 375-point-wide phone: across, the button stands within the row.
    cell->btnQuite = addNibOutlet<kit::Button>(
        *cell->contentView(), "btnQuite", kit::Screen::mainScreen().across(kit::Rect::make(20, 60, 335, 44)));
    cell->btnQuite->setTitle("退出登录");
    return cell;
}
