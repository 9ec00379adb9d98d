/*
 * Decides which dialog may show which question, and when. Each dialog has its own line of waiting
 * questions, while process-wide turn numbers order them across dialogs. Notifications about moved
 * views or a hold that may have ended make each dialog take back a question that can no longer
 * stand, then show the first that can. Showing and closing set off such notifications themselves,
 * so busy_ and lookAgain_ turn nested looks into another pass of the loop.
 */
#include "SharedDialogView.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/Application.h"
#include "kit/ui/DialogPanel.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

namespace {

constexpr double partCornerRadius = 5;
constexpr const char* holdMayHaveEndedNotification = "SharedDialogViewHoldMayHaveEnded";

// The view is held weakly, so once it is gone its hold no longer counts.
struct ClearView {
    std::weak_ptr<kit::View> view;
    SharedDialogView::Hold hold;
};

ClearView& clearView() {
    static kit::ProcessLocal<ClearView> kept;
    return *kept;
}

// Every dialog that puts questions, and the turn of the last question put to any of them.
struct Dialogs {
    std::vector<std::weak_ptr<SharedDialogView>> loaded;
    // Raised before use, so the first question takes turn 1 and a lower turn means asked earlier.
    std::uint64_t lastTurn = 0;
};

Dialogs& dialogs() {
    static kit::ProcessLocal<Dialogs> kept;
    return *kept;
}

}  // namespace

void SharedDialogView::keepClear(const std::shared_ptr<kit::View>& view, Hold hold) {
    clearView() = {view, std::move(hold)};
    reconsiderEvery();
}

void SharedDialogView::reconsiderEvery() {
    kit::NotificationCenter::defaultCenter().postNotificationName(holdMayHaveEndedNotification);
}

std::shared_ptr<kit::View> SharedDialogView::keptClear() {
    return clearView().view.lock();
}

void SharedDialogView::followTheHold(const std::shared_ptr<void>& owner, const Block& look) {
    for (const char* name : {kit::Window::viewsMovedNotification, holdMayHaveEndedNotification}) {
        kit::NotificationCenter::defaultCenter().addObserver(owner, name,
                                                             [look](const kit::Notification&) { look(); });
    }
}

void SharedDialogView::forgetTheUser() {
    for (const auto& loaded : dialogs().loaded) {
        if (auto dialog = loaded.lock()) {
            // The line is emptied before the dialog closes, so closing it cannot bring up its next
            // question.
            dialog->waiting_.clear();
            dialog->asked_.reset();
            dialog->forget();
        }
    }
}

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
    // A question asked from a running answer shares that answer's turn; any other takes a new one.
    const std::optional<std::uint64_t> followUp = answeringTurn();
    Question question{view, std::move(show), followUp ? *followUp : ++dialogs().lastTurn};
    if (followUpAt_) {
        // The position moves on with each insert, so two questions asked by one answer land at 0
        // and 1, in the order asked and ahead of the rest.
        waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>((*followUpAt_)++),
                        std::move(question));
    } else if (followUp) {
        // Asked by another dialog's answer: before this line's questions of later turns.
        auto later = std::find_if(waiting_.begin(), waiting_.end(),
                                  [&](const Question& waiting) { return waiting.turn > *followUp; });
        waiting_.insert(later, std::move(question));
    } else {
        waiting_.push_back(std::move(question));
    }
    reconsider();
}

std::optional<std::uint64_t> SharedDialogView::answeringTurn() {
    for (const auto& loaded : dialogs().loaded) {
        auto dialog = loaded.lock();
        if (dialog && dialog->followUpAt_) {
            return dialog->followUpTurn_;
        }
    }
    return std::nullopt;
}

void SharedDialogView::answerWith(const Block& close, const Block& block) {
    // Marked busy so that looks set off by closing or by the block only set lookAgain_, and no
    // waiting question appears before the block has asked its own.
    const bool wasBusy = std::exchange(busy_, true);
    followUpAt_ = 0;
    // Read before closing, because leaving the view resets asked_. A dialog shown outside the line
    // has no question and takes a new turn.
    followUpTurn_ = asked_ ? asked_->turn : ++dialogs().lastTurn;
    close();
    run(block);
    followUpAt_.reset();
    busy_ = wasBusy;
    // The others held back for a follow-up look again too.
    reconsiderEvery();
}

void SharedDialogView::reconsider() {
    if (busy_) {
        lookAgain_ = true;
        return;
    }
    busy_ = true;
    // Showing or removing the dialog can call back into this method; the loop repeats until a pass
    // ends with no such call.
    do {
        lookAgain_ = false;
        takeBackTheAsked();
        askTheFirstThatCanStand();
    } while (lookAgain_);
    busy_ = false;
}

void SharedDialogView::followTheWindow() {
    std::erase_if(dialogs().loaded, [](const auto& dialog) { return dialog.expired(); });
    dialogs().loaded.push_back(std::static_pointer_cast<SharedDialogView>(shared_from_this()));
    // The observer is tied to the dialog's own lifetime, which is what lets the block capture a
    // bare this.
    followTheHold(shared_from_this(), [this] { reconsider(); });
}

// A question whose view left the window, went out of view or went, or that the hold caught, gives
// the dialog back: it waits first in line, or goes with its view.
void SharedDialogView::takeBackTheAsked() {
    if (!asked_ || (isShown() && canStand(*asked_))) {
        return;
    }
    // Moved out before the dialog is removed, since didMoveToSuperview clears asked_ on removal.
    Question question = std::move(*asked_);
    asked_.reset();
    removeFromSuperview();
    if (!question.view.expired()) {
        waiting_.push_front(std::move(question));
    }
}

// A dialog shown outside the line (a caller's own showInView) is left to its caller.
void SharedDialogView::askTheFirstThatCanStand() {
    std::erase_if(waiting_, [](const Question& question) { return question.view.expired(); });
    if (isShown()) {
        return;
    }
    auto next = std::find_if(waiting_.begin(), waiting_.end(), &SharedDialogView::canStand);
    if (next == waiting_.end() || anotherGoesFirst(next->turn)) {
        return;
    }
    // Taken out of the line before show runs, because that block may change the line and
    // invalidate the iterator.
    Question question = std::move(*next);
    waiting_.erase(next);
    auto view = question.view.lock();
    run(question.show);
    // Served before it shows: the other dialogs, hearing it join the window, see it taken.
    asked_ = std::move(question);
    showInView(view);
}

bool SharedDialogView::anotherGoesFirst(std::uint64_t turn) const {
    for (const auto& loaded : dialogs().loaded) {
        auto other = loaded.lock();
        if (!other || other.get() == this) {
            continue;
        }
        // Serving a question, or answering one, which may ask anew.
        if ((other->asked_ && other->isShown()) || other->followUpAt_) {
            return true;
        }
        // Only earlier questions that can stand block this one. With turn 4 here, a waiting turn 2
        // goes first, unless its view is out of sight; then turn 4 may show.
        if (std::any_of(other->waiting_.begin(), other->waiting_.end(), [turn](const Question& question) {
                return question.turn < turn && canStand(question);
            })) {
            return true;
        }
    }
    return false;
}

void SharedDialogView::didMoveToSuperview() {
    backdrop_.follow(*this);
    // However the dialog was closed, its question is finished once it has no superview.
    if (!isShown()) {
        asked_.reset();
    }
}

bool SharedDialogView::canStand(const Question& question) {
    auto view = question.view.lock();
    return view && inView(*view) && !heldClear();
}

bool SharedDialogView::heldClear() {
    const ClearView& kept = clearView();
    auto view = kept.view.lock();
    // The hold is asked last, only when it is set and its view is in view.
    return view && kept.hold && inView(*view) && kept.hold();
}

bool SharedDialogView::inView(const kit::View& view) {
    const std::shared_ptr<kit::Window>& window = kit::Application::shared().keyWindow();
    if (!window || !view.isDescendantOf(*window) || !view.isVisible()) {
        return false;
    }
    kit::ViewController* root = window->rootViewController().get();
    kit::ViewController* front = root ? root->frontmostPresented() : nullptr;
    // With nothing presented, being visible in the window is enough. The window itself also passes
    // under a presented screen, so questions put in it can still stand; other views must belong to
    // the frontmost screen.
    if (!front || front == root || &view == window.get()) {
        return true;
    }
    return view.isDescendantOf(*front->view());
}
