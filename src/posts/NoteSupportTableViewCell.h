#pragma once

#include <memory>

#include "kit/ui/CollectionView.h"
#include "kit/ui/TableViewCell.h"

// The strip of the post's supporters under the post; its slots are filled by the post screen's
// data source.
class NoteSupportTableViewCell : public kit::TableViewCell {
  public:
    static constexpr const char* nibName = "NoteSupportTableViewCell";
    static void registerNib();

    using kit::TableViewCell::TableViewCell;

    // Outlet, owned by the cell's view tree.
    kit::CollectionView* supportCollect = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
