#pragma once

#include <memory>

#include "SharedDialogView.h"
#include "kit/ui/Label.h"

// The application's confirmation dialog: a text, OK (runs the block and closes) and cancel
// (closes). One instance for the whole process.
class DialogWithOkView : public SharedDialogView {
  public:
    using SharedDialogView::SharedDialogView;

    static std::shared_ptr<DialogWithOkView> defaultView();

    // Sets what OK runs, in place of any earlier block; the block stays after closing. Clears the
    // cancel block, so a caller that sets none never runs another caller's.
    void didPressOKBtn(Block block) {
        dialogWithOkViewBlock = std::move(block);
        cancelBlock = nullptr;
    }
    // Sets what cancel runs besides closing.
    void didPressCancelBtn(Block block) { cancelBlock = std::move(block); }
    // Empties the text and closes the dialog.
    void dismissView() override;

    void doOKBtn2();
    void doCancelBtn();

    // Outlets, owned by the dialog's view tree.
    kit::View* dialogView = nullptr;
    kit::Label* lbText = nullptr;
    kit::Button* btnOK = nullptr;
    kit::Button* cancelBtn = nullptr;
    Block dialogWithOkViewBlock;
    Block cancelBlock;

  protected:
    std::vector<kit::View*> roundedParts() const override;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
