#pragma once

#include <functional>
#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/View.h"
#include "ui/ModalBackdrop.h"

// The popup that chooses the announcement voice: index 0 the female voice, 1 the male one.
// Until a voice is chosen a backdrop takes every other touch. One instance for the process.
class ChangeVoiceView : public kit::View {
  public:
    using Block = std::function<void(int index)>;

    static constexpr const char* nibName = "ChangeVoiceView";
    static constexpr int firstButtonTag = 100;

    using kit::View::View;

    static std::shared_ptr<ChangeVoiceView> defaultView();

    // Replaces the block the choice goes to.
    void didPressBtn(Block block) { changeVoiceBlock_ = std::move(block); }
    void doBtn(const kit::Control& sender);

    void awakeFromNib() override;

    // Outlets, owned by the popup's view tree.
    kit::Button* femaleBtn = nullptr;
    kit::Button* maleBtn = nullptr;

  protected:
    void didMoveToSuperview() override { backdrop_.follow(*this); }

  private:
    static std::shared_ptr<kit::View> nibLayout();

    Block changeVoiceBlock_;
    ModalBackdrop backdrop_;
};
