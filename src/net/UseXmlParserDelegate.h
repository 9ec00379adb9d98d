#pragma once

#include <string>

#include "kit/foundation/Value.h"

// Receives the tree of a reply that was read to its end.
class UseXmlParserDelegate {
  public:
    virtual ~UseXmlParserDelegate() = default;
    // state is always 0.
    virtual void NetWorkBackConnectID(const std::string& connectId, const kit::Value& tree, int state) {
        (void)connectId;
        (void)tree;
        (void)state;
    }
};
