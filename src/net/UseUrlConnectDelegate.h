#pragma once

#include <string>

#include "kit/foundation/Value.h"

// The caller of a UseUrlConnect; both callbacks are optional.
class UseUrlConnectDelegate {
  public:
    virtual ~UseUrlConnectDelegate() = default;
    // The reply arrived and was read; result is the element asked for, or nil.
    virtual void NetWorkFinished(const kit::Value& result, const std::string& connectId) {
        (void)result;
        (void)connectId;
    }
    // The same answer for a reader that keeps its texts: it may take strings out of result,
    // which lives until the call returns; the dictionaries in it must stay there. Goes to
    // NetWorkFinished unless overridden.
    virtual void NetWorkFinishedTakingTexts(kit::Value& result, const std::string& connectId) {
        NetWorkFinished(result, connectId);
    }
    // No usable reply: no network, refused, timed out, or a reply that could not be read.
    virtual void NetWorkTimeoutWithConnectId(const std::string& connectId) { (void)connectId; }
};
