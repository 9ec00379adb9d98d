#pragma once

#include <functional>
#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// A row of the fans and follows lists: head picture, name, signature and the follow toggle.
class FansAndFocusCell : public kit::TableViewCell {
  public:
    using Block = std::function<void()>;
    struct LayoutConstraint {
        double constant = 0;
    };

    static constexpr const char* nibName = "FansAndFocusCell";
    static constexpr const char* reuseIdentifier = "fansAndfocusCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    void btnFansAndFocusDidPress(Block block) { fansAndFocusCellBlock = std::move(block); }
    void doBtnAdd();

    void awakeFromNib() override;

    Block fansAndFocusCellBlock;
    // Outlets, owned by the cell's view tree.
    kit::ImageView* userHead = nullptr;
    kit::Label* userNameLab = nullptr;
    kit::Label* signLab = nullptr;
    kit::Button* fansBtn = nullptr;
    LayoutConstraint signLabWidth;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
