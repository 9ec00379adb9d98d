#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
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
//
// A dialog that puts questions keeps them in line, so one screen's question never takes the
// dialog away from another's: a question waits while the dialog serves a screen in sight, and is
// asked when the dialog is free. A question standing out of sight (on a tab not shown) gives way
// to one asked in sight, and waits first in line.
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

    // Puts a question in `view`, now or in its turn; `show` sets the dialog's text and answers
    // each time the question is shown.
    void enqueue(const std::shared_ptr<kit::View>& view, Block show);
    // Once the dialog was closed: asks the next question whose screen is still there, unless the
    // dialog was shown again meanwhile (an answer that asked anew).
    void askNext();

    void didMoveToSuperview() override;

  private:
    struct Question {
        std::weak_ptr<kit::View> view;
        Block show;
    };

    void ask(Question question);
    // Shown in a view of the key window, nothing hiding it.
    bool standsInSight() const;
    static bool inSight(const kit::View& view);

    ModalBackdrop backdrop_;
    // The question shown, until the dialog leaves its view.
    std::optional<Question> asked_;
    std::deque<Question> waiting_;
};
