#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Value.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"
#include "records/ZQGuildInfo.h"

// The description row of the circle home and the creation form; it sizes itself to its text.
class GuildBrieflyTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "GuildBrieflyTableViewCell";
    static constexpr double emptyRowHeight = 47;
    static constexpr double lineSpacing = 5;
    static constexpr double fontSize = 16;
    static constexpr double measureWidth = 196;
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Fills the label from the record's `desc` and returns the row's height.
    double configureForCell(const ZQGuildInfo& info);
    // The row height the description needs, without touching a cell.
    static double rowHeight(const kit::Value& desc);
    // Height of the text laid out in the description's box, line spacing included.
    static double measuredHeight(const std::string& text);

    // Outlets, owned by the cell's view tree.
    kit::Label* brieflyLab = nullptr;
    kit::ImageView* rightArrow = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
