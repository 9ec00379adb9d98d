#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Log.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/Nib.h"
#include "kit/ui/View.h"
#include "ui/ModalBackdrop.h"

// What the application's single-instance dialogs share: loading once from the nib named after
// the class, and showing inside the screen that asks, scaled to the screen and centred on it,
// over a backdrop that takes every touch outside the dialog while it is shown. A dialog never
// holds the screen it is shown in: the screen's view owns it while it is shown.
class SharedDialogView : public kit::View {
  public:
    using Block = std::function<void()>;

    using kit::View::View;

    // Moves the dialog into the view (out of any other), rounds its buttons and panels, scales it
    // by screen width / 375 and centres it on the view.
    void showInView(const std::shared_ptr<kit::View>& view);
    bool isShown() const { return superview() != nullptr; }
    virtual void dismissView() = 0;

  protected:
    // The buttons and panels drawn with rounded corners.
    virtual std::vector<kit::View*> roundedParts() const = 0;

    // The one instance of the nib `name`; the class's own layout is registered under that name
    // unless the application registered one.
    template <class Dialog>
    static std::shared_ptr<Dialog> loadOnce(const std::string& name, const kit::Nib::Factory& layout) {
        if (!kit::Nib::isRegistered(name)) {
            kit::Nib::registerNib(name, layout);
        }
        auto dialog = kit::Nib::load<Dialog>(name);
        if (!dialog) {
            kit::Log::line("The nib " + name + " does not hold a " + name);
        }
        return dialog;
    }

    // White panels, centred texts and filled buttons, as every dialog of the family draws them.
    static void dressParts(std::initializer_list<kit::View*> panels, std::initializer_list<kit::Label*> texts,
                           std::initializer_list<kit::Button*> buttons);
    // Runs a copy, so a block that replaces the dialog's block while it runs stays valid.
    static void run(const Block& block);

    void didMoveToSuperview() override { backdrop_.follow(*this); }

  private:
    ModalBackdrop backdrop_;
};
