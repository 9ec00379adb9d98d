/*
 * Lays out a circle type's labels on construction, then fills them either with name and count
 * beside a disclosure arrow or with the name alone.
 */
#include "circles/GuildTypeTableViewCell.h"

#include "ui/NibOutlet.h"

GuildTypeTableViewCell::GuildTypeTableViewCell()
    : kit::TableViewCell(Style::Default, nibName),
      typeName(addNibOutlet<kit::Label>(*contentView(), "typeName", kit::Rect::make(15, 19, 200, 22))),
      guildNumber(
          addNibOutlet<kit::Label>(*contentView(), "guildNumber", kit::Rect::make(240, 19, 100, 22))) {
    accessoryType = AccessoryType::DisclosureIndicator;
}

void GuildTypeTableViewCell::configureForCell(const ZQAGuildType& type) {
    typeName->setText(type.socTypeName.text());
    guildNumber->setText(type.countSocs.intValue() > 0 ? type.countSocs.text() + " 个" : "暂无");
}

void GuildTypeTableViewCell::configureForCellWithHiddenguildNumber(const ZQAGuildType& type) {
    typeName->setText(type.socTypeName.text());
    // configureForCell undoes neither this nor the accessory change, so a reused cell must keep to
    // this form.
    guildNumber->hidden = true;
    accessoryType = AccessoryType::None;
}
