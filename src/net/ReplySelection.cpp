#include "net/ReplySelection.h"

namespace {

constexpr const char* rootName = "rs";

kit::Value nilWhenEmptyText(const kit::Value& value) {
    return value.isString() && value.isEmptyText() ? kit::Value() : value;
}

}  // namespace

kit::Value ReplySelection::select(const kit::Value& tree, const std::optional<std::string>& aTarget) {
    const kit::Value& base = aTarget == rootName ? tree : tree[rootName];
    return nilWhenEmptyText(aTarget ? base[*aTarget] : base);
}
