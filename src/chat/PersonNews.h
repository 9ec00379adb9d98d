#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Value.h"

// What the server took about the user's ties to a person (a follow, a friendship), told to every
// screen that shows that person, shown or covered, so each redraws its rows and buttons.
class PersonNews {
  public:
    enum class Tie { follow, friendship };
    // The person's id and whether the tie holds now.
    using Changed = std::function<void(const std::string& personId, bool holds)>;

    static void tell(Tie tie, const kit::Value& personId, bool holds);
    // `changed` is called while `owner` lives.
    static void observe(const std::shared_ptr<void>& owner, Tie tie, Changed changed);
};
