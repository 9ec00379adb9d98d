/*
 * Clamps the current page and shows it counted from one.
 */
#include "kit/ui/PageControl.h"

#include <algorithm>

namespace kit {

std::string PageControl::displayText() const {
    return std::to_string(currentPage_ + 1) + "/" + std::to_string(numberOfPages);
}

void PageControl::setCurrentPage(int page) {
    // Page 7 of 3 becomes 2; with no pages the upper bound is max(0, -1) = 0.
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages - 1));
}

}  // namespace kit
