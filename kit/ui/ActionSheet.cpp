/*
 * Lists the sheet's buttons in one order and lays them out as panels at the bottom of the screen.
 * The position of a title in buttonTitles is its button index, which the cancel and destructive
 * indexes and the drawing rely on. An empty cancel or destructive title leaves that button out.
 */
#include "kit/ui/ActionSheet.h"

#include "kit/ui/DialogPanel.h"
#include "kit/ui/View.h"

namespace kit {

namespace {

constexpr double margin = 8;
constexpr double rowHeight = 57;

}  // namespace

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::string cancelButtonTitle, std::string destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : delegate(std::move(delegate)),
      cancelButtonTitle(std::move(cancelButtonTitle)),
      destructiveButtonTitle(std::move(destructiveButtonTitle)),
      otherButtonTitles(std::move(otherButtonTitles)) {
    // The title is inherited, so it cannot go in the initializer list; this-> tells it from the
    // parameter.
    this->title = std::move(title);
}

std::shared_ptr<ActionSheet> ActionSheet::make(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                                               std::string cancelButtonTitle,
                                               std::string destructiveButtonTitle,
                                               std::vector<std::string> otherButtonTitles) {
    return std::make_shared<ActionSheet>(std::move(title), std::move(delegate), std::move(cancelButtonTitle),
                                         std::move(destructiveButtonTitle), std::move(otherButtonTitles));
}

// With a destructive title, two others and a cancel title, the indexes are 0, then 1 and 2, then
// 3; without the destructive one the others start at 0.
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

// Cancel is last, so its index follows from the count; -1 means there is none.
int ActionSheet::cancelButtonIndex() const {
    return cancelButtonTitle.empty() ? -1 : static_cast<int>(buttonTitles().size()) - 1;
}

std::shared_ptr<View> ActionSheet::makeView(Size screen) const {
    const double width = screen.width - 2 * margin;
    DialogPanel choices(width);
    choices.addText(title, 13, false, Color::gray(), 14);
    choices.addSpace(title.empty() ? 0 : 14);
    std::vector<std::string> titles = buttonTitles();
    for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
        if (i != cancelButtonIndex()) {
            choices.addButton(
                titles[static_cast<std::size_t>(i)], rowHeight, false,
                i == destructiveButtonIndex() ? Color::rgba(1, 0.23, 0.19) : DialogPanel::buttonBlue);
        }
    }
    std::shared_ptr<View> shown = dimmedScreen(screen);
    double bottom = screen.height - margin;
    if (!cancelButtonTitle.empty()) {
        DialogPanel cancel(width);
        cancel.addButton(cancelButtonTitle, rowHeight, true, DialogPanel::buttonBlue);
        std::shared_ptr<View> box = cancel.finish();
        box->setFrame(Rect::make(margin, bottom - rowHeight, width, rowHeight));
        shown->addSubview(box);
        // Moves the bottom edge up past the cancel panel and a gap: on a screen 667 high it goes
        // from 659 to 594, where the choices panel then ends.
        bottom -= rowHeight + margin;
    }
    std::shared_ptr<View> box = choices.finish();
    // The height is taken from the finished panel, which is then placed upwards from the bottom
    // edge.
    const double height = box->frame().size.height;
    box->setFrame(Rect::make(margin, bottom - height, width, height));
    shown->addSubview(box);
    return shown;
}

void ActionSheet::notifyClicked(int buttonIndex) {
    // The delegate is held weakly, so a click after it is gone does nothing; the lock keeps it
    // alive during the call.
    if (auto listener = delegate.lock()) {
        listener->clickedButtonAtIndex(*this, buttonIndex);
    }
}

}  // namespace kit
