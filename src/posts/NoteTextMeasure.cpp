/*
 * Works out the height of wrapped text from its line count.
 */
#include "posts/NoteTextMeasure.h"

#include <algorithm>

#include "kit/ui/TextMetrics.h"

double NoteTextMeasure::boundingHeight(std::string_view text, double fontSize, double width,
                                       double lineSpacing) {
    const auto lines = static_cast<double>(kit::TextMetrics::layout(text, fontSize, width).lines.size());
    if (lines == 0) {
        return 0;
    }
    // Spacing counts only between lines: 3 lines of 20 with spacing 5 give 60 + 10 = 70.
    const double height = lines * kit::TextMetrics::lineHeight(fontSize) + (lines - 1) * lineSpacing;
    return std::min(height, heightLimit);
}
