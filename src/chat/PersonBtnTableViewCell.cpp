#include "chat/PersonBtnTableViewCell.h"

#include "kit/foundation/Weakly.h"
#include "kit/ui/Nib.h"

namespace {

enum Tag { followsTag = 100, fansTag = 101, focusTag = 102, friendTag = 103, chatTag = 104 };

template <class T>
T* addControl(kit::View& parent, const std::string& name, kit::Rect frame) {
    auto control = kit::View::named(name, kit::View::make<T>(frame));
    parent.addSubview(control);
    return control.get();
}

}  // namespace

void PersonBtnTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &PersonBtnTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> PersonBtnTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<PersonBtnTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 200));
    kit::View& content = *cell->contentView();
    cell->fansCount = addControl<kit::Label>(content, "fansCount", Rect::make(20, 10, 160, 30));
    cell->fansCount->setText("粉丝：0");
    cell->followCount = addControl<kit::Label>(content, "followCount", Rect::make(195, 10, 160, 30));
    cell->followCount->setText("关注：0");
    cell->fansBtn = addControl<kit::Button>(content, "fansBtn", Rect::make(20, 10, 160, 30));
    cell->fansBtn->tag = fansTag;
    cell->followBtn = addControl<kit::Button>(content, "followBtn", Rect::make(195, 10, 160, 30));
    cell->followBtn->tag = followsTag;
    cell->focusBtn = addControl<kit::Button>(content, "focusBtn", Rect::make(20, 60, 100, 40));
    cell->focusBtn->setTitle("关注");
    cell->focusBtn->tag = focusTag;
    cell->friendBtn = addControl<kit::Button>(content, "friendBtn", Rect::make(137, 60, 100, 40));
    cell->friendBtn->setTitle("加好友");
    cell->friendBtn->tag = friendTag;
    cell->chatBtn = addControl<kit::Button>(content, "chatBtn", Rect::make(255, 60, 100, 40));
    cell->chatBtn->setTitle("聊天");
    cell->chatBtn->tag = chatTag;
    return cell;
}

void PersonBtnTableViewCell::awakeFromNib() {
    for (kit::Button* button : {fansBtn, followBtn, focusBtn, friendBtn, chatBtn}) {
        button->addTarget("doBtn:", kit::weakly(this, [](PersonBtnTableViewCell& cell, kit::Control& sender) {
                              cell.doBtn(sender);
                          }));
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

void PersonBtnTableViewCell::doBtn(const kit::Control& sender) {
    if (personBtnBlock_) {
        // A copy, so a block that replaces itself while it runs stays valid.
        Block block = personBtnBlock_;
        block(codeForTag(sender.tag));
    }
}
