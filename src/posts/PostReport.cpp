/*
 * Sends a report on a post or a reply and shows one message for the outcome. Each public method
 * builds its command and gives sendCommand a function that turns the answer code into text,
 * because the two commands have different sets of messages. request_ keeps the latest request, and
 * a new report replaces it.
 */
#include "posts/PostReport.h"

#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "posts/PostWrites.h"
#include "ui/ZQShowMessage.h"

namespace {

std::string postReportMessage(std::int64_t rt) {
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

std::string replyReportMessage(std::int64_t rt) {
    // A code of 2 reads as a plain failure here, while postReportMessage has a text of its own for
    // it.
    return rt == 0 ? UserTexts::reportSucceeded : UserTexts::reportFailed;
}

}  // namespace

void PostReport::send(const kit::Value& postId, const kit::Value& userId) {
    sendCommand(XmlCommand("addPostReport").field("postId", postId).field("userId", userId).text(),
                "ddPostReport", reportOfPost(postId), &postReportMessage);
}

void PostReport::sendOfReply(const kit::Value& commentId, const kit::Value& userId) {
    sendCommand(XmlCommand("addCommentReport").field("commentId", commentId).field("userId", userId).text(),
                "delPostComment", reportOfReply(commentId), &replyReportMessage);
}

void PostReport::sendCommand(const std::string& command, const char* connectId, const std::string& written,
                             Message message) {
    request_ = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(command, std::nullopt, connectId, false,
                                                           ReplyContext::writeOfStoredUser(written));
    request_->requestResult([message](const ZQError& error, const auto&,
                                      const std::shared_ptr<ZQRtInfo>& rt) {
        // The answer record is read only when the error code is 0; otherwise the network message
        // is shown without touching it.
        ZQShowMessage::showMessage(error.code != 0 ? UserTexts::networkWeak : message(ReplyCode::of(rt->rt)));
    });
}
