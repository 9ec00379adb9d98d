#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Value.h"
#include "kit/ui/ViewController.h"
#include "records/ZQAllInformationInfo.h"
#include "ui/OpeningLane.h"
#include "ui/ZQShowMessage.h"

// A screen's road to a person's page: the person's home record is fetched for the screen under
// its loading overlay. A newer tap replaces the one before (two quick taps open one page), and
// the answer reaches nothing once the user left the screen.
class PersonPageOpener {
  public:
    // The record, or nullptr when the request failed; called only while the screen is shown.
    using Arrived = std::function<void(const std::shared_ptr<ZQAllInformationInfo>& info)>;

    // Asks the home record of `userId` for `screen` with the loading overlay shown; the answer
    // hides it, then `arrived` gets the record while the screen is still the one shown.
    void fetch(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
               const kit::Value& userId, Arrived arrived);
    // fetch(), then `screen` opens the page by its `segue` with a record that can show it.
    void open(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
              const kit::Value& userId, const std::string& segue);

    // A record whose rt is a number other than 1 opens the page; one that names no code says
    // nothing of success and opens nothing.
    static bool opensPage(const ZQAllInformationInfo& info);

  private:
    OpeningLane lane_;
};
