/*
 * Builds the description row and derives its height from the text. configureForCell fills the
 * label, picks its alignment and returns what rowHeight gives for the same description, so both
 * agree. Both rest on measuredHeight, which counts wrapped lines.
 */
#include "circles/GuildBrieflyTableViewCell.h"

#include <algorithm>

#include "kit/ui/Nib.h"
#include "kit/ui/TextMetrics.h"
#include "ui/NibOutlet.h"

namespace {

// Below this the text is one line.
constexpr double oneLineLimit = 25;
constexpr double tallTextLimit = 22;
constexpr double tallTextPadding = 22;
constexpr double shortTextPadding = 30;
constexpr double measureBoxHeight = 9000;

}  // namespace

void GuildBrieflyTableViewCell::registerNib() {
    kit::Nib::registerNib(nibName, &GuildBrieflyTableViewCell::nibLayout);
}

std::shared_ptr<kit::View> GuildBrieflyTableViewCell::nibLayout() {
    auto cell = kit::View::make<GuildBrieflyTableViewCell>(kit::TableViewCell::Style::Default, nibName);
    cell->setFrame(kit::Rect::make(0, 0, 375, emptyRowHeight));
    kit::View& content = *cell->contentView();
    // The label is as wide as measureWidth and uses the measured font size; changing only one side
    // would make the row height disagree with the wrapping.
    cell->brieflyLab =
        addNibOutlet<kit::Label>(content, "brieflyLab", kit::Rect::make(140, 11, measureWidth, 25));
    cell->brieflyLab->numberOfLines = 0;
    cell->brieflyLab->fontSize = fontSize;
    cell->rightArrow = addNibOutlet<kit::ImageView>(content, "rightArrow", kit::Rect::make(345, 16, 15, 15));
    cell->rightArrow->setImageNamed("GuildArrow");
    return cell;
}

double GuildBrieflyTableViewCell::measuredHeight(const std::string& text) {
    const auto lines =
        static_cast<double>(kit::TextMetrics::layout(text, fontSize, measureWidth).lines.size());
    if (lines == 0) {
        return 0;
    }
    // Spacing goes between lines only: with a line height of, say, 20, two lines give 2 * 20 + 5 =
    // 45.
    double height = lines * kit::TextMetrics::lineHeight(fontSize) + (lines - 1) * lineSpacing;
    return std::min(height, measureBoxHeight);
}

double GuildBrieflyTableViewCell::rowHeight(const kit::Value& desc) {
    if (desc.isNil()) {
        return emptyRowHeight;
    }
    const double height = measuredHeight(desc.text());
    // Short text gets the larger padding: a height of 20 gives a row of 50, while 45 gives 67.
    return height > tallTextLimit ? height + tallTextPadding : height + shortTextPadding;
}

double GuildBrieflyTableViewCell::configureForCell(const ZQGuildInfo& info) {
    // Set before the nil check, so a reused cell does not keep the previous text.
    brieflyLab->setText(info.desc.text());
    if (info.desc.isNil()) {
        return emptyRowHeight;
    }
    brieflyLab->textAlignment = measuredHeight(info.desc.text()) < oneLineLimit ? kit::TextAlignment::Right
                                                                                : kit::TextAlignment::Left;
    return rowHeight(info.desc);
}
