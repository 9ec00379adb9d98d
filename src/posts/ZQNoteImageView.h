#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/ui/View.h"

// The picture strip of a post row: the first three pictures as squares, the third carrying the
// number of all of them; a tap on one reports its index.
class ZQNoteImageView : public kit::View {
  public:
    using PreviewBlock = std::function<void(int index)>;

    static constexpr int shownPictures = 3;

    using kit::View::View;

    // The side of a square at the screen's width.
    static double squareSide();

    void setUpImageItems(const kit::Value& pics);
    void didPressPreviewImge(PreviewBlock block) { previewBlock = std::move(block); }

    std::vector<std::string> imageItemArray;

  private:
    void addSquare(int index);
    static void addCountBadge(kit::View& square, std::size_t count);
    void doPreViewImage(int index) const;

    PreviewBlock previewBlock;
};
