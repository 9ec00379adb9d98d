/*
 * Builds the title cell of a circle's home through a layout function registered under nibName,
 * then fills its two labels from a circle record.
 */
#include "circles/GuildTilteTableViewCell.h"

#include "kit/ui/Nib.h"
#include "ui/NibOutlet.h"

void GuildTilteTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &GuildTilteTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> GuildTilteTableViewCell::nibLayout() {
    auto cell = kit::View::make<GuildTilteTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(kit::Rect::make(0, 0, 375, 59));
    kit::View& content = *cell->contentView();
    // configureForCell dereferences both outlets, so a cell has to come from this layout; the
    // inherited constructors leave them null.
    cell->guildMember = addNibOutlet<kit::Label>(content, "guildMember", kit::Rect::make(15, 15, 160, 29));
    cell->guildLocation =
        addNibOutlet<kit::Label>(content, "guildLocation", kit::Rect::make(200, 15, 160, 29));
    return cell;
}

void GuildTilteTableViewCell::configureForCell(const ZQGuildInfo& info) {
    guildMember->setText(info.countUser.text());
    guildLocation->setText(info.cityName.text());
}
