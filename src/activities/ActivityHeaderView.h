#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"

// The three activity-type buttons above the activities tab's pages, with the underline that
// slides to the chosen one. One instance for the process.
class ActivityHeaderView : public kit::View {
  public:
    using Block = std::function<void(long index)>;

    static constexpr const char* nibName = "ActivityHeaderView";
    static constexpr int firstButtonTag = 100;
    static constexpr double underlineSeconds = 0.3;

    using kit::View::View;

    static void registerNib();
    // The one instance, reset: the first type chosen, the underline rounded.
    static std::shared_ptr<ActivityHeaderView> defaultView();

    void didPressTypeBtn(Block block) { typeBlock = std::move(block); }
    void doTypeBtn(const kit::Control& sender);
    // Marks the button of that index chosen and slides the underline under it.
    void scrollImgAnimation(long index);

    void awakeFromNib() override;

    // Outlets, owned by the header's view tree.
    kit::Button* typeOnce = nullptr;
    kit::Button* typeTwo = nullptr;
    kit::Button* typeThree = nullptr;
    kit::ImageView* scrollImg = nullptr;
    std::vector<kit::Button*> buttonArray;
    Block typeBlock;

  private:
    static std::shared_ptr<kit::View> nibLayout();
    void selectOnly(long index);
};
