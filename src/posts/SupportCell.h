#pragma once

#include <memory>

#include "kit/ui/CollectionView.h"
#include "kit/ui/ImageView.h"

// One slot of the supporters strip: a head picture, or the "more" picture.
class SupportCell : public kit::CollectionViewCell {
  public:
    static constexpr const char* nibName = "SupportCell";
    static void registerNib();

    using kit::CollectionViewCell::CollectionViewCell;

    // A slot past the last supporter: no picture, and nothing left of an earlier supporter's.
    void clearHead();

    // Outlet, owned by the cell's view tree.
    kit::ImageView* supportHead = nullptr;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
