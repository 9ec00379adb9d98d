#include "SharedDialogView.h"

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

kit::Label* SharedDialogView::addLabel(kit::View& panel, const std::string& name, kit::Rect frame) {
    auto label = named(name, make<kit::Label>(frame));
    label->textAlignment = kit::TextAlignment::Center;
    panel.addSubview(label);
    return label.get();
}

kit::Button* SharedDialogView::addButton(kit::View& panel, const std::string& name, const std::string& title,
                                         kit::Rect frame) {
    auto button = named(name, make<kit::Button>(frame));
    button->setTitle(title);
    panel.addSubview(button);
    return button.get();
}

void SharedDialogView::dressParts(std::initializer_list<kit::View*> panels,
                                  std::initializer_list<kit::Label*> texts) {
    for (kit::View* panel : panels) {
        panel->backgroundColor = kit::Color::white();
    }
    for (kit::Label* text : texts) {
        text->textAlignment = kit::TextAlignment::Center;
    }
}

void SharedDialogView::run(const Block& block) {
    if (Block copy = block) {
        copy();
    }
}
