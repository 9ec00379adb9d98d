/*
 * Builds the title and the red point directly in the constructor, so both outlets are set on every
 * instance from the start.
 */
#include "ui/GuildInteractionCell.h"

#include "ui/NibOutlet.h"

GuildInteractionCell::GuildInteractionCell()
    : kit::TableViewCell(Style::Default, nibName),
      titleLab(addNibOutlet<kit::Label>(*contentView(), "titleLab", kit::Rect::make(15, 9, 200, 22))),
      remindImg(addNibOutlet<kit::ImageView>(*contentView(), "remindImg", kit::Rect::make(330, 15, 10, 10))) {
    remindImg->setImageNamed(remindImage);
}
