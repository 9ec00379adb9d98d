/*
 * Lays out and fills the row that shows one activity. registerNib ties the nib name to nibLayout,
 * which builds the cell and sets its outlets; showActivity then writes an activity into those
 * outlets. It sets all four on each call, so a reused cell keeps nothing from its previous row.
 */
#include "activities/ActivityTableViewCell.h"

#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Utf16.h"

namespace {

const kit::Color labelGreen = kit::Color::rgba(0, 213 / 255.0, 0);
const kit::Color priceOrange = kit::Color::rgba(250 / 255.0, 86 / 255.0, 31 / 255.0);
constexpr const char* pricePrefix = "每人: ";
constexpr const char* priceUnit = "元";
// "每人:" before the blank at index 3; the price starts at index 4.
constexpr std::size_t prefixColoured = 3;
// Counted in UTF-16 units, like the amount's length in showPrice; a change to pricePrefix must
// change both indices with it.
constexpr std::size_t priceStart = 4;

}  // namespace

void ActivityTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &ActivityTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> ActivityTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<ActivityTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    // The height of 187 is also the row height that ActivityViewController scales, so the two must
    // change together.
    cell->setFrame(Rect::make(0, 0, 375, 187));
    kit::SceneBuilder scene(*cell, *cell->contentView());
    cell->image = scene.add<kit::ImageView>("image", Rect::make(0, 0, 375, 130));
    cell->title = scene.add<kit::Label>("title", Rect::make(10, 135, 355, 22));
    cell->price = scene.add<kit::Label>("price", Rect::make(10, 160, 150, 20));
    cell->time = scene.add<kit::Label>("time", Rect::make(165, 160, 200, 20));
    return cell;
}

void ActivityTableViewCell::showActivity(const ActivityInfo& activity) {
    title->setText(activity.acitivity.text());
    image->setImageWithURL(activity.smallUrl.text(), kit::Image::named("BigLoad"));
    showPrice(activity);
    const std::string start = activity.startTime.text();
    // Without an end the start stands alone, with no trailing "~".
    time->setText(activity.endTime.isEmptyText() ? start : start + "~" + activity.endTime.text());
}

void ActivityTableViewCell::showPrice(const ActivityInfo& activity) {
    if (activity.realPrice.intValue() == 0) {
        price->setText("免费参加");
        return;
    }
    // Each range is a start and a length. An amount of "25" gives "每人: 25元": green {0, 3}, orange
    // {4, 2} and green {6, 1}.
    const std::string amount = activity.realPrice.text();
    const std::size_t amountLength = kit::Utf16::length(amount);
    price->setAttributedText(std::string(pricePrefix) + amount + priceUnit,
                             {{{0, prefixColoured}, labelGreen},
                              {{priceStart, amountLength}, priceOrange},
                              {{priceStart + amountLength, kit::Utf16::length(priceUnit)}, labelGreen}});
}
