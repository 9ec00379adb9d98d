#pragma once

#include <functional>
#include <memory>

#include "kit/ui/Control.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"

// The strip heading the friends table: the search panel, its name field and the clear button.
class FriendSearchStrip {
  public:
    struct Built {
        std::shared_ptr<kit::View> strip;
        kit::TextField* searchField;
    };

    // As wide as `width`, in the table's colour; the field answers to `delegate`.
    static Built make(double width, const kit::TableView& table,
                      std::weak_ptr<kit::TextFieldDelegate> delegate, kit::Control::Action clear);
};
