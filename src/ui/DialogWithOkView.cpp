#include "DialogWithOkView.h"

std::shared_ptr<DialogWithOkView> DialogWithOkView::defaultView() {
    static const std::shared_ptr<DialogWithOkView> instance =
        loadOnce<DialogWithOkView>("DialogWithOkView", &DialogWithOkView::nibLayout);
    return instance;
}

std::shared_ptr<kit::View> DialogWithOkView::nibLayout() {
    auto dialog = make<DialogWithOkView>(kit::Rect::make(0, 0, 280, 150));
    auto panel = named("dialogView", make(kit::Rect::make(0, 0, 280, 150)));
    panel->backgroundColor = kit::Color::white();
    dialog->addSubview(panel);
    dialog->dialogView = panel.get();
    dialog->lbText = addLabel(*panel, "lbText", kit::Rect::make(10, 10, 260, 80));
    dialog->lbText->numberOfLines = 0;
    dialog->btnOK = addButton(*panel, "btnOK", "确定", kit::Rect::make(20, 100, 110, 40));
    dialog->cancelBtn = addButton(*panel, "cancelBtn", "取消", kit::Rect::make(150, 100, 110, 40));
    return dialog;
}

void DialogWithOkView::awakeFromNib() {
    wire(*this, btnOK, "doOKBtn2", &DialogWithOkView::doOKBtn2);
    wire(*this, cancelBtn, "doCancelBtn", &DialogWithOkView::doCancelBtn);
}

std::vector<kit::View*> DialogWithOkView::roundedParts() const {
    return {btnOK, cancelBtn, dialogView};
}

void DialogWithOkView::dismissView() {
    lbText->setText("");
    removeFromSuperview();
}

void DialogWithOkView::doOKBtn2() {
    // Closed first, so a block that shows the dialog again keeps it shown.
    Block block = dialogWithOkViewBlock;
    dismissView();
    run(block);
}

void DialogWithOkView::doCancelBtn() {
    Block block = cancelBlock;
    dismissView();
    run(block);
}
