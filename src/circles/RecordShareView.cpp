/*
 * Builds the share panel and turns its button presses into codes. defaultView hands out one shared
 * object that keeps the text, picture and block of its last use, so a caller sets them before
 * showing it. Both buttons go through report, which calls the current block.
 */
#include "circles/RecordShareView.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/DialogPanel.h"
#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "net/UserTexts.h"

namespace {

constexpr double panelWidth = 300;
constexpr double panelHeight = 360;
constexpr double buttonHeight = 44;

}  // namespace

std::shared_ptr<RecordShareView> RecordShareView::defaultView() {
    static kit::ProcessLocal<std::shared_ptr<RecordShareView>> shared([] {
        auto view = kit::Nib::load<RecordShareView>(nibName);
        // A failed load is only logged; the null goes on to the caller, which has to check for it.
        if (!view) {
            kit::Log::line("run picture: no share panel nib");
        }
        return view;
    });
    return *shared;
}

std::shared_ptr<kit::View> RecordShareView::makeFromNib() {
    auto panel = kit::View::make<RecordShareView>(kit::Rect::make(0, 0, panelWidth, panelHeight));
    panel->backgroundColor = kit::Color::white();
    panel->cornerRadius = 5;
    kit::SceneBuilder scene(*panel, *panel);
    panel->shareImg = scene.add<kit::ImageView>("shareImg", kit::Rect::make(10, 10, panelWidth - 20, 220));
    panel->shareImg->contentMode = kit::View::ContentMode::ScaleAspectFit;
    panel->descLab = scene.label("descLab", kit::Rect::make(10, 240, panelWidth - 20, 60));
    panel->descLab->numberOfLines = 0;
    // 360 - 44 - 10 puts the buttons at 306, below the text, which ends at 300. Each is 300 / 2 -
    // 15 = 135 wide, from 10 to 145 and from 155 to 290.
    const double buttonTop = panelHeight - buttonHeight - 10;
    kit::Button* cancel =
        scene.button("cancelBtn", kit::Rect::make(10, buttonTop, panelWidth / 2 - 15, buttonHeight),
                     UserTexts::cancel, "doCancelBtn:", &RecordShareView::doCancelBtn);
    panel->issueBtn = scene.button(
        "issueBtn", kit::Rect::make(panelWidth / 2 + 5, buttonTop, panelWidth / 2 - 15, buttonHeight), "发布",
        "doIssueBtn:", &RecordShareView::doIssueBtn);
    // White titles on the white panel: the buttons are filled.
    for (kit::Button* button : {cancel, panel->issueBtn}) {
        button->backgroundColor = kit::DialogPanel::buttonBlue;
    }
    return panel;
}

void RecordShareView::doCancelBtn() {
    report(cancelCode);
}

void RecordShareView::doIssueBtn() {
    report(issueCode);
}

// Without a block a press does nothing. Nothing here hides the panel: the block has to remove it.
void RecordShareView::report(std::int64_t code) {
    // The block may replace itself (a new selection), so it runs from a copy.
    if (ShareBlock block = shareBlock) {
        block(code);
    }
}
