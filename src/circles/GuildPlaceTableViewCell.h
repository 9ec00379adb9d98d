#pragma once

#include <memory>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// A titled row with a value and an arrow: the circle type of the creation form and the member,
// space, chat-room and request rows of the circle home.
class GuildPlaceTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "GuildPlaceTableViewCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Outlets, owned by the cell's view tree.
    kit::Label* placeLab = nullptr;
    kit::Label* titleLab = nullptr;
    kit::ImageView* rightArrow = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
