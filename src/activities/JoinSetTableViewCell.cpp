/*
 * Lays out one kind of cell that serves every row of the form. The nib holds all parts at once,
 * some on top of each other, and each row is expected to call showAllParts and then hide what it
 * does not need.
 */
#include "activities/JoinSetTableViewCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"

void JoinSetTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &JoinSetTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> JoinSetTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<JoinSetTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 60));
    kit::SceneBuilder scene(*cell, *cell->contentView());
    cell->topView = scene.add<kit::View>("topView", Rect::make(0, 0, 375, 8));
    cell->topView->backgroundColor = kit::Color::rgba(0.94, 0.94, 0.94);
    cell->title = scene.add<kit::Label>("title", Rect::make(15, 15, 200, 30));
    cell->btn = scene.add<kit::Button>("btn", Rect::make(15, 15, 220, 30));
    // The button takes no touches, so a tap on it counts for the row.
    cell->btn->userInteractionEnabled = false;
    cell->t1 = scene.label("t1", Rect::make(240, 15, 20, 30), "*");
    cell->t1->textColor = kit::Color::rgba(1, 0, 0);
    cell->t2 = scene.label("t2", Rect::make(260, 15, 100, 30), "必填");
    // Spans 220 to 360 and so covers the place of t1 and t2.
    cell->title2 = scene.add<kit::Label>("title2", Rect::make(220, 15, 140, 30));
    return cell;
}

// A reused cell still has the parts hidden that its last row hid. This resets visibility alone;
// texts and colours stay.
void JoinSetTableViewCell::showAllParts() {
    for (kit::View* part : std::initializer_list<kit::View*>{topView, title, btn, t1, t2, title2}) {
        part->hidden = false;
    }
}
