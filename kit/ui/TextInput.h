#pragma once

#include <optional>
#include <string>

#include "kit/ui/Range.h"
#include "kit/ui/TextAlignment.h"
#include "kit/ui/TextStyle.h"
#include "kit/ui/View.h"

namespace kit {

// What a text field and a text view share: the text (UTF-8, ranges in UTF-16 units), the
// keyboard focus, the marked text of an input method, and editing as a keyboard does it: each
// edit is first put to the should-change question, then applied and announced. Subclasses turn
// the protected hooks into their delegate's calls; a subclass may also override them itself.
class TextInput : public View {
  public:
    enum class KeyboardType { Default, ASCIICapable, NumberPad, PhonePad, DecimalPad, EmailAddress };
    enum class ReturnKeyType { Default, Go, Next, Search, Send, Done };

    using View::View;
    ~TextInput() override;

    const std::string& text() const { return text_; }
    // Set by code: no question, no change callback; the caret goes to the end.
    void setText(std::string text);
    std::string displayText() const override;

    std::string placeholder;
    Color placeholderColor = Color::gray();
    std::string fontName = "System";
    double fontSize = 17;
    Color textColor = Color::black();
    TextAlignment textAlignment = TextAlignment::Natural;
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    bool secureTextEntry = false;
    bool enabled = true;

    Range selectedRange() const { return selection_; }
    void setSelectedRange(Range range);

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder_; }

    // An input method's composition: it stands in the text while composed.
    bool hasMarkedText() const { return marked_.has_value(); }
    std::optional<Range> markedTextRange() const { return marked_; }
    bool setMarkedText(const std::string& composition);
    void unmarkText();

    // A key or a paste: replaces the composition or the selection. False when refused.
    bool insertText(const std::string& typed);
    // The delete key: the character before the caret, or the selection.
    bool deleteBackward();
    // The return key.
    virtual void pressReturn() = 0;

  protected:
    // The style of the text in these properties, for the kinds to draw with.
    TextStyle textStyle() const;
    virtual bool shouldBeginEditing() { return true; }
    virtual void didBeginEditing() {}
    virtual void didEndEditing() {}
    virtual bool shouldChange(Range range, const std::string& replacement) = 0;
    // After every applied edit; the base posts the text-did-change notification.
    virtual void didChange();
    virtual const char* textDidChangeNotificationName() const = 0;

  private:
    bool edit(Range range, const std::string& replacement, bool composing);

    std::string text_;
    Range selection_;
    std::optional<Range> marked_;
    bool firstResponder_ = false;
};

}  // namespace kit
