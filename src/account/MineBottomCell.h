#pragma once

#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/TableViewCell.h"

// The last row of the profile tab: the logout button.
class MineBottomCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "MineBottomCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Outlet, owned by the cell's view tree.
    kit::Button* btnQuite = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
