#include "circles/RecordShareView.h"

#include <string>

#include "account/NibOutlet.h"
#include "kit/foundation/Log.h"
#include "kit/ui/Button.h"
#include "kit/ui/Nib.h"

namespace {

constexpr double panelWidth = 300;
constexpr double panelHeight = 360;
constexpr double buttonHeight = 44;

void addButton(RecordShareView& panel, const std::string& name, const std::string& title,
               const std::string& actionName, void (RecordShareView::*action)(), kit::Rect frame) {
    auto* button = addNibOutlet<kit::Button>(panel, name, frame);
    button->setTitle(title);
    std::weak_ptr<RecordShareView> weak = std::static_pointer_cast<RecordShareView>(panel.shared_from_this());
    button->addTarget(actionName, [weak, action](kit::Control&) {
        if (auto shown = weak.lock()) {
            ((*shown).*action)();
        }
    });
}

}  // namespace

std::shared_ptr<RecordShareView> RecordShareView::defaultView() {
    static const std::shared_ptr<RecordShareView> shared = [] {
        auto view = kit::Nib::load<RecordShareView>(nibName);
        if (!view) {
            kit::Log::line("run picture: no share panel nib");
        }
        return view;
    }();
    return shared;
}

std::shared_ptr<kit::View> RecordShareView::makeFromNib() {
    auto panel = kit::View::make<RecordShareView>(kit::Rect::make(0, 0, panelWidth, panelHeight));
    panel->backgroundColor = kit::Color::white();
    panel->cornerRadius = 5;
    panel->shareImg =
        addNibOutlet<kit::ImageView>(*panel, "shareImg", kit::Rect::make(10, 10, panelWidth - 20, 220));
    panel->shareImg->contentMode = kit::View::ContentMode::ScaleAspectFit;
    panel->descLab =
        addNibOutlet<kit::Label>(*panel, "descLab", kit::Rect::make(10, 240, panelWidth - 20, 60));
    panel->descLab->numberOfLines = 0;
    const double buttonTop = panelHeight - buttonHeight - 10;
    addButton(*panel, "cancelBtn", "取消", "doCancelBtn:", &RecordShareView::doCancelBtn,
              kit::Rect::make(10, buttonTop, panelWidth / 2 - 15, buttonHeight));
    addButton(*panel, "issueBtn", "发布", "doIssueBtn:", &RecordShareView::doIssueBtn,
              kit::Rect::make(panelWidth / 2 + 5, buttonTop, panelWidth / 2 - 15, buttonHeight));
    return panel;
}

void RecordShareView::doCancelBtn() {
    report(cancelCode);
}

void RecordShareView::doIssueBtn() {
    report(issueCode);
}

void RecordShareView::report(std::int64_t code) {
    // The block may replace itself (a new selection), so it runs from a copy.
    if (ShareBlock block = shareBlock) {
        block(code);
    }
}
