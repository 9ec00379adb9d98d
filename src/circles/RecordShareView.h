#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "ui/ModalBackdrop.h"

// The panel that shows a run picture and its text before it is posted into a circle: one
// instance for the process, reconfigured by each use. Its buttons report 0 (cancel) or 1 (issue);
// until then a backdrop takes every other touch.
class RecordShareView : public kit::View {
  public:
    static constexpr const char* nibName = "RecordShareView";
    static constexpr std::int64_t cancelCode = 0;
    static constexpr std::int64_t issueCode = 1;
    using ShareBlock = std::function<void(std::int64_t code)>;

    using kit::View::View;

    // The shared panel, loaded from its nib on the first call; nullptr when no nib is registered.
    static std::shared_ptr<RecordShareView> defaultView();
    // What the nib holds: the text, the picture and the two buttons.
    static std::shared_ptr<kit::View> makeFromNib();

    void didPressShareViewBtn(ShareBlock block) { shareBlock = std::move(block); }
    void doCancelBtn();
    void doIssueBtn();

    // Outlets, owned by the panel's view tree.
    kit::Label* descLab = nullptr;
    kit::ImageView* shareImg = nullptr;
    kit::Button* issueBtn = nullptr;
    ShareBlock shareBlock;

  protected:
    void didMoveToSuperview() override { backdrop_.follow(*this); }

  private:
    void report(std::int64_t code);

    ModalBackdrop backdrop_;
};
