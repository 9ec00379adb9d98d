/*
 * Puts a dialog in front of the key window and takes it away again. The window does the showing
 * and removing; show() first notes the front screen as opener, and answer() checks the index,
 * tells the subclass and then dismisses. Showing and answering use shared_from_this(), so a
 * shared_ptr must already own the dialog.
 */
#include "kit/ui/FrontDialog.h"

#include "kit/ui/Application.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

namespace kit {

std::shared_ptr<View> FrontDialog::dimmedScreen(Size screen) {
    auto veil = std::make_shared<View>(Rect{{0, 0}, screen});
    veil->backgroundColor = Color::rgba(0, 0, 0, 0.4);
    return veil;
}

std::string FrontDialog::inFront() const {
    const std::string kindName = kind();
    const bool vowel =
        !kindName.empty() && std::string("aeiouAEIOU").find(kindName.front()) != std::string::npos;
    return (vowel ? "an " : "a ") + kindName + " is in front: " + title + " " + message;
}

// The touch or the answer that opens a dialog belongs to the screen in front.
void FrontDialog::show() {
    const std::shared_ptr<Window>& window = Application::shared().keyWindow();
    ViewController* front = window->frontScreen();
    opener_ = front ? front->weak_from_this() : std::weak_ptr<ViewController>();
    window->showDialog(shared_from_this());
}

bool FrontDialog::isVisible() const {
    return Application::shared().keyWindow()->isShowingDialog(*this);
}

bool FrontDialog::answer(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(buttonTitles().size())) {
        return false;
    }
    // Removal may drop the window's reference, so this one keeps the dialog alive until the
    // function returns.
    std::shared_ptr<FrontDialog> keep = shared_from_this();
    notifyClicked(buttonIndex);
    dismiss();
    return true;
}

void FrontDialog::dismiss() {
    Application::shared().keyWindow()->removeDialog(*this);
}

}  // namespace kit
