#pragma once

#include <memory>

#include "SharedDialogView.h"
#include "kit/ui/Label.h"

// The application's message dialog: a title, a text, OK (runs the block and closes), a hidden
// second OK (runs the block and stays) and cancel (closes). One instance for the whole process.
class DialogView : public SharedDialogView {
  public:
    using SharedDialogView::SharedDialogView;

    static std::shared_ptr<DialogView> defaultView();

    // Sets what OK and the second OK run, in place of any earlier block.
    void didPressOKBtn(Block block) { dialogViewBlock = std::move(block); }
    // Closes the dialog and forgets its block, so the next showing has a plain OK.
    void dismissView() override;

    void doBtnOK();
    void doOKBtn2();
    void doCancelBtn();

    // Outlets, owned by the dialog's view tree.
    kit::View* dialogView = nullptr;
    kit::View* dialogView2 = nullptr;
    kit::Label* lbText = nullptr;
    kit::Label* lbTitle = nullptr;
    kit::Button* btnOK = nullptr;
    kit::Button* btnOK2 = nullptr;
    kit::Button* cancelBtn = nullptr;
    Block dialogViewBlock;

  protected:
    std::vector<kit::View*> roundedParts() const override;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
