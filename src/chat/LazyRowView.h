#pragma once

#include <functional>
#include <memory>

#include "kit/ui/View.h"

// A chat row's view, measured when the row is made and built only when first shown: a room of
// thousands of messages keeps views for the rows the user has seen, not for all of them.
class LazyRowView {
  public:
    using Builder = std::function<std::shared_ptr<kit::View>()>;

    LazyRowView(double height, Builder build) : height_(height), build_(std::move(build)) {}

    // The height of the view it builds.
    double height() const { return height_; }
    const std::shared_ptr<kit::View>& view();

  private:
    double height_;
    Builder build_;
    std::shared_ptr<kit::View> view_;
};
