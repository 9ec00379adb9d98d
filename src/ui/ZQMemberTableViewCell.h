#pragma once

#include <functional>
#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"
#include "records/ZQPersonInfo.h"

// One person of a member, applicant or supporter list. The accept button is hidden as loaded;
// the join-request list shows it.
class ZQMemberTableViewCell : public kit::TableViewCell {
  public:
    using AcceptBlock = std::function<void()>;

    static constexpr const char* nibName = "ZQMemberTableViewCell";
    // Registers the cell's layout under its nib name; lists use the same name as reuse identifier.
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    void didPressAcceptBtn(AcceptBlock block) { acceptBlock = std::move(block); }
    void doAcceptBtn();

    // Age, name, sex icon, head picture and signature of the person.
    void configureForCell(const ZQPersonInfo& person);

    void awakeFromNib() override;

    AcceptBlock acceptBlock;
    // Outlets, owned by the cell's view tree.
    kit::ImageView* userHead = nullptr;
    kit::Label* userName = nullptr;
    kit::ImageView* userSex = nullptr;
    kit::Label* userAge = nullptr;
    kit::Label* userEnergy = nullptr;
    kit::Label* userPost = nullptr;
    kit::Button* acceptBtn = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
