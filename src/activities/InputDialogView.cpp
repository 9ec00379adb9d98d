#include "activities/InputDialogView.h"

#include "kit/ui/Utf16.h"

std::shared_ptr<InputDialogView> InputDialogView::defaultView() {
    static const std::shared_ptr<InputDialogView> instance =
        loadOnce<InputDialogView>(nibName, &InputDialogView::nibLayout);
    return instance;
}

std::shared_ptr<kit::View> InputDialogView::nibLayout() {
    auto dialog = make<InputDialogView>(kit::Rect::make(0, 0, 280, 200));
    auto panel = named("dialogView", make(kit::Rect::make(0, 0, 280, 200)));
    panel->backgroundColor = kit::Color::white();
    dialog->addSubview(panel);
    dialog->dialogView = panel.get();
    dialog->lbText = addLabel(*panel, "lbText", kit::Rect::make(10, 10, 260, 30));
    dialog->lbText->setText("请输入您的手机号码");
    auto phone = named("txPhone", make<kit::TextField>(kit::Rect::make(20, 50, 240, 36)));
    phone->keyboardType = kit::TextInput::KeyboardType::PhonePad;
    phone->placeholder = "手机号码";
    panel->addSubview(phone);
    dialog->txPhone = phone.get();
    dialog->lbWPhone = addLabel(*panel, "lbWPhone", kit::Rect::make(20, 90, 240, 24));
    dialog->lbWPhone->setText("请输入手机号码");
    dialog->lbWPhone->textColor = kit::Color::rgba(1, 0, 0);
    dialog->lbWPhone->hidden = true;
    dialog->btnOK = addButton(*panel, "btnOK", "确定", kit::Rect::make(20, 140, 110, 40));
    dialog->cancelBtn = addButton(*panel, "cancelBtn", "取消", kit::Rect::make(150, 140, 110, 40));
    return dialog;
}

void InputDialogView::awakeFromNib() {
    wire(*this, btnOK, "doOKBtn:", &InputDialogView::doOKBtn);
    wire(*this, cancelBtn, "doCancelBtn:", &InputDialogView::doCancelBtn);
    txPhone->delegate = weakAs<kit::TextFieldDelegate>();
}

void InputDialogView::doOKBtn() {
    if (txPhone->text().empty()) {
        lbWPhone->hidden = false;
        return;
    }
    if (TextBlock block = inputDialogViewBlock) {
        block(txPhone->text());
    }
}

void InputDialogView::doCancelBtn() {
    txPhone->setText("");
    dismissView();
}

void InputDialogView::textFieldDidBeginEditing(kit::TextField&) {
    lbWPhone->hidden = true;
}

bool InputDialogView::shouldChangeCharactersInRange(kit::TextField& field, kit::Range range,
                                                    const std::string& replacement) {
    const std::string changed = kit::Utf16::replace(field.text(), range, replacement);
    if (kit::Utf16::length(changed) < phoneLength) {
        return true;
    }
    field.setText(kit::Utf16::prefix(changed, phoneLength));
    field.resignFirstResponder();
    return false;
}
