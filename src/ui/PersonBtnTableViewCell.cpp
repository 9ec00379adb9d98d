/*
 * Lays out the fans-and-follows row and turns taps on its five buttons into codes. nibLayout
 * builds the views and gives each button a tag; awakeFromNib then wires all five to one action,
 * doPersonBtn, which maps the sender's tag to a code and passes it to the block set at that
 * moment. The outlets have to be filled before awakeFromNib runs, since it dereferences each
 * button.
 */
#include "ui/PersonBtnTableViewCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"

namespace {

// Tags are not the reported codes, and their order differs: 100 becomes 2 while 101 becomes 1, so
// codeForTag needs its switch and cannot just subtract an offset.
enum Tag { followsTag = 100, fansTag = 101, focusTag = 102, friendTag = 103, chatTag = 104 };

}  // namespace

void PersonBtnTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &PersonBtnTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> PersonBtnTableViewCell::nibLayout() {
    using kit::Rect;
    // Drawn for the 375-point-wide phone: across, every part stands within the row.
    const kit::Screen& screen = kit::Screen::mainScreen();
    auto cell = kit::View::make<PersonBtnTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 200));
    kit::SceneBuilder scene(*cell, *cell->contentView());
    cell->fansCount = scene.label("fansCount", screen.across(Rect::make(20, 10, 160, 30)), "粉丝：0");
    cell->followCount = scene.label("followCount", screen.across(Rect::make(195, 10, 160, 30)), "关注：0");
    // Takes the same rectangle as fansCount and is added after it, so the button lies over the
    // label and a tap on the count reaches it. followBtn covers followCount in the same way.
    cell->fansBtn = scene.add<kit::Button>("fansBtn", screen.across(Rect::make(20, 10, 160, 30)));
    cell->fansBtn->tag = fansTag;
    cell->followBtn = scene.add<kit::Button>("followBtn", screen.across(Rect::make(195, 10, 160, 30)));
    cell->followBtn->tag = followsTag;
    cell->focusBtn = scene.add<kit::Button>("focusBtn", screen.across(Rect::make(20, 60, 100, 40)));
    cell->focusBtn->setTitle("关注");
    cell->focusBtn->tag = focusTag;
    cell->friendBtn = scene.add<kit::Button>("friendBtn", screen.across(Rect::make(137, 60, 100, 40)));
    cell->friendBtn->setTitle("添加好友");
    cell->friendBtn->tag = friendTag;
    cell->chatBtn = scene.add<kit::Button>("chatBtn", screen.across(Rect::make(255, 60, 100, 40)));
    cell->chatBtn->setTitle("聊天");
    cell->chatBtn->tag = chatTag;
    return cell;
}

void PersonBtnTableViewCell::awakeFromNib() {
    kit::SceneBuilder scene(*this, *contentView());
    for (kit::Button* button : {fansBtn, followBtn, focusBtn, friendBtn, chatBtn}) {
        scene.wire(*button, "doPersonBtn:", &PersonBtnTableViewCell::doPersonBtn);
    }
}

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
    // A tap before a block is set is dropped; calling an empty std::function would throw.
    if (personBtnBlock) {
        // A copy, so a block that replaces itself while it runs stays valid.
        Block block = personBtnBlock;
        block(codeForTag(sender.tag));
    }
}
