#pragma once

#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// A row of the sign-up form: the activity's title or price, or one field with its entry button
// and the value entered.
class JoinSetTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "JoinSetTableViewCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Every part shown again, as the nib has it, before a row sets what it hides.
    void showAllParts();

    // Outlets, owned by the cell's view tree.
    kit::View* topView = nullptr;
    kit::Label* title = nullptr;
    kit::Button* btn = nullptr;
    kit::Label* t1 = nullptr;
    kit::Label* t2 = nullptr;
    kit::Label* title2 = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
