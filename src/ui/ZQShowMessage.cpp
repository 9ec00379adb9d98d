#include "ZQShowMessage.h"

#include <algorithm>
#include <utility>

#include "ColorHex.h"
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

void trackToast(const std::shared_ptr<kit::View>& box, const std::string& text) {
    dropGoneToasts();
    liveToasts().push_back({box, text});
    kit::UiDriver::setOverlaySource(ZQShowMessage::overlaySourceName, &ZQShowMessage::toastTexts);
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
    const auto& window = kit::Application::shared().keyWindow();
    if (!window) {
        return;
    }
    auto box = kit::View::make(kit::Rect::make(1, 1, 1, 1));
    box->backgroundColor = kit::Color::clear();
    box->alpha = 1.0;
    box->cornerRadius = 5;
    box->clipsToBounds = true;
    window->addSubview(box);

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

    std::weak_ptr<kit::View> weakBox = box;
    kit::View::animate(
        toastFadeSeconds, [&box] { box->alpha = 0; },
        [weakBox](bool) {
            if (auto gone = weakBox.lock()) {
                gone->removeFromSuperview();
            }
            dropGoneToasts();
        });
}

void ZQShowMessage::installAsToastHook() {
    ToastHook::install(&ZQShowMessage::showMessage);
}

std::vector<std::string> ZQShowMessage::toastTexts() {
    dropGoneToasts();
    const auto& window = kit::Application::shared().keyWindow();
    std::vector<std::string> texts;
    for (const Toast& toast : liveToasts()) {
        auto box = toast.box.lock();
        if (window && box->superview() == window.get()) {
            texts.push_back(toast.text);
        }
    }
    return texts;
}

std::shared_ptr<ZQShowMessage> ZQShowMessage::initView(const std::shared_ptr<kit::View>& host,
                                                       float yOrigin) {
    auto holder = make<ZQShowMessage>();
    holder->originY_ = yOrigin;
    if (host) {
        holder->createLoadImage(*host);
    }
    return holder;
}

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
    if (loadbackView_) {
        loadbackView_->hidden = hidden;
        loadImage_->hidden = hidden;
    }
}

const std::shared_ptr<kit::LoadCover>& ZQShowMessage::loading() {
    if (!loading_) {
        loading_ = kit::LoadCover::make([weakSelf = weak_from_this()](bool loading) {
            if (auto self = std::static_pointer_cast<ZQShowMessage>(weakSelf.lock())) {
                self->setLoadState(!loading);
            }
        });
    }
    return loading_;
}

std::shared_ptr<kit::LoadCover> ZQShowMessage::nextLoadCover() {
    return std::exchange(nextLoadCovered_, false) ? loading() : nullptr;
}

void ZQShowMessage::setNocontentState(bool hidden) {
    if (noContentImage_) {
        noContentImage_->hidden = hidden;
    }
}
