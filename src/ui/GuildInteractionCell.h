#pragma once

#include <memory>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// A menu row: a title and a red point.
class GuildInteractionCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "GuildInteractionCell";
    static constexpr const char* remindImage = "GuildRemind";

    GuildInteractionCell();
    // The nib's name, under which lists register the cell.
    static const char* nib() { return nibName; }

    kit::Label* titleLab = nullptr;
    kit::ImageView* remindImg = nullptr;
};
