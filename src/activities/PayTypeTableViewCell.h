#pragma once

#include <memory>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// A payment channel of the sign-up form with its choice mark.
class PayTypeTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "PayTypeTableViewCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Outlets, owned by the cell's view tree.
    kit::ImageView* imgVOption = nullptr;
    kit::Label* lbTitle = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
