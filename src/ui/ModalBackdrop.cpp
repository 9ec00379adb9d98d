#include "ui/ModalBackdrop.h"

#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace {

// Where the view's own coordinates start, in the window's.
kit::Point originInWindow(const kit::View& view) {
    kit::Point origin{0, 0};
    for (const kit::View* item = &view; item; item = item->superview()) {
        origin.x += item->frame().minX() - item->bounds().minX();
        origin.y += item->frame().minY() - item->bounds().minY();
    }
    return origin;
}

}  // namespace

ModalBackdrop::ModalBackdrop() : veil_(kit::View::make()) {
    veil_->identifier = identifier;
    veil_->backgroundColor = kit::Color::rgba(0, 0, 0, 0.4);
    // A touch on the veil does nothing, and nothing under it is touched.
    veil_->addGestureRecognizer(kit::TapGestureRecognizer::make(identifier, [](auto&) {}));
}

void ModalBackdrop::follow(kit::View& modal) {
    kit::View* parent = modal.superview();
    if (!parent) {
        veil_->removeFromSuperview();
        return;
    }
    const kit::Point origin = originInWindow(*parent);
    veil_->setFrame(kit::Screen::mainScreen().bounds().offsetBy(-origin.x, -origin.y));
    parent->insertSubviewBelow(veil_, modal);
}
