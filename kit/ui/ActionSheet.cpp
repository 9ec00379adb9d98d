#include "kit/ui/ActionSheet.h"

namespace kit {

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::string cancelButtonTitle, std::string destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : delegate(std::move(delegate)),
      cancelButtonTitle(std::move(cancelButtonTitle)),
      destructiveButtonTitle(std::move(destructiveButtonTitle)),
      otherButtonTitles(std::move(otherButtonTitles)) {
    this->title = std::move(title);
}

std::shared_ptr<ActionSheet> ActionSheet::make(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                                               std::string cancelButtonTitle,
                                               std::string destructiveButtonTitle,
                                               std::vector<std::string> otherButtonTitles) {
    return std::make_shared<ActionSheet>(std::move(title), std::move(delegate), std::move(cancelButtonTitle),
                                         std::move(destructiveButtonTitle), std::move(otherButtonTitles));
}

std::vector<std::string> ActionSheet::buttonTitles() const {
    std::vector<std::string> titles;
    if (!destructiveButtonTitle.empty()) {
        titles.push_back(destructiveButtonTitle);
    }
    titles.insert(titles.end(), otherButtonTitles.begin(), otherButtonTitles.end());
    if (!cancelButtonTitle.empty()) {
        titles.push_back(cancelButtonTitle);
    }
    return titles;
}

int ActionSheet::cancelButtonIndex() const {
    return cancelButtonTitle.empty() ? -1 : static_cast<int>(buttonTitles().size()) - 1;
}

void ActionSheet::notifyClicked(int buttonIndex) {
    if (auto listener = delegate.lock()) {
        listener->clickedButtonAtIndex(*this, buttonIndex);
    }
}

}  // namespace kit
