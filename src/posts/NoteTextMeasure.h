#pragma once

#include <string_view>

// Heights of post and reply texts as the rows measure them: "Helvetica" at a size, wrapped in a
// width, with extra spacing between lines, and never more than the measuring limit.
class NoteTextMeasure {
  public:
    static constexpr double heightLimit = 9000;

    static double boundingHeight(std::string_view text, double fontSize, double width, double lineSpacing);
};
