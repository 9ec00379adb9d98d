/*
 * Builds and runs the message dialog the whole process shares. `tell` queues a closure that fills
 * in the title, text and block only when the message's turn comes. The OK button runs the block
 * and closes; cancel closes without running it. Closing by `dismissView` ends in `reconsider`,
 * which lets the next waiting message in.
 */
#include "DialogView.h"

#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/SceneBuilder.h"
#include "net/UserTexts.h"

std::shared_ptr<DialogView> DialogView::defaultView() {
    static kit::ProcessLocal<std::shared_ptr<DialogView>> instance(
        [] { return loadOnce<DialogView>("DialogView", &DialogView::nibLayout); });
    return *instance;
}

std::shared_ptr<kit::View> DialogView::nibLayout() {
    using kit::Rect;
    auto dialog = make<DialogView>(Rect::make(0, 0, 280, 170));
    kit::SceneBuilder scene(*dialog, *dialog);
    dialog->dialogView = scene.add("dialogView", Rect::make(0, 0, 280, 110));
    // Starts 5 points below the first panel, which ends at 110, and reaches 115 + 55 = 170, the
    // dialog's full height.
    dialog->dialogView2 = scene.add("dialogView2", Rect::make(0, 115, 280, 55));
    auto message = scene.in(*dialog->dialogView);
    dialog->lbTitle = message.label("lbTitle", Rect::make(10, 10, 260, 24));
    dialog->lbTitle->boldFont = true;
    dialog->lbText = message.label("lbText", Rect::make(10, 40, 260, 60));
    dialog->lbText->numberOfLines = 0;
    auto buttons = scene.in(*dialog->dialogView2);
    dialog->btnOK = buttons.button("btnOK", Rect::make(10, 8, 80, 40), UserTexts::confirm, "doBtnOK",
                                   &DialogView::doBtnOK);
    dialog->btnOK2 = buttons.button("btnOK2", Rect::make(100, 8, 80, 40), UserTexts::confirm, "doOKBtn2",
                                    &DialogView::doOKBtn2);
    // No caller uses the second OK: the dialog shows one "确定".
    dialog->btnOK2->hidden = true;
    // The three buttons are 80 wide with gaps of 10, so this one ends at 270 of 280; the hidden
    // one leaves its place empty between the two shown.
    dialog->cancelBtn = buttons.button("cancelBtn", Rect::make(190, 8, 80, 40), UserTexts::cancel,
                                       "doCancelBtn", &DialogView::doCancelBtn);
    dialog->dressParts({dialog->dialogView, dialog->dialogView2}, {dialog->lbTitle, dialog->lbText},
                       {dialog->btnOK, dialog->btnOK2, dialog->cancelBtn});
    return dialog;
}

std::vector<kit::View*> DialogView::roundedParts() const {
    return {btnOK, btnOK2, cancelBtn, dialogView, dialogView2};
}

void DialogView::tell(const std::shared_ptr<kit::View>& view, std::string title, std::string text,
                      Block onOK) {
    // The closure owns the strings and the block, since it may run long after `tell` returned. The
    // labels are touched only inside it, so a waiting message does not overwrite the one on
    // screen.
    enqueue(view, [this, title = std::move(title), text = std::move(text), onOK = std::move(onOK)] {
        lbTitle->setText(title);
        lbText->setText(text);
        dialogViewBlock = onOK;
    });
}

// The block goes first: closing asks the next message, which brings its own.
void DialogView::dismissView() {
    dialogViewBlock = nullptr;
    removeFromSuperview();
    reconsider();
}

// Unlike `dismissView`, this also empties the labels and does not call `reconsider`, so it does
// not itself bring in the next message.
void DialogView::forget() {
    dialogViewBlock = nullptr;
    lbTitle->setText("");
    lbText->setText("");
    removeFromSuperview();
}

void DialogView::doBtnOK() {
    // Runs before the dialog closes, because `dismissView` clears the block.
    run(dialogViewBlock);
    dismissView();
}

void DialogView::doOKBtn2() {
    // The block is kept and the dialog stays up, so a further press runs it again.
    run(dialogViewBlock);
}

void DialogView::doCancelBtn() {
    dismissView();
}
