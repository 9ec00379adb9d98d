#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "kit/ui/View.h"

// Questions put with the shared confirmation dialog one after another: the next one is shown
// when the one in front is answered, by OK or by cancel.
class QuestionSequence : public std::enable_shared_from_this<QuestionSequence> {
  public:
    using Action = std::function<void()>;

    static std::shared_ptr<QuestionSequence> make(std::weak_ptr<kit::View> view);

    // Asks now when no question of the sequence is in front, else after the ones waiting.
    void ask(const std::string& text, Action onOK);
    std::size_t waiting() const { return waiting_.size(); }

  private:
    explicit QuestionSequence(std::weak_ptr<kit::View> view) : view_(std::move(view)) {}

    void showNext();
    void answered();
    bool isShowing() const;

    struct Question {
        std::string text;
        Action onOK;
    };
    std::weak_ptr<kit::View> view_;
    std::deque<Question> waiting_;
    std::string shownText_;
};
