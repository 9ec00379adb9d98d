#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/ui/View.h"

// Questions put with the shared confirmation dialog one after another: the next one is shown
// when the one in front is answered, by OK or by cancel. Another screen may take the dialog
// meanwhile; the question in front then stays unanswered until it is asked again.
class QuestionSequence : public std::enable_shared_from_this<QuestionSequence> {
  public:
    using Action = std::function<void()>;

    static std::shared_ptr<QuestionSequence> make(std::weak_ptr<kit::View> view);

    // Asks now when no question of the sequence is in front, else after the ones waiting.
    void ask(const std::string& text, Action onOK);
    // Shows the unanswered question in front again when another screen took the dialog.
    void askAgain();
    std::size_t waiting() const { return waiting_.size(); }

  private:
    explicit QuestionSequence(std::weak_ptr<kit::View> view) : view_(std::move(view)) {}

    struct Question {
        std::string text;
        Action onOK;
    };

    void showFront();
    void answered(bool accepted);
    bool isShowing() const;

    std::weak_ptr<kit::View> view_;
    // The question shown last, until its own dialog answers it.
    std::optional<Question> front_;
    std::deque<Question> waiting_;
};
