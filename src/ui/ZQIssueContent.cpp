/*
 * Limits what can be typed into a text view and keeps its placeholder and counter in step with the
 * text. The view asks before a change, and the answer is the canedit flag that the previous change
 * left behind. After the change the text is counted, cut if too long, and canedit is set anew.
 */
#include "ZQIssueContent.h"

#include <algorithm>

#include "kit/ui/Utf16.h"
#include "ui/ComposeCount.h"
#include "ui/DeleteKey.h"

std::shared_ptr<ZQIssueContent> ZQIssueContent::initWithTextView(std::shared_ptr<kit::TextView> textView,
                                                                 std::shared_ptr<kit::Label> placeholderLabel,
                                                                 std::shared_ptr<kit::Label> countLab) {
    auto content = std::make_shared<ZQIssueContent>();
    content->inputView = std::move(textView);
    content->placeholderLab = std::move(placeholderLabel);
    content->countLab = std::move(countLab);
    if (content->inputView) {
        content->inputView->delegate = content;
    }
    return content;
}

std::int32_t ZQIssueContent::quanquanCountWord(const std::string& text) {
    return static_cast<std::int32_t>(ComposeCount::of(text, maxCount_, [this](const std::string& cut) {
        if (inputView) {
            inputView->setText(cut);
        }
    }));
}

bool ZQIssueContent::shouldChangeTextInRange(kit::TextView& textView, kit::Range range,
                                             const std::string& replacement) {
    count = std::min(count, maxCount_);
    // Deletions pass whatever canedit says; otherwise a text at the limit could never be
    // shortened.
    if (range.length == 1 || DeleteKey::removesOneCharacter(textView.text(), range, replacement)) {
        --count;
        return true;
    }
    // A newline closes the keyboard, yet it is still inserted when canedit allows it.
    if (replacement == "\n") {
        textView.resignFirstResponder();
    }
    if (range.location == 0 && range.length == 0 && replacement.empty() && placeholderLab) {
        placeholderLab->hidden = false;
    }
    return canedit;
}

void ZQIssueContent::textViewDidChange(kit::TextView& textView) {
    if (placeholderLab) {
        placeholderLab->hidden = !textView.text().empty();
    }
    // Text still being composed by an input method counts as 0, so it is not cut halfway through a
    // composition.
    std::int64_t counted = textView.hasMarkedText() ? 0 : quanquanCountWord(textView.text());
    if (countLab) {
        countLab->setText(std::to_string(counted) + "/500");
    }
    count = std::max(count, counted);
    // With a limit of 500, 499 counted units leave canedit true, while 500 turn it false until a
    // deletion brings the count down again.
    if (counted < maxCount_) {
        canedit = true;
        return;
    }
    if (countLab) {
        countLab->setText("500/500");
    }
    canedit = false;
}

void ZQIssueContent::textViewDidBeginEditing(kit::TextView&) {
    report(0);
}

void ZQIssueContent::textViewDidEndEditing(kit::TextView&) {
    report(1);
}

void ZQIssueContent::report(int state) const {
    if (issueContentBlock) {
        issueContentBlock(state);
    }
}
