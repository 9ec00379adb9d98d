#pragma once

#include <memory>

#include "kit/ui/TextInput.h"

namespace kit {

class TextField;

class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual void textFieldDidEndEditing(TextField&) {}
    virtual bool shouldChangeCharactersInRange(TextField&, Range, const std::string& /*replacementString*/) {
        return true;
    }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

// A one-line text input. Each applied change posts "TextFieldTextDidChangeNotification" with the
// field's notification object.
class TextField : public TextInput {
  public:
    static constexpr const char* textDidChangeNotification = "TextFieldTextDidChangeNotification";

    using TextInput::TextInput;
    std::string kind() const override { return "field"; }

    std::weak_ptr<TextFieldDelegate> delegate;
    bool borderless = false;

    void pressReturn() override;

  protected:
    // One line, centred in the height, inside a rounded border unless borderless; the
    // placeholder in its colour while the text is empty.
    void drawContent(GraphicsContext& context) const override;
    bool shouldBeginEditing() override;
    void didBeginEditing() override;
    void didEndEditing() override;
    bool shouldChange(Range range, const std::string& replacement) override;
    const char* textDidChangeNotificationName() const override { return textDidChangeNotification; }
};

}  // namespace kit
