#include "SharedDialogView.h"

#include "kit/ui/Application.h"
#include "kit/ui/DialogPanel.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Window.h"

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

void SharedDialogView::enqueue(const std::shared_ptr<kit::View>& view, Block show) {
    Question question{view, std::move(show)};
    if (!isShown()) {
        ask(std::move(question));
        return;
    }
    if (view && !standsInSight() && inSight(*view)) {
        if (asked_) {
            waiting_.push_front(std::move(*asked_));
        }
        ask(std::move(question));
        return;
    }
    waiting_.push_back(std::move(question));
}

void SharedDialogView::askNext() {
    while (!isShown() && !waiting_.empty()) {
        Question next = std::move(waiting_.front());
        waiting_.pop_front();
        ask(std::move(next));
    }
}

// A question whose screen is gone is dropped with it.
void SharedDialogView::ask(Question question) {
    auto view = question.view.lock();
    if (!view) {
        return;
    }
    run(question.show);
    showInView(view);
    asked_ = std::move(question);
}

void SharedDialogView::didMoveToSuperview() {
    backdrop_.follow(*this);
    if (!isShown()) {
        asked_.reset();
    }
}

bool SharedDialogView::standsInSight() const {
    return superview() && inSight(*superview());
}

bool SharedDialogView::inSight(const kit::View& view) {
    const kit::View* root = &view;
    while (root->superview()) {
        root = root->superview();
    }
    return root == kit::Application::shared().keyWindow().get() && view.isVisible();
}
