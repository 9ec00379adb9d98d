/*
 * Shows short messages in the middle of the key window and manages the loading and no-content
 * pictures of a list screen. A message goes straight to showBox unless the dialogs are held clear
 * and someone other than the view kept clear tells it; then it joins a queue. showNextHeld takes
 * from that queue one at a time once the hold is over and the previous box has left the window.
 * The queue and the list of live toasts are shared by the whole process, while the overlay views
 * belong to one holder.
 */
#include "ZQShowMessage.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "ColorHex.h"
#include "SharedDialogView.h"
#include "kit/foundation/ProcessMemory.h"
#include "kit/ui/Application.h"
#include "kit/ui/Label.h"
#include "kit/ui/SceneBuilder.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TextMetrics.h"
#include "kit/ui/UiDriver.h"
#include "kit/ui/Window.h"
#include "net/ToastHook.h"

namespace {

constexpr double measureFontSize = 17;
constexpr double measureWidth = 290;
constexpr double measureHeight = 9000;

// The box is held weakly, so this list never keeps a faded toast alive.
struct Toast {
    std::weak_ptr<kit::View> box;
    std::string text;
};

std::vector<Toast>& liveToasts() {
    static kit::ProcessLocal<std::vector<Toast>> toasts;
    return *toasts;
}

void dropGoneToasts() {
    auto& toasts = liveToasts();
    std::erase_if(toasts, [](const Toast& toast) {
        auto box = toast.box.lock();
        return !box || !box->superview();
    });
}

// New entries go to the end, which gives toastTexts() its oldest-first order. Gone ones are
// dropped first, so the list does not grow with the number of toasts ever shown.
void trackToast(const std::shared_ptr<kit::View>& box, const std::string& text) {
    dropGoneToasts();
    liveToasts().push_back({box, text});
    kit::UiDriver::setOverlaySource(ZQShowMessage::overlaySourceName, &ZQShowMessage::toastTexts);
}

// A toast held back while the dialogs were held clear, and the view kept clear then.
struct HeldToast {
    std::string text;
    std::weak_ptr<kit::View> keptClear;
};

struct HeldToasts {
    std::deque<HeldToast> waiting;
    // The last of them shown, until it fades.
    std::weak_ptr<kit::View> shown;
    // Showing one: its box joining the window makes no other look.
    bool showing = false;
    // Follows the hold while any waits.
    std::shared_ptr<void> follower;
    // Who tells the toasts told now (tellFrom), or nullptr.
    const kit::View* teller = nullptr;
};

HeldToasts& heldToasts() {
    static kit::ProcessLocal<HeldToasts> held;
    return *held;
}

// The teller counts as the view kept clear when it is that view itself or lies anywhere inside it.
// Outside tellFrom() the teller is null and the answer is false.
bool toldByTheViewKeptClear() {
    const kit::View* teller = heldToasts().teller;
    auto kept = SharedDialogView::keptClear();
    return teller && kept && (teller == kept.get() || teller->isDescendantOf(*kept));
}

void styleToastText(kit::Label& label) {
    label.textColor = ColorHex::colorWithHexString("1f628c");
    label.textAlignment = kit::TextAlignment::Center;
    label.backgroundColor = kit::Color::clear();
    label.fontSize = 15;
    label.boldFont = true;
}

void centrePicture(kit::ImageView& picture, const std::string& imageName, kit::Size size) {
    kit::Screen& screen = kit::Screen::mainScreen();
    picture.setCenter({screen.width() / 2, screen.height() / 2});
    picture.setBounds(kit::Rect{{0, 0}, size});
    picture.setImageNamed(imageName);
    picture.contentMode = kit::View::ContentMode::ScaleAspectFit;
}

}  // namespace

void ZQShowMessage::showMessage(const std::string& text) {
    if (SharedDialogView::heldClear() && !toldByTheViewKeptClear()) {
        holdBack(text);
        return;
    }
    showBox(text);
}

// The previous teller is put back afterwards, so a tellFrom() nested in another leaves the outer
// teller in force for the rest of its block.
void ZQShowMessage::tellFrom(const kit::View& teller, const std::function<void()>& tell) {
    const kit::View* before = std::exchange(heldToasts().teller, &teller);
    tell();
    heldToasts().teller = before;
}

void ZQShowMessage::holdBack(const std::string& text) {
    HeldToasts& held = heldToasts();
    held.waiting.push_back({text, SharedDialogView::keptClear()});
    // One follower serves the whole queue. Its bool is never read; only the lifetime of the
    // pointer matters, and showNextHeld resets it when the queue runs empty.
    if (!held.follower) {
        held.follower = std::make_shared<bool>();
        SharedDialogView::followTheHold(held.follower, &ZQShowMessage::showNextHeld);
    }
}

// Each held toast gets its own two seconds: shown together they would lie on top of each other.
// The next is looked for whenever views join or leave the window, the faded box too.
void ZQShowMessage::showNextHeld() {
    HeldToasts& held = heldToasts();
    auto fading = held.shown.lock();
    const auto& window = kit::Application::shared().keyWindow();
    // Nothing is shown while a box is being added, while the last held toast is still on the
    // window, or while the hold lasts. The queue stays as it is until the next look.
    if (held.showing || (fading && window && fading->superview() == window.get()) ||
        SharedDialogView::heldClear()) {
        return;
    }
    // A toast whose view kept clear has been destroyed is dropped unseen, wherever it stands in
    // the queue.
    std::erase_if(held.waiting, [](const HeldToast& toast) { return toast.keptClear.expired(); });
    if (held.waiting.empty()) {
        held.follower.reset();
        return;
    }
    // The toast leaves the queue before its box is shown, so it cannot be taken a second time.
    std::string text = std::move(held.waiting.front().text);
    held.waiting.pop_front();
    // Set around showBox because adding the box to the window triggers another look while
    // held.shown still names the previous box.
    held.showing = true;
    held.shown = showBox(text);
    held.showing = false;
}

// Returns null without a key window, and the message is then not shown at all.
std::shared_ptr<kit::View> ZQShowMessage::showBox(const std::string& text) {
    const auto& window = kit::Application::shared().keyWindow();
    if (!window) {
        return nullptr;
    }
    auto box = kit::View::make(kit::Rect::make(1, 1, 1, 1));
    box->backgroundColor = kit::Color::clear();
    box->alpha = 1.0;
    box->cornerRadius = 5;
    box->clipsToBounds = true;
    window->addSubview(box);

    // Measured at 17 points but drawn in bold 15, so the label has some room to spare. The margins
    // are 10 at each side and 5 above and below: a measured 100 by 21 gives a box of 120 by 31.
    kit::Size measured = kit::TextMetrics::sizeOfText(text, measureFontSize, measureWidth);
    measured.height = std::min(measured.height, measureHeight);
    // The toast's text has no identifier: drivers read toasts through the overlay source.
    styleToastText(*kit::SceneBuilder(*box, *box)
                        .label({}, kit::Rect::make(10, 5, measured.width, measured.height), text));

    kit::Screen& screen = kit::Screen::mainScreen();
    box->setCenter({screen.width() / 2, screen.height() / 2});
    box->setBounds(kit::Rect::make(0, 0, measured.width + 20, measured.height + 10));
    box->backgroundColor = ColorHex::colorWithHexString("ffffff");
    trackToast(box, text);

    // The completion holds the box weakly, so the animation does not prolong its life. The fading
    // block borrows the local pointer by reference and therefore has to run before showBox
    // returns.
    std::weak_ptr<kit::View> weakBox = box;
    kit::View::animate(
        toastFadeSeconds, [&box] { box->alpha = 0; },
        [weakBox](bool) {
            if (auto gone = weakBox.lock()) {
                // Removal comes before dropGoneToasts, which recognises a finished toast by its
                // missing superview.
                gone->removeFromSuperview();
            }
            dropGoneToasts();
        });
    return box;
}

void ZQShowMessage::installAsToastHook() {
    ToastHook::install(&ZQShowMessage::showMessage);
}

std::vector<std::string> ZQShowMessage::toastTexts() {
    dropGoneToasts();
    const auto& window = kit::Application::shared().keyWindow();
    std::vector<std::string> texts;
    for (const Toast& toast : liveToasts()) {
        // The lock cannot fail here, since dropGoneToasts has just removed the entries whose box
        // is gone.
        auto box = toast.box.lock();
        if (window && box->superview() == window.get()) {
            texts.push_back(toast.text);
        }
    }
    return texts;
}

// With a null host the holder has no overlay views, and setLoadState and setNocontentState then do
// nothing.
std::shared_ptr<ZQShowMessage> ZQShowMessage::initView(const std::shared_ptr<kit::View>& host,
                                                       float yOrigin) {
    auto holder = make<ZQShowMessage>();
    holder->originY_ = yOrigin;
    if (host) {
        holder->createLoadImage(*host);
    }
    return holder;
}

// The order of the calls sets the stacking: the back view lies lowest, the loading picture above
// it and the no-content picture on top.
void ZQShowMessage::createLoadImage(kit::View& host) {
    kit::Screen& screen = kit::Screen::mainScreen();
    kit::SceneBuilder scene(*this, host);
    loadbackView_ = scene.shared(
        scene.add("loadbackView", kit::Rect::make(0, originY_, screen.width(), screen.height())));
    loadbackView_->backgroundColor = kit::Color::clear();
    host.bringSubviewToFront(*loadbackView_);

    loadImage_ = scene.shared(scene.add<kit::ImageView>("loadImage", {}));
    centrePicture(*loadImage_, "dialog_bg1", {200, 35});
    host.bringSubviewToFront(*loadImage_);

    noContentImage_ = scene.shared(scene.add<kit::ImageView>("noContentImage", {}));
    centrePicture(*noContentImage_, "nocontent", {200, 160});
    host.bringSubviewToFront(*noContentImage_);
    noContentImage_->hidden = true;
}

void ZQShowMessage::setLoadState(bool hidden) {
    // One check covers both views, because createLoadImage makes them together.
    if (loadbackView_) {
        loadbackView_->hidden = hidden;
        loadImage_->hidden = hidden;
    }
}

const std::shared_ptr<kit::LoadCover>& ZQShowMessage::loading() {
    if (!loading_) {
        // The holder owns the cover, so a strong pointer to itself in the block would keep both
        // alive forever. The flag is inverted because setLoadState takes "hidden", not "loading".
        loading_ = kit::LoadCover::make([weakSelf = weak_from_this()](bool loading) {
            if (auto self = std::static_pointer_cast<ZQShowMessage>(weakSelf.lock())) {
                self->setLoadState(!loading);
            }
        });
    }
    return loading_;
}

std::shared_ptr<kit::LoadCover> ZQShowMessage::nextLoadCover() {
    // The flag is used up by the call: the first load after the holder is made gets the cover, and
    // the next gets null unless coverNextLoad() was called in between.
    return std::exchange(nextLoadCovered_, false) ? loading() : nullptr;
}

void ZQShowMessage::setNocontentState(bool hidden) {
    if (noContentImage_) {
        noContentImage_->hidden = hidden;
    }
}
