#pragma once

#include <memory>

#include "kit/ui/TextInput.h"

namespace kit {

class TextView;

class TextViewDelegate {
  public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool shouldChangeTextInRange(TextView&, Range, const std::string& /*replacementText*/) {
        return true;
    }
    virtual void textViewDidChange(TextView&) {}
};

// A multi-line text input; the return key types a line break. Each applied change calls the
// delegate's textViewDidChange, then posts "TextViewTextDidChangeNotification".
class TextView : public TextInput {
  public:
    static constexpr const char* textDidChangeNotification = "TextViewTextDidChangeNotification";

    using TextInput::TextInput;
    std::string kind() const override { return "textview"; }

    std::weak_ptr<TextViewDelegate> delegate;
    bool editable = true;
    bool scrollEnabled = true;

    // Height of the laid-out text inside the view's width (as the platform's content size).
    double contentHeight() const;
    void pressReturn() override { insertText("\n"); }

  protected:
    // Every line from the top, inside the platform's text insets.
    void drawContent(GraphicsContext& context) const override;
    bool shouldBeginEditing() override;
    void didBeginEditing() override;
    void didEndEditing() override;
    bool shouldChange(Range range, const std::string& replacement) override;
    void didChange() override;
    const char* textDidChangeNotificationName() const override { return textDidChangeNotification; }
};

}  // namespace kit
