#include "net/ReplySelection.h"

#include "net/ZQObjectReflectToCategory.h"

namespace {

constexpr const char* rootName = "rs";

}  // namespace

bool ReplySelection::isServerReply(const kit::Value& tree) {
    return tree.find(rootName) != nullptr;
}

template <class Tree>
Tree* ReplySelection::part(Tree& tree, const std::optional<std::string>& aTarget) {
    Tree* base = aTarget == rootName ? &tree : tree.find(rootName);
    Tree* found = base && aTarget ? base->find(*aTarget) : base;
    if (found && !found->isEmptyText()) {
        return found;
    }
    // A refused list carries its code beside where its element would be: the caller gets the
    // refusal itself, not an element that reads as an empty list.
    return base && ZQObjectReflectToCategory::isRefusal(*base) ? base : nullptr;
}

const kit::Value& ReplySelection::select(const kit::Value& tree, const std::optional<std::string>& aTarget) {
    static const kit::Value nil;
    const kit::Value* found = part(tree, aTarget);
    return found ? *found : nil;
}

kit::Value* ReplySelection::selectToTake(kit::Value& tree, const std::optional<std::string>& aTarget) {
    return part(tree, aTarget);
}
