#pragma once

#include <memory>

#include "kit/ui/CollectionView.h"
#include "kit/ui/Image.h"

// A cell of the picked-pictures grid.
class CollectionCell : public kit::CollectionViewCell {
  public:
    static constexpr const char* nibName = "CollectionCell";
    static constexpr const char* reuseIdentifier = "collectionCell";

    using kit::CollectionViewCell::CollectionViewCell;

    // Shows the picture filling an 80-point square (scaled to the screen) on black.
    void configureForPhotoCell(const std::shared_ptr<kit::Image>& picture);
};
