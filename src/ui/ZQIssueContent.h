#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Label.h"
#include "kit/ui/TextView.h"

// Serves a compose screen's text view: its placeholder, a limit in UTF-16 code units, an
// optional counter, and the editing state reported to the screen (0 began, 1 ended).
class ZQIssueContent : public kit::TextViewDelegate, public std::enable_shared_from_this<ZQIssueContent> {
  public:
    using EditStateBlock = std::function<void(int state)>;

    // Keeps the three views and becomes the text view's delegate. countLab may be null.
    static std::shared_ptr<ZQIssueContent> initWithTextView(std::shared_ptr<kit::TextView> textView,
                                                            std::shared_ptr<kit::Label> placeholderLabel,
                                                            std::shared_ptr<kit::Label> countLab);

    // The limit in UTF-16 code units; nothing can be typed while it is 0.
    void setMaxCount(std::int64_t maxCount) { maxCount_ = maxCount; }
    std::int64_t maxCount() const { return maxCount_; }
    void issueContentEditSate(EditStateBlock block) { issueContentBlock = std::move(block); }

    // Cuts the text view's text to the limit when the text is longer (never inside a surrogate
    // pair) and returns the counted length of the text: 0 when it holds only blanks.
    std::int32_t quanquanCountWord(const std::string& text);

    bool shouldChangeTextInRange(kit::TextView& textView, kit::Range range,
                                 const std::string& replacement) override;
    void textViewDidChange(kit::TextView& textView) override;
    void textViewDidBeginEditing(kit::TextView& textView) override;
    void textViewDidEndEditing(kit::TextView& textView) override;

    bool canedit = true;
    std::int64_t count = 0;
    std::shared_ptr<kit::TextView> inputView;
    std::shared_ptr<kit::Label> placeholderLab;
    std::shared_ptr<kit::Label> countLab;
    EditStateBlock issueContentBlock;

  private:
    void report(int state) const;

    std::int64_t maxCount_ = 0;
};
