#include "activities/JoinSetTableViewCell.h"

#include "account/NibOutlet.h"
#include "kit/ui/Nib.h"

void JoinSetTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &JoinSetTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> JoinSetTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<JoinSetTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 60));
    kit::View& content = *cell->contentView();
    cell->topView = addNibOutlet<kit::View>(content, "topView", Rect::make(0, 0, 375, 8));
    cell->topView->backgroundColor = kit::Color::rgba(0.94, 0.94, 0.94);
    cell->title = addNibOutlet<kit::Label>(content, "title", Rect::make(15, 15, 200, 30));
    cell->btn = addNibOutlet<kit::Button>(content, "btn", Rect::make(15, 15, 220, 30));
    cell->btn->userInteractionEnabled = false;
    cell->t1 = addNibOutlet<kit::Label>(content, "t1", Rect::make(240, 15, 20, 30));
    cell->t1->setText("*");
    cell->t1->textColor = kit::Color::rgba(1, 0, 0);
    cell->t2 = addNibOutlet<kit::Label>(content, "t2", Rect::make(260, 15, 100, 30));
    cell->t2->setText("必填");
    cell->title2 = addNibOutlet<kit::Label>(content, "title2", Rect::make(220, 15, 140, 30));
    return cell;
}

void JoinSetTableViewCell::showAllParts() {
    for (kit::View* part : std::initializer_list<kit::View*>{topView, title, btn, t1, t2, title2}) {
        part->hidden = false;
    }
}
