/*
 * Lays out a title-and-value row in code and registers that layout under the cell's nib name; a
 * cell made through the inherited constructors alone has null outlets.
 */
#include "ui/MineChangeInfoCell.h"

#include "kit/ui/Nib.h"
#include "ui/NibOutlet.h"

void MineChangeInfoCell::registerNib() {
    kit::Nib::registerNib(nibName, &MineChangeInfoCell::nibLayout);
}

std::shared_ptr<kit::View> MineChangeInfoCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<MineChangeInfoCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 40));
    kit::View& content = *cell->contentView();
    cell->title = addNibOutlet<kit::Label>(content, "title", Rect::make(15, 5, 120, 30));
    cell->body = addNibOutlet<kit::Label>(content, "body", Rect::make(140, 5, 200, 30));
    cell->cellGo = addNibOutlet<kit::ImageView>(content, "cellGo", Rect::make(345, 12, 16, 16));
    // One point high at y 39, which is the last point of the 40-point row.
    cell->lineImage = addNibOutlet<kit::ImageView>(content, "lineImage", Rect::make(0, 39, 375, 1));
    return cell;
}
