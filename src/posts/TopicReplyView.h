#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/ui/View.h"

// The pictures of a post or a reply, one under the other at the cell's width; a tap on one
// reports its index in the record's list.
class TopicReplyView : public kit::View {
  public:
    using Block = std::function<void(int index)>;

    static constexpr double gap = 10;
    static constexpr double sideMargin = 18;

    using kit::View::View;

    // Lays out one picture per URL whose width and height are both set; returns the height used.
    double setUpImageItems(const kit::Value& pics, const kit::Value& widths, const kit::Value& heights);
    void didPressPreviewImage(Block block) { topicReplyViewBlock = std::move(block); }

    std::vector<std::string> imageItemArray;

  private:
    void addPicture(int index, double top, double height);

    Block topicReplyViewBlock;
};
