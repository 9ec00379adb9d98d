#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Value.h"

// Picks from a reply tree the part a caller asked for by element name.
class ReplySelection {
  public:
    // Every reply of the server is a document whose root is `rs`; another (a maintenance page)
    // answers nothing that was asked.
    static bool isServerReply(const kit::Value& tree);
    // The value of `rs` without a name; with one, that element of `rs` ("rs" itself gives the
    // value of `rs`). A missing element or an empty text gives nil, unless `rs` is a list refusal
    // (a code but 0 and no item): then `rs` itself. The part is not copied: it lives as long as
    // the tree.
    static const kit::Value& select(const kit::Value& tree, const std::optional<std::string>& aTarget);
    // The same part of a tree its owner hands over, so that its texts can be taken instead of
    // copied; null where select gives nil.
    static kit::Value* selectToTake(kit::Value& tree, const std::optional<std::string>& aTarget);

  private:
    // Tree is kit::Value or const kit::Value.
    template <class Tree>
    static Tree* part(Tree& tree, const std::optional<std::string>& aTarget);
};
