#include "runs/QuestionSequence.h"

#include "ui/DialogWithOkView.h"

std::shared_ptr<QuestionSequence> QuestionSequence::make(std::weak_ptr<kit::View> view) {
    return std::shared_ptr<QuestionSequence>(new QuestionSequence(std::move(view)));
}

void QuestionSequence::ask(const std::string& text, Action onOK) {
    waiting_.push_back({text, std::move(onOK)});
    if (!isShowing()) {
        showNext();
    }
}

// The dialog is shared: another screen may have taken it, which ends this sequence's question.
bool QuestionSequence::isShowing() const {
    auto dialog = DialogWithOkView::defaultView();
    return !shownText_.empty() && dialog->isShown() && dialog->lbText->text() == shownText_;
}

void QuestionSequence::showNext() {
    shownText_.clear();
    auto view = view_.lock();
    if (waiting_.empty() || !view) {
        return;
    }
    Question question = std::move(waiting_.front());
    waiting_.pop_front();
    auto dialog = DialogWithOkView::defaultView();
    dialog->lbText->setText(question.text);
    dialog->showInView(view);
    shownText_ = question.text;
    std::weak_ptr<QuestionSequence> weak = weak_from_this();
    dialog->didPressOKBtn([weak, onOK = std::move(question.onOK)] {
        if (onOK) {
            onOK();
        }
        if (auto sequence = weak.lock()) {
            sequence->answered();
        }
    });
    dialog->didPressCancelBtn([weak] {
        if (auto sequence = weak.lock()) {
            sequence->answered();
        }
    });
}

void QuestionSequence::answered() {
    // An answer that asked a new question (a resend that failed at once) has shown it already.
    if (!isShowing()) {
        showNext();
    }
}
