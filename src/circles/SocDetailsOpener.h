#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Value.h"
#include "kit/ui/StoryboardSegue.h"
#include "kit/ui/ViewController.h"
#include "net/ZQUrlRequest.h"
#include "records/ZQGuildInfo.h"
#include "ui/OpeningLane.h"
#include "ui/ZQShowMessage.h"

// Opens a circle's home screen by the circle's id, the one way every circle screen does it:
// `findSocInfoBySocId`, then the screen's details segue with the record, or a toast when the
// server knows no such circle. A failed connection ends silently; no circle opens without an id.
// One open at a time: only the newest tap's answer opens, and only while its screen is shown.
class SocDetailsOpener {
  public:
    static constexpr const char* connectId = "findSocInfoBySocId";
    static constexpr const char* notFoundMessage = "未获取到圈子信息";

    explicit SocDetailsOpener(std::string detailsSegue) : detailsSegue_(std::move(detailsSegue)) {}

    // The previous request is superseded: its answer opens nothing.
    void requestSocDetails(kit::ViewController& screen, const std::shared_ptr<ZQShowMessage>& showLoad,
                           const kit::Value& socId, const kit::Value& userId);
    static void dealWithDetails(kit::ViewController& screen, const std::string& detailsSegue,
                                const std::shared_ptr<ZQGuildInfo>& info);
    void dealWithDetails(kit::ViewController& screen, const std::shared_ptr<ZQGuildInfo>& info) const {
        dealWithDetails(screen, detailsSegue_, info);
    }
    // Hands the segue's record to the circle home; true when the segue is the details segue.
    bool prepareForSegue(kit::StoryboardSegue& segue) const;

    const std::string& detailsSegue() const { return detailsSegue_; }
    std::shared_ptr<ZQUrlRequest<ZQGuildInfo>> detailsRequest;

  private:
    std::string detailsSegue_;
    OpeningLane opens_;
};
