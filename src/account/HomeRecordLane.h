#pragma once

#include <functional>
#include <memory>

#include "net/RequestLane.h"
#include "records/ZQAllInformationInfo.h"

// The current user's home record as a screen asks for it at each appearance: only the newest
// request's record is handed on, and only a usable one, so an older answer landing last never
// takes the newer figures back.
class HomeRecordLane {
  public:
    using Shown = std::function<void(const std::shared_ptr<ZQAllInformationInfo>& record)>;

    void request(Shown shown);

  private:
    RequestLane lane_;
};
