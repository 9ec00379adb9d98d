#pragma once

#include <memory>
#include <string>

#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"

// One page of the banner: a picture from the web filling the page.
class ZQBannerItemView : public kit::View {
  public:
    static constexpr const char* placeholderImage = "BigLoad";

    using kit::View::View;

    static std::shared_ptr<ZQBannerItemView> initItemViewWithFrame(kit::Rect frame,
                                                                   const std::string& fileName);

    std::string fileName;
    kit::ImageView* imageView() const { return imageView_; }

  private:
    void addContentView();

    kit::ImageView* imageView_ = nullptr;
};
