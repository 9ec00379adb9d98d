#pragma once

#include <cstdint>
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
// A dialog that puts questions keeps them in line, under one rule: a question stands only in a
// view that is in the window and in view (not on a tab or a screen not shown, nor under a
// presented one), and never while the view kept clear is in view and its hold lasts. The dialogs
// keep one order between them: a question waits while any dialog serves another, or while a
// question asked before it in any line can stand, or while it cannot stand; one whose view leaves the
// window or goes out of view, or that the hold catches, gives the dialog back and waits first in
// line; one whose view is gone is dropped. The line is looked at again whenever views join or
// leave the window, a question is answered or closed, and when the hold may have ended.
class SharedDialogView : public kit::View {
  public:
    using Block = std::function<void()>;
    // True while the view kept clear must stay so (a run going on it).
    using Hold = std::function<bool()>;

    using kit::View::View;

    // While `view` is in view and `hold` says so, no question or message of any dialog stands,
    // in that view or over it: each waits in its line, as the toasts of other views do
    // (ZQShowMessage). One for the process (the run screen's); a later call replaces it.
    static void keepClear(const std::shared_ptr<kit::View>& view, Hold hold);
    // Every dialog looks at its line again: the hold may have ended.
    static void reconsiderEvery();
    // The view kept clear is in view and its hold lasts.
    static bool heldClear();
    // The view kept clear, or nullptr.
    static std::shared_ptr<kit::View> keptClear();
    // Calls `look` whenever the hold may have ended or views joined or left the window, while
    // `owner` lives.
    static void followTheHold(const std::shared_ptr<void>& owner, const Block& look);
    // The user logs out: every dialog drops the questions and messages it asked or keeps waiting,
    // closes, and forgets what was typed into it, so none of them comes to the next user.
    static void forgetTheUser();

    // Moves the dialog into the view (out of any other), rounds its buttons and panels, scales it
    // by screen width / 375 and centres it on the view.
    void showInView(const std::shared_ptr<kit::View>& view);
    bool isShown() const { return superview() != nullptr; }
    virtual void dismissView() = 0;
    // Asks the first waiting question that can stand now, unless the dialog serves one; takes back
    // the one asked when it can no longer stand.
    void reconsider();

  protected:
    // The buttons and panels drawn with rounded corners.
    virtual std::vector<kit::View*> roundedParts() const = 0;
    // Closes without asking the next question, and lets go of the texts, fields and answers the
    // dialog was given.
    virtual void forget() = 0;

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
            return dialog;
        }
        dialog->followTheWindow();
        return dialog;
    }

    // White panels, centred texts and filled buttons, as every dialog of the family draws them.
    static void dressParts(std::initializer_list<kit::View*> panels, std::initializer_list<kit::Label*> texts,
                           std::initializer_list<kit::Button*> buttons);
    // Runs a copy, so a block that replaces the dialog's block while it runs stays valid.
    static void run(const Block& block);

    // Puts a question in `view`, now or in its turn; `show` sets the dialog's text and answers
    // each time the question is shown. One that an answer's block asks, of any dialog, takes the
    // answer's turn.
    void enqueue(const std::shared_ptr<kit::View>& view, Block show);
    // Closes the dialog and runs the answer's block; a question the block asks comes before those
    // waiting, and the line is looked at once both are done.
    void answerWith(const Block& close, const Block& block);

    void didMoveToSuperview() override;

  private:
    struct Question {
        std::weak_ptr<kit::View> view;
        Block show;
        // Its place among the questions of every dialog; a follow-up takes its answer's place.
        std::uint64_t turn = 0;
    };

    void followTheWindow();
    void takeBackTheAsked();
    void askTheFirstThatCanStand();
    // Another dialog serves a question, or has one asked before `turn` that can stand.
    bool anotherGoesFirst(std::uint64_t turn) const;
    // The turn of the answer whose block runs now, in any dialog.
    static std::optional<std::uint64_t> answeringTurn();
    static bool canStand(const Question& question);
    // In the key window, shown, and not under a presented screen.
    static bool inView(const kit::View& view);

    ModalBackdrop backdrop_;
    // The question shown, until the dialog leaves its view.
    std::optional<Question> asked_;
    std::deque<Question> waiting_;
    // Looking at the line, or answering: a change meanwhile only asks for another look.
    bool busy_ = false;
    bool lookAgain_ = false;
    // While an answer runs: where its next question goes in the line, and the turn it takes.
    std::optional<std::size_t> followUpAt_;
    std::uint64_t followUpTurn_ = 0;
};
