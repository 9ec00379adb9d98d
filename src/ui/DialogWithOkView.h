#pragma once

#include <memory>
#include <string>

#include "SharedDialogView.h"
#include "kit/ui/Label.h"

// The application's confirmation dialog: a text, OK (closes, then runs the question's OK block)
// and cancel (closes, then runs its cancel block). One instance for the whole process, whose
// questions wait their turn (SharedDialogView).
class DialogWithOkView : public SharedDialogView {
  public:
    using SharedDialogView::SharedDialogView;

    static std::shared_ptr<DialogWithOkView> defaultView();

    // Asks in `view`, now or once the questions before it are answered and it can stand there.
    void ask(const std::shared_ptr<kit::View>& view, std::string text, Block onOK, Block onCancel = {});
    // Empties the text and closes the dialog, leaving its question unanswered; the next one waiting
    // is asked.
    void dismissView() override;

    void doOKBtn2();
    void doCancelBtn();

    // Outlets, owned by the dialog's view tree.
    kit::View* dialogView = nullptr;
    kit::Label* lbText = nullptr;
    kit::Button* btnOK = nullptr;
    kit::Button* cancelBtn = nullptr;

  protected:
    std::vector<kit::View*> roundedParts() const override;
    void forget() override;

  private:
    // Shown only through ask, so no question takes the dialog out of turn.
    using SharedDialogView::showInView;

    static std::shared_ptr<kit::View> nibLayout();
    void close();
    void answer(const Block& block);

    Block okBlock_;
    Block cancelBlock_;
};
