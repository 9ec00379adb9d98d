/*
 * Makes one countdown view for the process and lets a screen lay it over itself and take it off
 * again. Nothing here counts time: showInView writes the 3, and the caller writes the later digits
 * into lbCountdown. The view has to come from defaultView, because loading it from the nib is what
 * connects that label.
 */
#include "runs/CountdownView.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/Nib.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"

namespace {

constexpr const char* nibName = "CountdownView";

}  // namespace

std::shared_ptr<CountdownView> CountdownView::defaultView() {
    static kit::ProcessLocal<std::shared_ptr<CountdownView>> shared([] {
        // Registered only when the name is still free, so a nib already registered under it stays
        // in use.
        if (!kit::Nib::isRegistered(nibName)) {
            kit::Nib::registerNib(nibName, &CountdownView::nibLayout);
        }
        auto view = kit::Nib::load<CountdownView>(nibName);
        if (!view) {
            kit::Log::line("The nib CountdownView does not hold a CountdownView");
        }
        return view;
    });
    return *shared;
}

std::shared_ptr<kit::View> CountdownView::nibLayout() {
    auto view =
        kit::View::named("CountdownView", kit::View::make<CountdownView>(kit::Rect::make(0, 0, 150, 150)));
    kit::Label* label = kit::SceneBuilder(*view, *view).label("lbCountdown", kit::Rect::make(0, 0, 150, 150));
    label->textAlignment = kit::TextAlignment::Center;
    label->fontSize = 96;
    return view;
}

void CountdownView::awakeFromNib() {
    // The identifier must be the one nibLayout gives the label; otherwise the outlet stays null
    // and showInView fails on it.
    lbCountdown = dynamic_cast<kit::Label*>(findByIdentifier("lbCountdown"));
}

void CountdownView::showInView(const std::shared_ptr<kit::View>& view) {
    view->addSubview(shared_from_this());
    lbCountdown->setText("3");
    // With a screen 414 wide the scale is 414 / 375 = 1.104, and the 150-point square appears
    // about 166 points wide.
    const double s = kit::Screen::mainScreen().layoutScale();
    setTransformScale(s, s);
    setCenter(kit::Point{view->bounds().midX(), view->bounds().midY()});
}

void CountdownView::dismissView() {
    // The process-wide pointer keeps the view alive, so it can be shown again for the next run.
    removeFromSuperview();
}
