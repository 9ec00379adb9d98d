/*
 * Lays out a row for one person, fills it from a record and forwards taps on its accept button to
 * a block. The layout is registered under the nib name and builds the views; awakeFromNib then
 * connects the button, and configureForCell fills in the person.
 */
#include "ui/ZQMemberTableViewCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "ui/NibOutlet.h"

void ZQMemberTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &ZQMemberTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> ZQMemberTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<ZQMemberTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    // The row is 60 points high, and the fixed frames centre on that: the head picture takes 8 +
    // 44 + 8 and the button 15 + 30 + 15.
    cell->setFrame(Rect::make(0, 0, 375, 60));
    kit::View& content = *cell->contentView();
    cell->userHead = addNibOutlet<kit::ImageView>(content, "userHead", Rect::make(10, 8, 44, 44));
    cell->userName = addNibOutlet<kit::Label>(content, "userName", Rect::make(64, 8, 150, 22));
    cell->userSex = addNibOutlet<kit::ImageView>(content, "userSex", Rect::make(64, 34, 16, 16));
    cell->userAge = addNibOutlet<kit::Label>(content, "userAge", Rect::make(84, 32, 40, 20));
    cell->userEnergy = addNibOutlet<kit::Label>(content, "userEnergy", Rect::make(130, 32, 150, 20));
    cell->userPost = addNibOutlet<kit::Label>(content, "userPost", Rect::make(220, 8, 80, 22));
    // Drawn for the 375-point-wide phone: across, the button stands within the row.
    cell->acceptBtn = addNibOutlet<kit::Button>(
        content, "acceptBtn", kit::Screen::mainScreen().across(Rect::make(295, 15, 70, 30)));
    cell->acceptBtn->setTitle("同意");
    cell->acceptBtn->hidden = true;
    return cell;
}

// Needs the outlets that nibLayout sets: acceptBtn is null until then and is dereferenced here.
void ZQMemberTableViewCell::awakeFromNib() {
    kit::SceneBuilder(*this, *contentView())
        .wire(*acceptBtn, "doAcceptBtn:", &ZQMemberTableViewCell::doAcceptBtn);
}

void ZQMemberTableViewCell::doAcceptBtn() {
    if (acceptBlock) {
        // A copy, so a block replaced while it runs stays valid.
        AcceptBlock block = acceptBlock;
        block();
    }
}

// Leaves userPost, the accept button's visibility and acceptBlock as they were, so a list that
// uses them has to set them for each row, also when a cell is reused.
void ZQMemberTableViewCell::configureForCell(const ZQPersonInfo& person) {
    userAge->setText(person.userAge.text());
    userName->setText(person.userName.text());
    // "0", empty and missing all read as 0.
    userSex->setImageNamed(person.userSex.intValue() != 0 ? "male" : "female");
    userHead->setImageWithURL(person.userHead.text(), kit::Image::named("CreatHead"));
    // The signature is shown in the userEnergy label; there is no separate outlet for it.
    userEnergy->setText(person.userSign.text());
}
