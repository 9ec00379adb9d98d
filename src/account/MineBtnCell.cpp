/*
 * Builds a menu row in code and registers the builder as a nib, so that a table can dequeue the
 * row by name and then fill its outlets.
 */
#include "account/MineBtnCell.h"

#include "kit/ui/Nib.h"
#include "ui/NibOutlet.h"

void MineBtnCell::registerNib() {
    kit::Nib::registerNib(nibName, &MineBtnCell::nibLayout);
}

std::shared_ptr<kit::View> MineBtnCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<MineBtnCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 40));
    kit::View& content = *cell->contentView();
    cell->image = addNibOutlet<kit::ImageView>(content, "image", Rect::make(15, 10, 20, 20));
    cell->image->setImageNamed(nibIcon);
    cell->title = addNibOutlet<kit::Label>(content, "title", Rect::make(45, 5, 200, 30));
    cell->title->setText(nibTitle);
    cell->detailsLab = addNibOutlet<kit::Label>(content, "detailsLab", Rect::make(255, 5, 100, 30));
    // Hidden until the row being filled asks for it; MineViewController::menuCell shows it for the
    // voice row.
    cell->detailsLab->hidden = true;
    cell->backgroundColor = kit::Color::white();
    return cell;
}
