/*
 * Builds and runs the confirmation dialog the whole process shares. `ask` queues a closure that
 * sets the text and both blocks when the question's turn comes. Either button goes through
 * `answer`, which empties both block fields and passes the closing step and the chosen block to
 * `answerWith`. `dismissView` closes without running a block.
 */
#include "DialogWithOkView.h"

#include <utility>

#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/SceneBuilder.h"
#include "net/UserTexts.h"

std::shared_ptr<DialogWithOkView> DialogWithOkView::defaultView() {
    static kit::ProcessLocal<std::shared_ptr<DialogWithOkView>> instance(
        [] { return loadOnce<DialogWithOkView>("DialogWithOkView", &DialogWithOkView::nibLayout); });
    return *instance;
}

std::shared_ptr<kit::View> DialogWithOkView::nibLayout() {
    using kit::Rect;
    auto dialog = make<DialogWithOkView>(Rect::make(0, 0, 280, 150));
    kit::SceneBuilder scene(*dialog, *dialog);
    dialog->dialogView = scene.add("dialogView", Rect::make(0, 0, 280, 150));
    auto panel = scene.in(*dialog->dialogView);
    dialog->lbText = panel.label("lbText", Rect::make(10, 10, 260, 80));
    dialog->lbText->numberOfLines = 0;
    dialog->btnOK = panel.button("btnOK", Rect::make(20, 100, 110, 40), UserTexts::confirm, "doOKBtn2",
                                 &DialogWithOkView::doOKBtn2);
    // Two buttons of 110 with 20 between them and 20 at each side fill the width: 20 + 110 + 20 +
    // 110 + 20 = 280.
    dialog->cancelBtn = panel.button("cancelBtn", Rect::make(150, 100, 110, 40), UserTexts::cancel,
                                     "doCancelBtn", &DialogWithOkView::doCancelBtn);
    dialog->dressParts({dialog->dialogView}, {dialog->lbText}, {dialog->btnOK, dialog->cancelBtn});
    return dialog;
}

std::vector<kit::View*> DialogWithOkView::roundedParts() const {
    return {btnOK, cancelBtn, dialogView};
}

void DialogWithOkView::ask(const std::shared_ptr<kit::View>& view, std::string text, Block onOK,
                           Block onCancel) {
    // Both blocks are set together, so a question asked without a cancel block replaces the
    // previous question's with an empty one.
    enqueue(view, [this, text = std::move(text), onOK = std::move(onOK), onCancel = std::move(onCancel)] {
        lbText->setText(text);
        okBlock_ = onOK;
        cancelBlock_ = onCancel;
    });
}

void DialogWithOkView::dismissView() {
    close();
    // Comes after the close, so the dialog is already off its view when the next question is
    // considered.
    reconsider();
}

// Drops the question without running either block, and leaves out `reconsider`, so it does not
// itself bring in the next one.
void DialogWithOkView::forget() {
    okBlock_ = nullptr;
    cancelBlock_ = nullptr;
    close();
}

void DialogWithOkView::close() {
    lbText->setText("");
    removeFromSuperview();
}

void DialogWithOkView::doOKBtn2() {
    answer(okBlock_);
}

void DialogWithOkView::doCancelBtn() {
    answer(cancelBlock_);
}

// Closed first, so a block that asks anew is shown at once; the questions waiting come after.
void DialogWithOkView::answer(const Block& block) {
    // `block` refers to one of the two fields cleared below, so it has to be copied first;
    // otherwise the chosen block would be empty when its turn came.
    Block taken = block;
    okBlock_ = nullptr;
    cancelBlock_ = nullptr;
    // The fields are already empty here, so a new question asked from the block can set its own
    // without their being wiped afterwards.
    answerWith([this] { close(); }, taken);
}
