#include "posts/PostReport.h"

#include <cstdint>
#include <string>

#include "net/ReplyCode.h"
#include "net/XmlCommand.h"
#include "ui/ZQShowMessage.h"

namespace {

std::string reportMessage(std::int64_t rt) {
    switch (rt) {
        case 0:
            return "举报成功";
        case 1:
            return "举报失败";
        case 2:
            return "已经举报过";
        default:
            return "系统忙";
    }
}

}  // namespace

void PostReport::send(const kit::Value& postId, const kit::Value& userId) {
    request_ = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(
        XmlCommand("addPostReport").field("postId", postId).field("userId", userId).text(), std::nullopt,
        "ddPostReport", false, ReplyContext::forCurrentUser());
    request_->requestResult([](const ZQError& error, const auto&, const std::shared_ptr<ZQRtInfo>& rt) {
        ZQShowMessage::showMessage(error.code != 0 ? "网络不给力" : reportMessage(ReplyCode::of(rt->rt)));
    });
}
