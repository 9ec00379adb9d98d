#include "SharedDialogView.h"

#include "kit/ui/DialogPanel.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"

namespace {

constexpr double partCornerRadius = 5;

}  // namespace

void SharedDialogView::showInView(const std::shared_ptr<kit::View>& view) {
    if (!view) {
        return;
    }
    view->addSubview(shared_from_this());
    for (kit::View* part : roundedParts()) {
        part->clipsToBounds = true;
        part->cornerRadius = partCornerRadius;
    }
    // Scaled in single precision.
    double scale = static_cast<float>(kit::Screen::mainScreen().layoutScale());
    setTransformScale(scale, scale);
    kit::Rect bounds = view->bounds();
    setCenter({bounds.midX(), bounds.midY()});
}

void SharedDialogView::dressParts(std::initializer_list<kit::View*> panels,
                                  std::initializer_list<kit::Label*> texts,
                                  std::initializer_list<kit::Button*> buttons) {
    for (kit::View* panel : panels) {
        panel->backgroundColor = kit::Color::white();
    }
    for (kit::Label* text : texts) {
        text->textAlignment = kit::TextAlignment::Center;
    }
    // A button's title is white by default: on a white panel it needs a filled button.
    for (kit::Button* button : buttons) {
        button->backgroundColor = kit::DialogPanel::buttonBlue;
    }
}

void SharedDialogView::run(const Block& block) {
    if (Block copy = block) {
        copy();
    }
}
