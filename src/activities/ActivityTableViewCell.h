#pragma once

#include <memory>

#include "activities/ActivityInfo.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

// One activity of the activities tab: picture, title, price per person and dates.
class ActivityTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "ActivityTableViewCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    void showActivity(const ActivityInfo& activity);

    // Outlets, owned by the cell's view tree.
    kit::Label* title = nullptr;
    kit::ImageView* image = nullptr;
    kit::Label* price = nullptr;
    kit::Label* time = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
    void showPrice(const ActivityInfo& activity);
};
