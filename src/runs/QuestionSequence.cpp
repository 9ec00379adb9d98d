#include "runs/QuestionSequence.h"

#include "ui/DialogWithOkView.h"

std::shared_ptr<QuestionSequence> QuestionSequence::make(std::weak_ptr<kit::View> view) {
    return std::shared_ptr<QuestionSequence>(new QuestionSequence(std::move(view)));
}

void QuestionSequence::ask(const std::string& text, Action onOK) {
    waiting_.push_back({text, std::move(onOK)});
    if (!isShowing()) {
        showFront();
    }
}

void QuestionSequence::askAgain() {
    if (front_ && !isShowing()) {
        showFront();
    }
}

// The dialog is shared: another screen may have taken it, which leaves this sequence's question
// unanswered.
bool QuestionSequence::isShowing() const {
    auto dialog = DialogWithOkView::defaultView();
    return front_ && dialog->isShown() && dialog->lbText->text() == front_->text;
}

void QuestionSequence::showFront() {
    auto view = view_.lock();
    if (!view) {
        return;
    }
    if (!front_) {
        if (waiting_.empty()) {
            return;
        }
        front_ = std::move(waiting_.front());
        waiting_.pop_front();
    }
    auto dialog = DialogWithOkView::defaultView();
    dialog->lbText->setText(front_->text);
    dialog->showInView(view);
    // Another screen that takes the dialog sets its own OK and clears this cancel, so only this
    // showing's buttons answer the question.
    std::weak_ptr<QuestionSequence> weak = weak_from_this();
    dialog->didPressOKBtn([weak] {
        if (auto sequence = weak.lock()) {
            sequence->answered(true);
        }
    });
    dialog->didPressCancelBtn([weak] {
        if (auto sequence = weak.lock()) {
            sequence->answered(false);
        }
    });
}

void QuestionSequence::answered(bool accepted) {
    if (!front_) {
        return;
    }
    Question question = std::move(*front_);
    front_.reset();
    if (accepted && question.onOK) {
        question.onOK();
    }
    // An answer that asked a new question (a resend that failed at once) has shown it already.
    if (!isShowing()) {
        showFront();
    }
}
