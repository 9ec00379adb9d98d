/*
 * Asks for a mobile number in one dialog shared by the whole process. nibLayout builds it and sets
 * the outlets, which awakeFromNib needs to wire the buttons and the field. ask queues a question,
 * and OK passes the text to that question's block, which has to call dismissView itself when it is
 * done. Both dismissView and Cancel then let the next waiting question have its turn.
 */
#include "activities/InputDialogView.h"

#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Utf16.h"
#include "net/UserTexts.h"

std::shared_ptr<InputDialogView> InputDialogView::defaultView() {
    static kit::ProcessLocal<std::shared_ptr<InputDialogView>> instance(
        [] { return loadOnce<InputDialogView>(nibName, &InputDialogView::nibLayout); });
    return *instance;
}

std::shared_ptr<kit::View> InputDialogView::nibLayout() {
    auto dialog = make<InputDialogView>(kit::Rect::make(0, 0, 280, 200));
    kit::SceneBuilder scene(*dialog, *dialog);
    dialog->dialogView = scene.add("dialogView", kit::Rect::make(0, 0, 280, 200));
    kit::SceneBuilder panel = scene.in(*dialog->dialogView);
    dialog->lbText = panel.label("lbText", kit::Rect::make(10, 10, 260, 30), "请输入您的手机号码");
    dialog->lbText->textAlignment = kit::TextAlignment::Center;
    dialog->txPhone = panel.field("txPhone", kit::Rect::make(20, 50, 240, 36), "手机号码");
    dialog->txPhone->keyboardType = kit::TextInput::KeyboardType::PhonePad;
    dialog->lbWPhone = panel.label("lbWPhone", kit::Rect::make(20, 90, 240, 24), "请输入手机号码");
    dialog->lbWPhone->textAlignment = kit::TextAlignment::Center;
    dialog->lbWPhone->textColor = kit::Color::rgba(1, 0, 0);
    dialog->lbWPhone->hidden = true;
    dialog->btnOK = panel.add<kit::Button>("btnOK", kit::Rect::make(20, 140, 110, 40));
    dialog->btnOK->setTitle(UserTexts::confirm);
    dialog->cancelBtn = panel.add<kit::Button>("cancelBtn", kit::Rect::make(150, 140, 110, 40));
    dialog->cancelBtn->setTitle(UserTexts::cancel);
    dressParts({dialog->dialogView}, {}, {dialog->btnOK, dialog->cancelBtn});
    return dialog;
}

void InputDialogView::awakeFromNib() {
    kit::SceneBuilder scene(*this, *dialogView);
    scene.wire(*btnOK, "doOKBtn:", &InputDialogView::doOKBtn);
    scene.wire(*cancelBtn, "doCancelBtn:", &InputDialogView::doCancelBtn);
    txPhone->delegate = weakAs<kit::TextFieldDelegate>();
}

void InputDialogView::ask(const std::shared_ptr<kit::View>& view, TextBlock onOK) {
    // The block is stored when the question's turn comes, not when it is asked, so a waiting
    // question cannot take over the OK button of the one on screen.
    enqueue(view, [this, onOK = std::move(onOK)] { inputDialogViewBlock = onOK; });
}

void InputDialogView::dismissView() {
    // The dialog leaves its view before the queue is looked at again, since the next question may
    // want this same instance in another view.
    removeFromSuperview();
    reconsider();
}

// The number typed is the user's: the next user finds the field empty.
void InputDialogView::forget() {
    txPhone->setText("");
    txPhone->resignFirstResponder();
    lbWPhone->hidden = true;
    // Drops the block together with whatever it captured, so nothing of the former user's question
    // can be answered later.
    inputDialogViewBlock = nullptr;
    removeFromSuperview();
}

void InputDialogView::doOKBtn() {
    // Blank text is all that is stopped here; a number shorter than phoneLength goes to the block
    // as typed.
    if (kit::Utf16::isBlank(txPhone->text())) {
        lbWPhone->hidden = false;
        return;
    }
    // Runs a copy, because the block may dismiss the dialog, and the next question would then
    // replace the member while it is still running.
    if (TextBlock block = inputDialogViewBlock) {
        block(txPhone->text());
    }
}

void InputDialogView::doCancelBtn() {
    // Cleared before dismissView, which may already bring up the next question.
    txPhone->setText("");
    dismissView();
}

void InputDialogView::textFieldDidBeginEditing(kit::TextField&) {
    lbWPhone->hidden = true;
}

// Judges the text as it would be after the edit, in UTF-16 units. With 10 digits in the field, one
// more makes 11, which is not below phoneLength: the text is set here and the keyboard closes. A
// paste that would make 14 is cut to the first 11. Deleting one of 11 gives 10 and is left to the
// field.
bool InputDialogView::shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                                    const std::string& replacement) {
    const std::string changed = kit::Utf16::replace(field.text(), range, replacement);
    if (kit::Utf16::length(changed) < phoneLength) {
        return true;
    }
    field.setText(kit::Utf16::prefix(changed, phoneLength));
    field.resignFirstResponder();
    // The field already holds the new text, so its own edit must not be applied on top.
    return false;
}
