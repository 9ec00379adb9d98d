#pragma once

#include <memory>

#include "kit/ui/Label.h"
#include "kit/ui/View.h"

// The 3-2-1 overlay shown over the run screen before tracking starts. One instance for the
// process, loaded once from the nib "CountdownView".
class CountdownView : public kit::View {
  public:
    using kit::View::View;

    static std::shared_ptr<CountdownView> defaultView();

    // Adds itself to the view showing "3", scaled by screen width / 375 and centred on it.
    void showInView(const std::shared_ptr<kit::View>& view);
    void dismissView();

    // Outlet, owned by this view.
    kit::Label* lbCountdown = nullptr;

    void awakeFromNib() override;

  private:
    static std::shared_ptr<kit::View> nibLayout();
};
