#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "kit/foundation/Weakly.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"
#include "kit/ui/View.h"

namespace kit {

// How screens and cells build the controls they add to a view: each call makes a view of a kind,
// gives it its identifier and frame (and title or text), wires its action to a method of the owner
// held weakly, and adds it to the parent. A set-up then reads as the list of its controls:
//
//     kit::SceneBuilder scene(*this, *view());
//     loginBtn = scene.button("loginBtn", frame, "登录", "doLogin:", &LoginViewController::doLogin);
//     accountField = scene.field("accountField", frame, "手机号");
//
// The owner is the screen, cell or panel whose methods the actions call; it must be owned by a
// shared_ptr (controllers and views are), so an action outliving it does nothing.
//
// A view made before it has a parent (a row, bubble, header or panel that other code places) is
// named with View::named where it is made.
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
    // sending control (as a Control or as a Button).
    template <class Action>
    Button* button(std::string name, Rect frame, std::string title, std::string actionName, Action action) {
        Button* button = add<Button>(std::move(name), frame);
        if (!title.empty()) {
            button->setTitle(std::move(title));
        }
        wire(*button, std::move(actionName), action);
        return button;
    }

    // Wires a control made elsewhere (a cell's or a panel's) to a method of the owner. The sender
    // is the control itself, so an action may take it as its own kind.
    template <class Kind, class Action>
    void wire(Kind& control, std::string actionName, Action action) {
        static_assert(std::is_base_of_v<Control, Kind>);
        control.addTarget(std::move(actionName), weakly(&owner_, [action](Owner& owner, Control& sender) {
                              if constexpr (std::is_invocable_v<Action, Owner&, Kind&>) {
                                  (owner.*action)(static_cast<Kind&>(sender));
                              } else {
                                  (owner.*action)();
                              }
                          }));
    }

    // A view made here as the shared_ptr that owns it, for members and helpers that keep one.
    template <class V>
    static std::shared_ptr<V> shared(V* view) {
        return std::static_pointer_cast<V>(view->shared_from_this());
    }

  private:
    Owner& owner_;
    View& parent_;
};

}  // namespace kit
