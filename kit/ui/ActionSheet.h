#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/FrontDialog.h"

namespace kit {

class ActionSheet;

class ActionSheetDelegate {
  public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet&, int /*buttonIndex*/) {}
};

// The platform's action sheet: the destructive button first, then the others, the cancel
// button last.
class ActionSheet : public FrontDialog {
  public:
    ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate, std::string cancelButtonTitle,
                std::string destructiveButtonTitle, std::vector<std::string> otherButtonTitles = {});
    static std::shared_ptr<ActionSheet> make(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                                             std::string cancelButtonTitle,
                                             std::string destructiveButtonTitle,
                                             std::vector<std::string> otherButtonTitles = {});

    std::string kind() const override { return "sheet"; }
    std::vector<std::string> buttonTitles() const override;
    int cancelButtonIndex() const override;
    int destructiveButtonIndex() const { return destructiveButtonTitle.empty() ? -1 : 0; }
    // At the bottom: a panel of the title in grey and the buttons (the destructive one in red),
    // and under it the cancel button in a panel of its own.
    std::shared_ptr<View> makeView(Size screen) const override;
    // Sheets stand in front of the whole window wherever they are shown from.
    void showInView() { show(); }

    std::weak_ptr<ActionSheetDelegate> delegate;
    std::string cancelButtonTitle;
    std::string destructiveButtonTitle;
    std::vector<std::string> otherButtonTitles;

  protected:
    void notifyClicked(int buttonIndex) override;
};

}  // namespace kit
