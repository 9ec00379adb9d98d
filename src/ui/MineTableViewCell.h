#pragma once

#include <memory>
#include <string>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/Range.h"
#include "kit/ui/TableViewCell.h"
#include "records/UserInfo.h"
#include "records/ZQAllInformationInfo.h"

// The profile header: background and head pictures, name, signature and the run totals.
class MineTableViewCell : public kit::TableViewCell {
  public:
    // The height the header's layout asks of its constraint, scaled with the screen.
    struct LayoutConstraint {
        double constant = 0;
    };

    static constexpr const char* nibName = "MineTableViewCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // The stored user's name, signature and pictures ("BigLoad" until they load, and when
    // there is no stored user), then the run totals when a home record is given, distance
    // with `distanceDecimals` decimals; the units are drawn in blue.
    void showProfile(const UserInfo* stored, const ZQAllInformationInfo* information, int distanceDecimals);

    // Draws that range of the label's text in the standard blue.
    static void fuwenbenLabel(kit::Label& label, kit::Range range);

    void awakeFromNib() override;
    void layoutSubviews() override;

    // Outlets, owned by the cell's view tree.
    LayoutConstraint highCon;
    kit::ImageView* bgImage = nullptr;
    kit::ImageView* userHide = nullptr;
    kit::Label* userName = nullptr;
    kit::Label* userSgra = nullptr;
    kit::Label* runDistance = nullptr;
    kit::Label* runCalorie = nullptr;
    kit::Label* runTime = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
    void showFigures(const ZQAllInformationInfo& information, int distanceDecimals);
    static void colourUnit(kit::Label& label);
};
