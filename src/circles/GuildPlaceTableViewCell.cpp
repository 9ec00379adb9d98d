/*
 * Builds the titled row in code and registers it under nibName; the texts are left for the screen
 * that uses the row to set.
 */
#include "circles/GuildPlaceTableViewCell.h"

#include "kit/ui/Nib.h"
#include "ui/NibOutlet.h"

void GuildPlaceTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &GuildPlaceTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> GuildPlaceTableViewCell::nibLayout() {
    auto cell = kit::View::make<GuildPlaceTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(kit::Rect::make(0, 0, 375, 47));
    kit::View& content = *cell->contentView();
    cell->titleLab = addNibOutlet<kit::Label>(content, "titleLab", kit::Rect::make(15, 9, 120, 29));
    cell->placeLab = addNibOutlet<kit::Label>(content, "placeLab", kit::Rect::make(140, 9, 190, 29));
    // The value ends at 140 + 190 = 330, so right-aligned text stands 10 points before the arrow
    // at 340.
    cell->placeLab->textAlignment = kit::TextAlignment::Right;
    cell->rightArrow = addNibOutlet<kit::ImageView>(content, "rightArrow", kit::Rect::make(340, 16, 15, 15));
    cell->rightArrow->setImageNamed("GuildArrow");
    return cell;
}
