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
// keeps its text between showings until Cancel. One instance for the process.
class InputDialogView : public SharedDialogView, public kit::TextFieldDelegate {
  public:
    using TextBlock = std::function<void(const std::string& text)>;

    static constexpr const char* nibName = "InputDialogView";
    // A mobile number's length: the character that completes it closes the keyboard.
    static constexpr std::size_t phoneLength = 11;

    using SharedDialogView::SharedDialogView;

    static std::shared_ptr<InputDialogView> defaultView();

    void didPressOKBtn(TextBlock block) { inputDialogViewBlock = std::move(block); }
    void dismissView() override { removeFromSuperview(); }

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

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
