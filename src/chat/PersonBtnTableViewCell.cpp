/*
 * Lays out the button row of a person's page in code and reports every tap as a small number. The
 * layout gives each button a tag, waking wires all five buttons to one handler, and that handler
 * turns the tag into a code for the block the page has set. Waking uses the button pointers, so
 * the layout must have filled them first.
 */
#include "chat/PersonBtnTableViewCell.h"

#include "account/NibOutlet.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Nib.h"

namespace {

// Tags identify the buttons inside the cell only; the page sees the codes from codeForTag.
enum Tag { followsTag = 100, fansTag = 101, focusTag = 102, friendTag = 103, chatTag = 104 };

}  // namespace

void PersonBtnTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &PersonBtnTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> PersonBtnTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<PersonBtnTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 200));
    kit::View& content = *cell->contentView();
    cell->fansCount = addNibOutlet<kit::Label>(content, "fansCount", Rect::make(20, 10, 160, 30));
    cell->fansCount->setText("粉丝：0");
    cell->followCount = addNibOutlet<kit::Label>(content, "followCount", Rect::make(195, 10, 160, 30));
    cell->followCount->setText("关注：0");
    // The fans and follows buttons have the same frames as their count labels, so a tap on a count
    // acts as a button press. Move a label and its button together.
    cell->fansBtn = addNibOutlet<kit::Button>(content, "fansBtn", Rect::make(20, 10, 160, 30));
    cell->fansBtn->tag = fansTag;
    cell->followBtn = addNibOutlet<kit::Button>(content, "followBtn", Rect::make(195, 10, 160, 30));
    cell->followBtn->tag = followsTag;
    cell->focusBtn = addNibOutlet<kit::Button>(content, "focusBtn", Rect::make(20, 60, 100, 40));
    cell->focusBtn->setTitle("关注");
    cell->focusBtn->tag = focusTag;
    cell->friendBtn = addNibOutlet<kit::Button>(content, "friendBtn", Rect::make(137, 60, 100, 40));
    cell->friendBtn->setTitle("添加好友");
    cell->friendBtn->tag = friendTag;
    cell->chatBtn = addNibOutlet<kit::Button>(content, "chatBtn", Rect::make(255, 60, 100, 40));
    cell->chatBtn->setTitle("聊天");
    cell->chatBtn->tag = chatTag;
    return cell;
}

void PersonBtnTableViewCell::awakeFromNib() {
    for (kit::Button* button : {fansBtn, followBtn, focusBtn, friendBtn, chatBtn}) {
        // Bound weakly, as the cell owns its buttons and a strong reference back would keep both
        // alive.
        button->addTarget("doPersonBtn:",
                          kit::weakly(this, [](PersonBtnTableViewCell& cell, kit::Control& sender) {
                              cell.doPersonBtn(sender);
                          }));
    }
}

// The codes must match those PersonInfoViewController::personBtnPressed switches on. They don't
// follow tag order: tag 100 gives 2 and tag 101 gives 1. An unknown tag gives 0, which the page
// ignores.
int PersonBtnTableViewCell::codeForTag(int tag) {
    switch (tag) {
        case followsTag:
            return 2;
        case fansTag:
            return 1;
        case focusTag:
            return 3;
        case friendTag:
            return 4;
        case chatTag:
            return 5;
        default:
            return 0;
    }
}

void PersonBtnTableViewCell::doPersonBtn(const kit::Control& sender) {
    // A cell whose block was never set ignores taps.
    if (personBtnBlock) {
        // A copy, so a block that replaces itself while it runs stays valid.
        Block block = personBtnBlock;
        block(codeForTag(sender.tag));
    }
}
