#pragma once

#include <memory>
#include <utility>

#include "account/AccountResult.h"
#include "net/RequestLane.h"
#include "net/UrlInfomation.h"
#include "records/ZQAllInformationInfo.h"

// The current user's home record as a screen asks for it at each appearance: only the newest
// request's record is handed on, and only a usable one, so an older answer landing last never
// takes the newer figures back.
class HomeRecordLane {
  public:
    // Asks for `screen`; `shown(screen, record)` runs while the screen is there.
    template <class Screen, class Function>
    void request(Screen& screen, Function shown) {
        UrlInfomation::init(lane_.next(screen))
            ->netWorkGetInfomation(
                screen, [shown = std::move(shown)](Screen& live,
                                                   const std::shared_ptr<ZQAllInformationInfo>& record) {
                    // A failure and a refusal leave what is shown.
                    if (record && AccountResult::isUsableHomeRecord(record->rt)) {
                        shown(live, record);
                    }
                });
    }

  private:
    RequestLane lane_;
};
