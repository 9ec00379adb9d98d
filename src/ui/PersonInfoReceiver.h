#pragma once

#include <memory>

#include "records/ZQAllInformationInfo.h"

// The person page as other screens open it: the record is shared, not copied, so what the page
// writes into it (follow and friend state) is seen by the opener. A segue to the person page
// carries the record as its sender, as std::shared_ptr<ZQAllInformationInfo>.
class PersonInfoReceiver {
  public:
    virtual ~PersonInfoReceiver() = default;
    virtual void setPassInfo(std::shared_ptr<ZQAllInformationInfo> info) = 0;
};
