#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Value.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ViewController.h"
#include "records/ZQAllInformationInfo.h"
#include "ui/OpeningLane.h"
#include "ui/ZQShowMessage.h"

// A screen's road to a person's page: the head picture of a row, and the person's home record the
// page is opened with. The record is asked for the screen: a newer ask replaces the one before (two
// quick taps open one page), and the answer opens nothing once the user left the screen.
class PersonPageLink {
  public:
    // The record, or nullptr when the request failed; called only while the screen is shown.
    using Arrived = std::function<void(const std::shared_ptr<ZQAllInformationInfo>& info)>;

    // The picture at the URL, "CreatHead" until it comes and "HeadSmall" when it fails.
    static void showHead(const std::shared_ptr<kit::ImageView>& head, const kit::Value& url);

    // Asks the home record of `userId` for `screen` with the loading indicator shown; the answer
    // hides it, then `arrived` gets the record while the screen is still the one shown.
    void fetch(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
               const kit::Value& userId, Arrived arrived);
    // The same for screens without a segue of their own: a record that opens the page opens it
    // through the circles hub.
    void openThroughHub(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
                        const kit::Value& userId);

    // A record whose rt is a number other than 1 opens the page; one that names no code says
    // nothing of success and opens nothing.
    static bool opensPage(const ZQAllInformationInfo& info);
    // The circles hub opens the person page.
    static void openThroughHub(const std::shared_ptr<ZQAllInformationInfo>& info);

  private:
    OpeningLane lane_;
};
