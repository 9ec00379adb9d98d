#pragma once

#include "kit/ui/ViewController.h"

// A screen that sends a write and closes once the server took it.
class ClosingWriter {
  public:
    // Takes the writer out of its navigation stack wherever it stands, with the sheets, questions
    // and pickers it opened: a screen opened over it meanwhile (a chat from a notification) stays in
    // front. A writer the user left already stays gone.
    static void close(kit::ViewController& writer);
};
