#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Value.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ViewController.h"
#include "records/ZQAllInformationInfo.h"
#include "ui/PersonPageOpener.h"
#include "ui/ZQShowMessage.h"

// The chat screens' road to a person's page: the head picture of a row, and the pages opened
// through the circles hub for screens without a segue of their own.
class PersonPageLink : public PersonPageOpener {
  public:
    // The picture at the URL, "CreatHead" until it comes and "HeadSmall" when it fails.
    static void showHead(const std::shared_ptr<kit::ImageView>& head, const kit::Value& url);

    // A fetch for screens without a segue of their own: a record that opens the page opens it
    // through the circles hub.
    void openThroughHub(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
                        const kit::Value& userId);

    // The circles hub opens the person page.
    static void openThroughHub(const std::shared_ptr<ZQAllInformationInfo>& info);
};
