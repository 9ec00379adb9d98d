#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"

// Toasts, and the loading / no-content overlay of a list screen. The holder itself is never
// placed on screen: it keeps the overlay views it put into the host view.
class ZQShowMessage : public kit::View {
  public:
    // The name under which the driver reads the toasts on screen.
    static constexpr const char* overlaySourceName = "ZQShowMessage";
    static constexpr double toastFadeSeconds = 2.0;

    using kit::View::View;

    // A toast in the middle of the key window that fades and removes itself.
    static void showMessage(const std::string& text);
    // Makes the request layer's toasts go through showMessage.
    static void installAsToastHook();
    // The texts of the toasts now on the key window, oldest first.
    static std::vector<std::string> toastTexts();

    // The overlay holder: builds the three overlay views into the host, the loading overlay
    // shown and the no-content picture hidden.
    static std::shared_ptr<ZQShowMessage> initView(const std::shared_ptr<kit::View>& host, float yOrigin);

    // false shows the loading overlay (back view and picture), true hides both.
    void setLoadState(bool hidden);
    // false shows the no-content picture, true hides it.
    void setNocontentState(bool hidden);

    float originY() const { return originY_; }
    const std::shared_ptr<kit::View>& loadbackView() const { return loadbackView_; }
    const std::shared_ptr<kit::ImageView>& loadImage() const { return loadImage_; }
    const std::shared_ptr<kit::ImageView>& noContentImage() const { return noContentImage_; }

  private:
    void createLoadImage(kit::View& host);

    float originY_ = 0;
    std::shared_ptr<kit::View> loadbackView_;
    std::shared_ptr<kit::ImageView> loadImage_;
    std::shared_ptr<kit::ImageView> noContentImage_;
};
