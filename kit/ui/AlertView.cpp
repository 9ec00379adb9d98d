/*
 * Builds a centred alert panel over a dimmed screen from a title, a message and its buttons.
 * buttonTitles fixes the button order, and makeView picks the row layout from how many titles it
 * returns.
 */
#include "kit/ui/AlertView.h"

#include "kit/ui/DialogPanel.h"
#include "kit/ui/View.h"

namespace kit {

namespace {

constexpr double panelWidth = 270;
constexpr double alertRowHeight = 44;

}  // namespace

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

// The cancel title, if there is one, comes first at index 0, so the others start at 1; without it
// they start at 0.
std::vector<std::string> AlertView::buttonTitles() const {
    std::vector<std::string> titles;
    if (!cancelButtonTitle.empty()) {
        titles.push_back(cancelButtonTitle);
    }
    titles.insert(titles.end(), otherButtonTitles.begin(), otherButtonTitles.end());
    return titles;
}

std::shared_ptr<View> AlertView::makeView(Size screen) const {
    DialogPanel panel(panelWidth);
    panel.addText(title, 17, true, Color::black(), 20);
    // Without a title the message takes the 20 that the title would have used, instead of the 4
    // that follows a title.
    panel.addText(message, 13, false, Color::black(), title.empty() ? 20 : 4);
    panel.addSpace(20);
    std::vector<std::string> titles = buttonTitles();
    // Exactly two buttons go in as a pair; any other number is added one by one, with the cancel
    // button told apart by its index.
    if (titles.size() == 2) {
        panel.addButtonPair(titles[0], titles[1], alertRowHeight);
    } else {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            panel.addButton(titles[i], alertRowHeight, static_cast<int>(i) == cancelButtonIndex(),
                            DialogPanel::buttonBlue);
        }
    }
    std::shared_ptr<View> box = panel.finish();
    const Size size = box->frame().size;
    // Centring needs the size of the finished panel: one of 270 by 150 on a 375 by 667 screen
    // lands at (52.5, 258.5).
    box->setFrame(Rect::make((screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width,
                             size.height));
    std::shared_ptr<View> shown = dimmedScreen(screen);
    shown->addSubview(box);
    return shown;
}

void AlertView::notifyClicked(int buttonIndex) {
    // Nothing is reported once the delegate is gone.
    if (auto listener = delegate.lock()) {
        listener->clickedButtonAtIndex(*this, buttonIndex);
    }
}

}  // namespace kit
