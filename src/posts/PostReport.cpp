#include "posts/PostReport.h"

#include <cstdint>
#include <string>

#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "posts/PostWrites.h"
#include "ui/ZQShowMessage.h"

namespace {

std::string reportMessage(std::int64_t rt) {
    switch (rt) {
        case 0:
            return UserTexts::reportSucceeded;
        case 1:
            return UserTexts::reportFailed;
        case 2:
            return "已经举报过";
        default:
            return UserTexts::systemBusy;
    }
}

}  // namespace

void PostReport::send(const kit::Value& postId, const kit::Value& userId) {
    request_ = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(
        XmlCommand("addPostReport").field("postId", postId).field("userId", userId).text(), std::nullopt,
        "ddPostReport", false, ReplyContext::writeOfStoredUser(reportOfPost(postId)));
    request_->requestResult([](const ZQError& error, const auto&, const std::shared_ptr<ZQRtInfo>& rt) {
        ZQShowMessage::showMessage(error.code != 0 ? UserTexts::networkWeak
                                                   : reportMessage(ReplyCode::of(rt->rt)));
    });
}
