/*
 * Builds a table cell in code and registers that builder under the cell's nib name, so the layout
 * takes the place of a nib.
 */
#include "posts/NoteSupportTableViewCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/Screen.h"
#include "ui/NibOutlet.h"

void NoteSupportTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &NoteSupportTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> NoteSupportTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<NoteSupportTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    const double width = kit::Screen::mainScreen().width();
    cell->setFrame(Rect::make(0, 0, width, 40));
    // The strip is inset by 10 on both sides, so a screen 320 wide leaves it 300.
    cell->supportCollect = addNibOutlet<kit::CollectionView>(*cell->contentView(), "supportCollect",
                                                             Rect::make(10, 0, width - 20, 40));
    cell->supportCollect->scrollEnabled = false;
    cell->backgroundColor = kit::Color::white();
    return cell;
}
