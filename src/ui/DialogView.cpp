#include "DialogView.h"

std::shared_ptr<DialogView> DialogView::defaultView() {
    static const std::shared_ptr<DialogView> instance =
        loadOnce<DialogView>("DialogView", &DialogView::nibLayout);
    return instance;
}

std::shared_ptr<kit::View> DialogView::nibLayout() {
    auto dialog = make<DialogView>(kit::Rect::make(0, 0, 280, 170));
    auto message = named("dialogView", make(kit::Rect::make(0, 0, 280, 110)));
    auto buttons = named("dialogView2", make(kit::Rect::make(0, 115, 280, 55)));
    for (const auto& panel : {message, buttons}) {
        panel->backgroundColor = kit::Color::white();
        dialog->addSubview(panel);
    }
    dialog->dialogView = message.get();
    dialog->dialogView2 = buttons.get();
    dialog->lbTitle = addLabel(*message, "lbTitle", kit::Rect::make(10, 10, 260, 24));
    dialog->lbTitle->boldFont = true;
    dialog->lbText = addLabel(*message, "lbText", kit::Rect::make(10, 40, 260, 60));
    dialog->lbText->numberOfLines = 0;
    dialog->btnOK = addButton(*buttons, "btnOK", "确定", kit::Rect::make(10, 8, 80, 40));
    dialog->btnOK2 = addButton(*buttons, "btnOK2", "确定", kit::Rect::make(100, 8, 80, 40));
    // No caller uses the second OK: the dialog shows one "确定".
    dialog->btnOK2->hidden = true;
    dialog->cancelBtn = addButton(*buttons, "cancelBtn", "取消", kit::Rect::make(190, 8, 80, 40));
    return dialog;
}

void DialogView::awakeFromNib() {
    wire(*this, btnOK, "doBtnOK", &DialogView::doBtnOK);
    wire(*this, btnOK2, "doOKBtn2", &DialogView::doOKBtn2);
    wire(*this, cancelBtn, "doCancelBtn", &DialogView::doCancelBtn);
}

std::vector<kit::View*> DialogView::roundedParts() const {
    return {btnOK, btnOK2, cancelBtn, dialogView, dialogView2};
}

void DialogView::dismissView() {
    removeFromSuperview();
    dialogViewBlock = nullptr;
}

void DialogView::doBtnOK() {
    run(dialogViewBlock);
    dismissView();
}

void DialogView::doOKBtn2() {
    run(dialogViewBlock);
}

void DialogView::doCancelBtn() {
    dismissView();
}
