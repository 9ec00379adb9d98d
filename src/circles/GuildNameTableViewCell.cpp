/*
 * Builds the name row of the form in code, registered under nibName, and fills its text field from
 * a circle record.
 */
#include "circles/GuildNameTableViewCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/Screen.h"
#include "ui/NibOutlet.h"

void GuildNameTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &GuildNameTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> GuildNameTableViewCell::nibLayout() {
    auto cell = kit::View::make<GuildNameTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(kit::Rect::make(0, 0, 375, 62));
    // Drawn for the 375-point-wide phone: across, the field stands within the row.
    cell->guildText =
        addNibOutlet<kit::TextField>(*cell->contentView(), "guildText",
                                     kit::Screen::mainScreen().across(kit::Rect::make(15, 10, 345, 42)));
    cell->guildText->placeholder = "请输入圈子名称";
    return cell;
}

void GuildNameTableViewCell::configureForCell(const ZQGuildInfo& info) {
    // The placeholder set in nibLayout turns black here; it shows only while the field is empty,
    // so a record without a name reads as the prompt.
    guildText->placeholderColor = kit::Color::black();
    guildText->setText(info.socName.text());
}
