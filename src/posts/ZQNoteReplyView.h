#pragma once

#include <string>
#include <vector>

#include "kit/ui/View.h"

// The reply preview lines under a post row, one label per line, empty lines taking no room.
class ZQNoteReplyView : public kit::View {
  public:
    using kit::View::View;

    // Lays the lines out from the top; returns the height they take (0 for none).
    double setUpReplyLabelItems(const std::vector<std::string>& items);

    std::vector<std::string> itemsArray;

  private:
    double addLine(const std::string& text, double y);
};
