#pragma once

#include "circles/ZQAGuildType.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// A circle type: its name and its number of circles.
class GuildTypeTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "GuildTypeTableViewCell";

    GuildTypeTableViewCell();

    // "%@ 个" for a positive count, else "暂无".
    void configureForCell(const ZQAGuildType& type);
    // The name alone, for choosing a type.
    void configureForCellWithHiddenguildNumber(const ZQAGuildType& type);

    kit::Label* typeName = nullptr;
    kit::Label* guildNumber = nullptr;
};
