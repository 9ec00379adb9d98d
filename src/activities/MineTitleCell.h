#pragma once

#include <memory>

#include "kit/ui/TableViewCell.h"

// The fixed title row above the user's activities.
class MineTitleCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "MineTitleCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
