#pragma once

#include <memory>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// A title-and-value row with an arrow.
class MineChangeInfoCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "MineChangeInfoCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Outlets, owned by the cell's view tree.
    kit::Label* title = nullptr;
    kit::Label* body = nullptr;
    kit::ImageView* cellGo = nullptr;
    kit::ImageView* lineImage = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
