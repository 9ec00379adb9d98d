#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"
#include "ui/SharedDialogView.h"

// The dialog that asks for a mobile number before a free sign-up. OK hands the typed text to
// the block and leaves the dialog open; an empty field shows the warning instead. The field
// keeps its text between showings until Cancel or the user's logout. One instance for the
// process, whose questions wait their turn with every other dialog's (SharedDialogView).
class InputDialogView : public SharedDialogView, public kit::TextFieldDelegate {
  public:
    using TextBlock = std::function<void(const std::string& text)>;

    static constexpr const char* nibName = "InputDialogView";
    // A mobile number's length: the character that completes it closes the keyboard.
    static constexpr std::size_t phoneLength = 11;

    using SharedDialogView::SharedDialogView;

    static std::shared_ptr<InputDialogView> defaultView();

    // Asks in `view`, now or once the questions before it are answered and it can stand there;
    // OK hands the typed text to `onOK`.
    void ask(const std::shared_ptr<kit::View>& view, TextBlock onOK);
    // Closes the dialog; the next question waiting is asked.
    void dismissView() override;

    void doOKBtn();
    void doCancelBtn();

    void textFieldDidBeginEditing(kit::TextField& field) override;
    bool shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                       const std::string& replacement) override;

    void awakeFromNib() override;

    // Outlets, owned by the dialog's view tree.
    kit::View* dialogView = nullptr;
    kit::Label* lbText = nullptr;
    kit::Button* btnOK = nullptr;
    kit::Button* cancelBtn = nullptr;
    kit::TextField* txPhone = nullptr;
    kit::Label* lbWPhone = nullptr;
    TextBlock inputDialogViewBlock;

  protected:
    std::vector<kit::View*> roundedParts() const override { return {btnOK, cancelBtn, dialogView}; }
    void forget() override;

  private:
    // Shown only through ask, so no question takes the dialog out of turn.
    using SharedDialogView::showInView;

    static std::shared_ptr<kit::View> nibLayout();
};
