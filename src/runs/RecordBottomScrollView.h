#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"

// The four-tab strip under the run details: one instance for the whole process, taken over by
// each details screen as it comes in front. Tab index = button tag - 100; an indicator slides under the
// chosen tab.
class RecordBottomScrollView : public kit::View {
  public:
    using ScrollBlock = std::function<void(int index)>;
    using kit::View::View;

    static constexpr const char* nibName = "RecordBottomScrollView";
    static constexpr int firstTag = 100;
    static constexpr int tabCount = 4;
    static constexpr double indicatorSeconds = 0.3;
    static constexpr const char* animationKey = "animation_Scroll";

    // The shared strip, loaded from its nib on the first call; nullptr when no nib is registered.
    static std::shared_ptr<RecordBottomScrollView> defaultView();
    // What the nib holds: four tab buttons and the indicator.
    static std::shared_ptr<kit::View> makeFromNib();

    void awakeFromNib() override;
    // The tabs share the strip's width, which each details screen gives it.
    void layoutSubviews() override;

    // Names the buttons in order and selects the first tab.
    void setButtonNames(const std::vector<std::string>& names);
    // Selects the tab of that index, its indicator sliding under it, telling no one.
    void showSelected(int index);
    void doBottomBtn(kit::Button& button);
    void scrollToIndex(int index);
    void bottomDidScroll(ScrollBlock block) { scrollBlock = std::move(block); }

    std::vector<kit::Button*> buttonArray;
    kit::ImageView* scrollImg = nullptr;
    ScrollBlock scrollBlock;
    // Key of the last indicator animation started, "" before any.
    std::string runningAnimationKey;

  private:
    void markSelected(int index);
};
