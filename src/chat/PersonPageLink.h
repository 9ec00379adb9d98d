#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Value.h"
#include "kit/ui/ImageView.h"
#include "records/ZQAllInformationInfo.h"

// What the friend lists share on the way to a person: the head picture of a row and the fetch
// of the person's home record that the person page is opened with.
class PersonPageLink {
  public:
    using Fetched = std::function<void(const std::shared_ptr<ZQAllInformationInfo>& info)>;

    // The picture at the URL, "CreatHead" until it comes and "HeadSmall" when it fails.
    static void showHead(const std::shared_ptr<kit::ImageView>& head, const kit::Value& url);
    // The home record, or nullptr when the request failed.
    static void fetch(const kit::Value& userId, Fetched done);
    // A record whose rt is a number other than 1 opens the page; one that names no code says
    // nothing of success and opens nothing.
    static bool opensPage(const ZQAllInformationInfo& info);
    // The circles hub opens the person page, for screens without a segue of their own.
    static void openThroughHub(const std::shared_ptr<ZQAllInformationInfo>& info);
};
