/*
 * Remembers the chosen service while its command is under way, then turns the server's reply into
 * the record to share.
 */
#include "runs/RunShareRequest.h"

#include "net/ReplyCode.h"
#include "net/ZQObjectReflectToCategory.h"

void RunShareRequest::send(std::int32_t style, const std::string& command, const std::string& connectId,
                           std::weak_ptr<UseUrlConnectDelegate> delegate, ReplyContext context,
                           bool cancelEarlier) {
    shareStyle = style;
    if (infoConnect && cancelEarlier) {
        infoConnect->cancelConnect();
    }
    infoConnect = UseUrlConnect::initConnecWithRequestXml(command, std::nullopt, std::move(delegate),
                                                          connectId, std::move(context));
    infoConnect->connect();
}

bool RunShareRequest::take(const kit::Value& result) {
    // Starting from an empty record keeps fields that this reply lacks from holding values of an
    // earlier share.
    shareInfo = SportShareInfo{};
    ZQObjectReflectToCategory::getObjectData(shareInfo, result);
    return ReplyCode::ofSilentScreen(shareInfo.rt) == 0;
}
