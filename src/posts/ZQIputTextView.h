#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Notification.h"
#include "kit/ui/TextView.h"

class ZQInPutView;

// The growing text view of the reply bar: it keeps the text within `maxCount` UTF-16 units,
// shows the bar's placeholder while empty, grows by up to two steps as lines are added, and
// lifts the bar above the keyboard. It is its own delegate.
class ZQIputTextView : public kit::TextView {
  public:
    static constexpr double liftingKeyboardHeight = 216;
    static constexpr int maxGrowthSteps = 2;

    using kit::TextView::TextView;

    static std::shared_ptr<ZQIputTextView> initWithFrame(kit::Rect frame, ZQInPutView& superView);
    // Saves the bar's button frames as the starting layout.
    void setInputViewButtonFrame();
    // Text changes and the keyboard; a second call replaces the first registration.
    void addObserVerNotifiCation();
    void removeObserVerNotifiCation();
    void setMaxCount(std::int64_t count) { maxCount = count; }
    void inputTextViewBeginEdit(std::function<void()> block) { zqInPutViewBlock = std::move(block); }
    // Puts the bar back to its starting layout; the text stays.
    void hiddenInputTextView();
    // Cuts the text view's text to the limit when the text is longer; the count is the text's
    // length, 0 for a text of blanks only.
    std::int64_t quanquanCountWord(const std::string& text);
    // Shows `shown` in place of what the view holds, as if typed.
    void show(const std::string& shown);

    // Not owning: the bar holds this view.
    ZQInPutView* putView = nullptr;
    std::int64_t maxCount = 0;
    bool canedit = true;
    bool boolKey = false;
    bool boolEdit = false;
    double keyHeight = 0;
    int lineNumber = 0;
    double centerHeight = 0;
    kit::Rect inputViewFrame;
    kit::Rect inputTextFrame;
    kit::Rect senderFrame;
    kit::Rect emojiFrame;
    kit::Rect playInputFrame;
    kit::Rect frame1;

  protected:
    bool shouldChange(kit::Range range, const std::string& replacement) override;
    void didChange() override;
    void didBeginEditing() override;
    void didEndEditing() override;

  private:
    void showPlaceholder(bool shown);
    void textDidChange();
    void grow();
    void shrink();
    void setTextFrames(const kit::Rect& frame);
    void moveBar(double dy);
    void alignButtonsWithText();
    void keyboardWillShow(const kit::Notification& notification);

    std::function<void()> zqInPutViewBlock;
};
