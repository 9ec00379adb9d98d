#pragma once

#include <string_view>

#include "kit/ui/ViewController.h"
#include "net/ReplyContext.h"
#include "net/RequestLane.h"

// A screen's taps that each open something over it once answered (a circle's home, a person page,
// a share sheet): only the newest tap's answer opens, and only while the screen that asked is
// still the one shown.
class OpeningLane {
  public:
    // The context of an opening `screen` asks for now; it makes the older ones stale.
    ReplyContext next(kit::ViewController& screen) { return lane_.next(screen); }
    // Whether an answer may open over `screen`: its context holds and the user has not left the
    // screen. Logs why not.
    static bool opens(const ReplyContext& context, const kit::ViewController& screen,
                      std::string_view answer);
    // The same for an answer the request layer already found holding.
    static bool opens(const kit::ViewController& screen, std::string_view answer);

  private:
    RequestLane lane_;
};
