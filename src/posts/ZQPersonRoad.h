#pragma once

#include <memory>
#include <string>

#include "kit/ui/ViewController.h"
#include "ui/OpeningLane.h"
#include "ui/ZQShowMessage.h"

// A tap on a person in the post screens: the person's home record is fetched under the
// screen's loading overlay, then the screen opens the person page with it by its own segue.
// A failed fetch, or a record with rt 1, opens nothing. One open at a time: only the newest
// tap's record opens, and only while its screen is shown.
class ZQPersonRoad {
  public:
    void open(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
              const std::string& userId, const std::string& segueIdentifier);

  private:
    OpeningLane opens_;
};
