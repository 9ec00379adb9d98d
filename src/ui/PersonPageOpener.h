#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Value.h"
#include "records/UserInfo.h"
#include "records/ZQAllInformationInfo.h"
#include "ui/ZQShowMessage.h"

// A tap on a person in a list: fetches the person's home record while the list's loading
// overlay shows, and hands it on only when the person page can show it. The current user's own
// row opens nothing and sends nothing.
class PersonPageOpener {
  public:
    // Called with a record that came back with an rt other than 1.
    using Open = std::function<void(const std::shared_ptr<ZQAllInformationInfo>& record)>;

    // Whether a fetch was started.
    static bool open(const kit::Value& personId, const UserInfo* currentUser,
                     const std::shared_ptr<ZQShowMessage>& showLoad, Open open);
};
