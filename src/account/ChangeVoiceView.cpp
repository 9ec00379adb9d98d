/*
 * Builds the voice popup and turns a tap on one of its buttons into an index for the block set
 * last. The layout fills the outlets and tags, awakeFromNib then wires the buttons, and doBtn
 * derives the index from the sender's tag.
 */
#include "account/ChangeVoiceView.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/foundation/Weakly.h"
#include "kit/ui/Nib.h"
#include "ui/NibOutlet.h"

// Null when the nib yields no ChangeVoiceView.
std::shared_ptr<ChangeVoiceView> ChangeVoiceView::defaultView() {
    static kit::ProcessLocal<std::shared_ptr<ChangeVoiceView>> shared([] {
        if (!kit::Nib::isRegistered(nibName)) {
            kit::Nib::registerNib(nibName, &ChangeVoiceView::nibLayout);
        }
        auto view = kit::Nib::load<ChangeVoiceView>(nibName);
        if (!view) {
            kit::Log::line("The nib ChangeVoiceView does not hold a ChangeVoiceView");
        }
        return view;
    });
    return *shared;
}

std::shared_ptr<kit::View> ChangeVoiceView::nibLayout() {
    using kit::Rect;
    auto popup =
        kit::View::named("ChangeVoiceView", kit::View::make<ChangeVoiceView>(Rect::make(0, 0, 375, 667)));
    popup->femaleBtn = addNibOutlet<kit::Button>(*popup, "femaleBtn", Rect::make(60, 260, 255, 44));
    popup->femaleBtn->setTitle("女声");
    popup->femaleBtn->tag = firstButtonTag;
    popup->maleBtn = addNibOutlet<kit::Button>(*popup, "maleBtn", Rect::make(60, 320, 255, 44));
    popup->maleBtn->setTitle("男声");
    popup->maleBtn->tag = firstButtonTag + 1;
    return popup;
}

void ChangeVoiceView::awakeFromNib() {
    // Both outlets are dereferenced here, so nibLayout must have set them. The targets hold the
    // popup weakly, since it owns the buttons that hold them.
    for (kit::Button* button : {femaleBtn, maleBtn}) {
        button->addTarget("doBtn:", kit::weakly(this, [](ChangeVoiceView& popup, kit::Control& sender) {
                              popup.doBtn(sender);
                          }));
    }
}

void ChangeVoiceView::doBtn(const kit::Control& sender) {
    if (changeVoiceBlock_) {
        // A copy: the block may replace itself or take the popup off screen while it runs.
        Block block = changeVoiceBlock_;
        // Tags count from 100: femaleBtn's 100 gives 0, maleBtn's 101 gives 1.
        block(sender.tag - firstButtonTag);
    }
}
