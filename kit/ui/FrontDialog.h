#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Geometry.h"

namespace kit {

class View;
class ViewController;

// What alerts and action sheets share: texts, buttons by index, and a place in front of the key
// window from show() until a button answers it.
class FrontDialog : public std::enable_shared_from_this<FrontDialog> {
  public:
    virtual ~FrontDialog() = default;

    // "alert" or "sheet", as the driver prints it.
    virtual std::string kind() const = 0;
    // Why nothing behind it takes a touch: "an alert is in front: TITLE MESSAGE".
    std::string inFront() const;
    // Every button title in index order.
    virtual std::vector<std::string> buttonTitles() const = 0;
    // -1 when there is none.
    virtual int cancelButtonIndex() const = 0;

    std::string title;
    std::string message;
    int tag = 0;

    void show();
    bool isVisible() const;
    // The screen in front when the dialog opened, whatever its delegate: the dialog goes when that
    // screen takes down what it opened.
    std::shared_ptr<ViewController> opener() const { return opener_.lock(); }
    // A tap on the button with this index: the delegate hears it, then the dialog goes away.
    // False for an index out of range.
    bool answer(int buttonIndex);
    void dismiss();

    // How the dialog stands in front of a screen of this size: the screen dimmed, the dialog's
    // panel over it. Built afresh for each picture of the screen.
    virtual std::shared_ptr<View> makeView(Size screen) const = 0;

  protected:
    // The whole screen under a dark veil, for the panel to be added to.
    static std::shared_ptr<View> dimmedScreen(Size screen);
    virtual void notifyClicked(int buttonIndex) = 0;

  private:
    std::weak_ptr<ViewController> opener_;
};

}  // namespace kit
