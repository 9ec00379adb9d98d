#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"
#include "kit/ui/View.h"

namespace kit {

// The one way screens and cells build their controls: each call makes a view of a kind, gives it
// its identifier and frame (and title or text), wires its action to a method of the owner held
// weakly, and adds it to the parent. A set-up then reads as the list of its controls:
//
//     kit::SceneBuilder scene(*this, *view());
//     loginBtn = scene.button("loginBtn", frame, "登录", "doLogin:", &LoginViewController::doLogin);
//     accountField = scene.field("accountField", frame, "手机号");
//
// The owner is the screen, cell or panel whose methods the actions call; it must be owned by a
// shared_ptr (controllers and views are), so an action outliving it does nothing.
template <class Owner>
class SceneBuilder {
  public:
    SceneBuilder(Owner& owner, View& parent) : owner_(owner), parent_(parent) {}

    // The same vocabulary adding to another parent (a panel, a cell's content).
    SceneBuilder in(View& parent) const { return SceneBuilder(owner_, parent); }

    // A named view of any kind.
    template <class V = View>
    V* add(std::string name, Rect frame) {
        auto view = View::named(std::move(name), View::make<V>(frame));
        parent_.addSubview(view);
        return view.get();
    }

    Label* label(std::string name, Rect frame, std::string text = {}) {
        Label* label = add<Label>(std::move(name), frame);
        if (!text.empty()) {
            label->setText(std::move(text));
        }
        return label;
    }

    TextField* field(std::string name, Rect frame, std::string placeholder = {}) {
        TextField* field = add<TextField>(std::move(name), frame);
        field->placeholder = std::move(placeholder);
        return field;
    }

    // A button whose touch runs `action` of the owner; the action takes no argument or the
    // sending control.
    template <class Action>
    Button* button(std::string name, Rect frame, std::string title, std::string actionName, Action action) {
        Button* button = add<Button>(std::move(name), frame);
        if (!title.empty()) {
            button->setTitle(std::move(title));
        }
        wire(*button, std::move(actionName), action);
        return button;
    }

    // Wires a control made elsewhere (a cell's or a panel's) to a method of the owner.
    template <class Action>
    void wire(Control& control, std::string actionName, Action action) {
        control.addTarget(std::move(actionName), weakly(&owner_, [action](Owner& owner, Control& sender) {
                              if constexpr (std::is_invocable_v<Action, Owner&, Control&>) {
                                  (owner.*action)(sender);
                              } else {
                                  (owner.*action)();
                              }
                          }));
    }

  private:
    Owner& owner_;
    View& parent_;
};

}  // namespace kit
