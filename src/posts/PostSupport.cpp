/*
 * Sends the opposite of a post's current support state as one write and, once the server has taken
 * it, tells the new state through RecordNews, so the screens change then and not at the tap.
 */
#include "posts/PostSupport.h"

#include "net/ReplyCode.h"
#include "net/UserTexts.h"
#include "net/XmlCommand.h"
#include "posts/PostWrites.h"
#include "ui/RecordNews.h"
#include "ui/ZQShowMessage.h"

void PostSupport::toggle(const ZQNoteInfo& post, const kit::Value& userId) {
    // Read once, before sending: it picks the command and, negated, gives the state told. A
    // supported post sends delPostSupport and tells false.
    const bool supported = post.supported();
    request_ = ZQUrlRequest<ZQRtInfo>::initWithRequestBody(
        XmlCommand(supported ? "delPostSupport" : "addPostSupport")
            .field("userId", userId)
            .field("postId", post.postId)
            .text(),
        std::nullopt, "PostSupport", false, ReplyContext::writeOfStoredUser(supportOf(post.postId)));
    // Replies of quick taps on several posts come one by one: each answers the post it was sent for.
    request_->requestResult([postId = post.postId, supported](const ZQError& error, const auto&,
                                                              const std::shared_ptr<ZQRtInfo>& rt) {
        if (error.code != 0) {
            ZQShowMessage::showMessage(UserTexts::networkWeak);
        } else if (rt && ReplyCode::ofSilentScreen(rt->rt) == 0) {
            RecordNews::tell(supportNews, postId, !supported);
        }
    });
}
