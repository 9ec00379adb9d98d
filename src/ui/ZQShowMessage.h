#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/LoadCover.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"
#include "net/ReplyContext.h"

// Toasts, and the loading / no-content overlay of a list screen. The holder itself is never
// placed on screen: it keeps the overlay views it put into the host view.
class ZQShowMessage : public kit::View {
  public:
    // The name under which the driver reads the toasts on screen.
    static constexpr const char* overlaySourceName = "ZQShowMessage";
    static constexpr double toastFadeSeconds = 2.0;

    using kit::View::View;

    // A toast in the middle of the key window that fades and removes itself. One told while the
    // dialogs are held clear (a run going on the run screen in front) waits, unless the view kept
    // clear tells it, and is shown once the hold ends, one after another as each fades; it goes
    // with the view kept clear.
    static void showMessage(const std::string& text);
    // The toasts told while `tell` runs are `teller`'s own.
    static void tellFrom(const kit::View& teller, const std::function<void()>& tell);
    // Makes the request layer's toasts go through showMessage.
    static void installAsToastHook();
    // The texts of the toasts now on the key window, oldest first.
    static std::vector<std::string> toastTexts();

    // The overlay holder: builds the three overlay views into the host, the loading overlay
    // shown and the no-content picture hidden.
    static std::shared_ptr<ZQShowMessage> initView(const std::shared_ptr<kit::View>& host, float yOrigin);

    // false shows the loading overlay (back view and picture), true hides both.
    void setLoadState(bool hidden);
    // The loading overlay as the cover of loads: shown while any load holding it is out, hidden
    // when the last one ends, however it ends. A load covered so needs no call to setLoadState.
    const std::shared_ptr<kit::LoadCover>& loading();
    // The overlay stands for the next load asked, as it does from its making: that load shows it
    // until it ends. Loads asked after it (a pull, a poll) show nothing.
    void coverNextLoad() { nextLoadCovered_ = true; }
    // The overlay's cover when the load asked now is the one it stands for, else nothing.
    std::shared_ptr<kit::LoadCover> nextLoadCover();
    // The context of a load, covering the overlay when it is the load the overlay stands for.
    ReplyContext nextLoad(const ReplyContext& context) { return context.covering(nextLoadCover()); }
    // false shows the no-content picture, true hides it.
    void setNocontentState(bool hidden);

    float originY() const { return originY_; }
    const std::shared_ptr<kit::View>& loadbackView() const { return loadbackView_; }
    const std::shared_ptr<kit::ImageView>& loadImage() const { return loadImage_; }
    const std::shared_ptr<kit::ImageView>& noContentImage() const { return noContentImage_; }

  private:
    // The box shown, until it fades.
    static std::shared_ptr<kit::View> showBox(const std::string& text);
    static void holdBack(const std::string& text);
    static void showNextHeld();
    void createLoadImage(kit::View& host);

    float originY_ = 0;
    std::shared_ptr<kit::View> loadbackView_;
    std::shared_ptr<kit::ImageView> loadImage_;
    std::shared_ptr<kit::ImageView> noContentImage_;
    std::shared_ptr<kit::LoadCover> loading_;
    bool nextLoadCovered_ = true;
};
