#pragma once

#include <memory>
#include <string>

#include "SharedDialogView.h"
#include "kit/ui/Label.h"

// The application's message dialog: a title, a text, OK (runs the block and closes), a hidden
// second OK (runs the block and stays) and cancel (closes). One instance for the whole process,
// whose messages wait their turn (SharedDialogView).
class DialogView : public SharedDialogView {
  public:
    using SharedDialogView::SharedDialogView;

    static std::shared_ptr<DialogView> defaultView();

    // Shows the message in `view`, now or once the messages before it are closed; OK runs `onOK`.
    void tell(const std::shared_ptr<kit::View>& view, std::string title, std::string text, Block onOK = {});
    // Closes the dialog and forgets its block; the next message waiting is shown.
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
    void forget() override;

  private:
    // Shown only through tell, so no message takes the dialog out of turn.
    using SharedDialogView::showInView;

    static std::shared_ptr<kit::View> nibLayout();
};
