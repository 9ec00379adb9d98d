#pragma once

#include <memory>
#include <vector>

#include "kit/ui/Image.h"
#include "kit/ui/View.h"

namespace kit {

class FrontDialog;
class ViewController;

// The screen's root view: it shows the root screen's view, the views of presented screens above
// it, and keeps the alerts and sheets standing in front of everything.
class Window : public View {
  public:
    // Posted (without an object) once a change of a window's tree is over in which views joined or
    // left a window: a screen pushed, popped, presented or switched to, a view added or removed.
    static constexpr const char* viewsMovedNotification = "kitWindowViewsMoved";

    explicit Window(Rect frame);
    ~Window() override;
    std::string kind() const override { return "window"; }

    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    // The screen in front: root → presented → navigation top → selected tab, down to the last.
    ViewController* frontScreen() const;
    // The old tree gets its disappearance calls and its views leave the window; the window lets
    // go of it, so it goes away unless someone else holds it.
    void setRootViewController(std::shared_ptr<ViewController> root);
    void makeKeyAndVisible();

    void showDialog(std::shared_ptr<FrontDialog> dialog);
    void removeDialog(const FrontDialog& dialog);
    bool isShowingDialog(const FrontDialog& dialog) const;
    // The latest dialog shown and not answered, or nullptr.
    std::shared_ptr<FrontDialog> frontDialog() const;
    const std::vector<std::shared_ptr<FrontDialog>>& dialogs() const { return dialogs_; }

    // The whole screen as the user sees it, at the screen's scale: the views of the window
    // (screens, their bars, toasts) on white, then the dialogs in front.
    std::shared_ptr<Image> snapshot() const;

  private:
    std::shared_ptr<ViewController> root_;
    std::vector<std::shared_ptr<FrontDialog>> dialogs_;
    bool visible_ = false;
};

}  // namespace kit
