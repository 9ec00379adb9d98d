#pragma once

#include <memory>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// A menu row of the profile tab: icon, title and, for the voice row, its value.
class MineBtnCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "MineBtnCell";
    // What the nib shows before a row is filled.
    static constexpr const char* nibIcon = "HeadSmall";
    static constexpr const char* nibTitle = "个人资料";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Outlets, owned by the cell's view tree.
    kit::ImageView* image = nullptr;
    kit::Label* title = nullptr;
    kit::Label* detailsLab = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
