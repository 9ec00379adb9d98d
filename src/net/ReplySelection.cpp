#include "net/ReplySelection.h"

namespace {

constexpr const char* rootName = "rs";

const kit::Value& nilWhenEmptyText(const kit::Value& value) {
    static const kit::Value nil;
    return value.isString() && value.isEmptyText() ? nil : value;
}

}  // namespace

const kit::Value& ReplySelection::select(const kit::Value& tree, const std::optional<std::string>& aTarget) {
    const kit::Value& base = aTarget == rootName ? tree : tree[rootName];
    return nilWhenEmptyText(aTarget ? base[*aTarget] : base);
}
