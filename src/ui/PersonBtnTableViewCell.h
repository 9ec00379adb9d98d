#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// The fans-and-follows row: the two counts, and the follow, friend and chat buttons. Every
// control reports one code through the block: 1 fans list, 2 follows list, 3 follow, 4 friend,
// 5 chat (0 for a control it does not know).
class PersonBtnTableViewCell : public kit::TableViewCell {
  public:
    using Block = std::function<void(int code)>;

    static constexpr const char* nibName = "PersonBtnTableViewCell";
    // Registers the cell's layout under its nib name.
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Replaces the block.
    void didPressPersonBtn(Block block) { personBtnBlock = std::move(block); }
    // The action of every button: its tag chooses the code.
    void doPersonBtn(const kit::Control& sender);
    static int codeForTag(int tag);

    void awakeFromNib() override;

    Block personBtnBlock;

    // Outlets, owned by the cell's view tree.
    kit::Label* fansCount = nullptr;
    kit::Label* followCount = nullptr;
    kit::Button* fansBtn = nullptr;
    kit::Button* followBtn = nullptr;
    kit::Button* focusBtn = nullptr;
    kit::Button* friendBtn = nullptr;
    kit::Button* chatBtn = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
