#pragma once

#include "kit/ui/Control.h"

namespace kit {

// The row of page dots under a paged scroll view.
class PageControl : public Control {
  public:
    using Control::Control;
    std::string kind() const override { return "pages"; }
    std::string displayText() const override;

    int numberOfPages = 0;
    bool hidesForSinglePage = false;
    Color pageIndicatorTintColor = Color::gray();
    Color currentPageIndicatorTintColor = Color::white();

    int currentPage() const { return currentPage_; }
    // Kept within 0 ..< numberOfPages, as the platform does.
    void setCurrentPage(int page);

  private:
    int currentPage_ = 0;
};

}  // namespace kit
