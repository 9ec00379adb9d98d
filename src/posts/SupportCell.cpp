/*
 * Builds a cell filled by one picture view, and clears a cell by putting a new view in the old
 * one's place.
 */
#include "posts/SupportCell.h"

#include "kit/ui/Nib.h"
#include "ui/NibOutlet.h"

void SupportCell::registerNib() {
    kit::Nib::registerNib(nibName, &SupportCell::nibLayout);
}

void SupportCell::clearHead() {
    // Read before the removal: the view tree owns the old view.
    const kit::Rect frame = supportHead->frame();
    supportHead->removeFromSuperview();
    supportHead = addNibOutlet<kit::ImageView>(*this, "supportHead", frame);
}

std::shared_ptr<kit::View> SupportCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<SupportCell>(Rect::make(0, 0, 30, 30));
    cell->supportHead = addNibOutlet<kit::ImageView>(*cell, "supportHead", Rect::make(0, 0, 30, 30));
    return cell;
}
