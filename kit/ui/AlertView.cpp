#include "kit/ui/AlertView.h"

namespace kit {

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : delegate(std::move(delegate)),
      cancelButtonTitle(std::move(cancelButtonTitle)),
      otherButtonTitles(std::move(otherButtonTitles)) {
    this->title = std::move(title);
    this->message = std::move(message);
}

std::shared_ptr<AlertView> AlertView::make(std::string title, std::string message,
                                           std::weak_ptr<AlertViewDelegate> delegate,
                                           std::string cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles) {
    return std::make_shared<AlertView>(std::move(title), std::move(message), std::move(delegate),
                                       std::move(cancelButtonTitle), std::move(otherButtonTitles));
}

std::vector<std::string> AlertView::buttonTitles() const {
    std::vector<std::string> titles;
    if (!cancelButtonTitle.empty()) {
        titles.push_back(cancelButtonTitle);
    }
    titles.insert(titles.end(), otherButtonTitles.begin(), otherButtonTitles.end());
    return titles;
}

void AlertView::notifyClicked(int buttonIndex) {
    if (auto listener = delegate.lock()) {
        listener->clickedButtonAtIndex(*this, buttonIndex);
    }
}

}  // namespace kit
