#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/FrontDialog.h"

namespace kit {

class AlertView;

class AlertViewDelegate {
  public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView&, int /*buttonIndex*/) {}
};

// The platform's alert: the cancel button has index 0 when there is one, the others follow.
class AlertView : public FrontDialog {
  public:
    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});
    static std::shared_ptr<AlertView> make(std::string title, std::string message,
                                           std::weak_ptr<AlertViewDelegate> delegate,
                                           std::string cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles = {});

    std::string kind() const override { return "alert"; }
    std::vector<std::string> buttonTitles() const override;
    int cancelButtonIndex() const override { return cancelButtonTitle.empty() ? -1 : 0; }
    // A panel in the middle: the title in bold, the message, then the buttons, two side by side.
    std::shared_ptr<View> makeView(Size screen) const override;

    std::weak_ptr<AlertViewDelegate> delegate;
    std::string cancelButtonTitle;
    std::vector<std::string> otherButtonTitles;

  protected:
    void notifyClicked(int buttonIndex) override;
};

}  // namespace kit
