/*
 * Builds a circle's row in its constructor and fills it from a record; the logo comes either from
 * the record's address or from JPEG bytes.
 */
#include "circles/GuildRootTableViewCell.h"

#include "kit/ui/Image.h"
#include "kit/ui/JpegCodec.h"
#include "ui/NibOutlet.h"

// The base is constructed first, so contentView() is there when the outlets are added to it.
GuildRootTableViewCell::GuildRootTableViewCell()
    : kit::TableViewCell(Style::Default, nibName),
      guildHead(addNibOutlet<kit::ImageView>(*contentView(), "guildHead", kit::Rect::make(10, 8, 44, 44))),
      guildName(addNibOutlet<kit::Label>(*contentView(), "guildName", kit::Rect::make(64, 8, 200, 22))),
      guildMember(addNibOutlet<kit::Label>(*contentView(), "guildMember", kit::Rect::make(64, 32, 80, 20))),
      guildLocation(
          addNibOutlet<kit::Label>(*contentView(), "guildLocation", kit::Rect::make(150, 32, 150, 20))),
      guildHint(addNibOutlet<kit::ImageView>(*contentView(), "guildHint", kit::Rect::make(340, 22, 16, 16))) {
    guildHint->setImageNamed(hintImage);
}

void GuildRootTableViewCell::configureForCell(const ZQGuildInfo& guild) {
    guildHead->setImageWithURL(guild.socLogo.text(), kit::Image::named(logoPlaceholder));
    guildName->setText(guild.socName.text());
    guildMember->setText(guild.countUser.text());
    guildLocation->setText(guild.cityName.text());
}

void GuildRootTableViewCell::showLogo(const kit::Value& jpeg) {
    // The value's text holds the encoded picture itself, not an address. The next configureForCell
    // puts the record's logo back, so a reused row needs this call again.
    guildHead->setImage(kit::JpegCodec::decode(jpeg.text()));
}
