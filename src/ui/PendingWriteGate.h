#pragma once

#include <string>

#include "kit/ui/Control.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TextInput.h"

// Shows a control or an input that would write a record as taking no taps (disabled) while a write
// of that record is in flight, whichever screen sent it, and usable again once it is answered. A
// row's control bound again when its cell is reused follows the new record only.
class PendingWriteGate {
  public:
    static void bind(kit::Control& control, const std::string& written);
    static void bind(kit::TextInput& input, const std::string& written);
    // A picture given a tap (it has no disabled state) ignores touches meanwhile.
    static void bind(kit::ImageView& picture, const std::string& written);
};
