/*
 * Builds the profile header in code and fills it from a user record and a run record. nibLayout
 * creates the views and stores them in the outlets, which awakeFromNib and showProfile use without
 * a null check, so a cell has to come from the registered layout. showProfile writes the texts
 * first and colours the units last, because the coloured range is counted back from the end of the
 * finished text.
 */
#include "ui/MineTableViewCell.h"

#include <cstdio>

#include "kit/ui/Nib.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Utf16.h"
#include "ui/NibOutlet.h"

namespace {

// Both units used here, Km and Ka, are two UTF-16 units long; a longer one would be coloured only
// in part.
constexpr std::size_t unitLength = 2;

// The figure is read as a single-precision number first, as the header always showed it.
std::string formatFigure(const kit::Value& figure, int decimals, const char* unit) {
    char text[64];
    // The float step can drop digits: 16777217 with 0 decimals and "Ka" comes out as "16777216
    // Ka". Text beyond 63 characters is cut off.
    std::snprintf(text, sizeof text, "%.*f %s", decimals,
                  static_cast<double>(static_cast<float>(figure.floatValue())), unit);
    return text;
}

}  // namespace

void MineTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &MineTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> MineTableViewCell::nibLayout() {
    using kit::Rect;
    auto cell = kit::View::make<MineTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(Rect::make(0, 0, 375, 473));
    kit::View& content = *cell->contentView();
    cell->bgImage = addNibOutlet<kit::ImageView>(content, "bgImage", Rect::make(0, 0, 375, 260));
    cell->userHide = addNibOutlet<kit::ImageView>(content, "userHide", Rect::make(147, 52, 80, 80));
    cell->userName = addNibOutlet<kit::Label>(content, "userName", Rect::make(20, 150, 335, 30));
    cell->userSgra = addNibOutlet<kit::Label>(content, "userSgra", Rect::make(20, 190, 335, 30));
    cell->runDistance = addNibOutlet<kit::Label>(content, "runDistance", Rect::make(0, 300, 125, 40));
    cell->runTime = addNibOutlet<kit::Label>(content, "runTime", Rect::make(125, 300, 125, 40));
    cell->runCalorie = addNibOutlet<kit::Label>(content, "runCalorie", Rect::make(250, 300, 125, 40));
    return cell;
}

void MineTableViewCell::awakeFromNib() {
    userHide->cornerRadius = userHide->frame().width() / 2;
    userHide->clipsToBounds = true;
}

void MineTableViewCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    if (!userHide) {
        return;  // still being built
    }
    const double s = kit::Screen::mainScreen().layoutScale();
    highCon.constant = 52 * s;
    // Worked out from the frame and not from the last radius, so repeated layout passes do not
    // compound the scale. With s at 1.2, an 80-point-wide picture gets 1.2 * 40 = 48.
    userHide->cornerRadius = s * (userHide->frame().width() / 2);
    userHide->clipsToBounds = true;
}

void MineTableViewCell::showProfile(const UserInfo* stored, const ZQAllInformationInfo* information,
                                    int distanceDecimals) {
    userSgra->setText(stored ? stored->sign.text() : "");
    userName->setText(stored ? stored->userName.text() : "");
    auto placeholder = kit::Image::named("BigLoad");
    bgImage->setImageWithURL(stored ? stored->bgPic.text() : "", placeholder);
    userHide->setImageWithURL(stored ? stored->userHead.text() : "", placeholder);
    // Without a record the three run labels keep the text they had, and the colouring below works
    // on that.
    if (information) {
        showFigures(*information, distanceDecimals);
    }
    colourUnit(*runDistance);
    colourUnit(*runCalorie);
}

void MineTableViewCell::showFigures(const ZQAllInformationInfo& information, int distanceDecimals) {
    runDistance->setText(formatFigure(information.RunDistance, distanceDecimals, "Km"));
    runTime->setText(information.RunTime.text());
    runCalorie->setText(formatFigure(information.RunCalorie, 0, "Ka"));
}

void MineTableViewCell::colourUnit(kit::Label& label) {
    const std::size_t length = kit::Utf16::length(label.text());
    // "5.20 Km" has length 7, so the range starts at 5 and covers 2. For a text shorter than the
    // unit, such as an empty label, the unsigned subtraction would wrap around.
    if (length >= unitLength) {
        fuwenbenLabel(label, kit::Range{length - unitLength, unitLength});
    }
}

void MineTableViewCell::fuwenbenLabel(kit::Label& label, kit::Range range) {
    label.setAttributedText(label.text(), {{range, kit::Color::rgba(0, 0, 1)}});
}
