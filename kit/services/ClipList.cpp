/*
 * Reads a bundled property list and returns its strings in file order. The bytes are parsed into a
 * node tree held by a unique_ptr, and the strings are copied out before that tree is freed.
 */
#include "kit/services/ClipList.h"

#include <fstream>
#include <iterator>
#include <memory>

#include <plist/plist.h>

#include "kit/foundation/Log.h"
#include "kit/foundation/Sandbox.h"

namespace kit {

namespace {
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

PlistNode readPlist(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    // An empty read, as from a file that did not open, leaves root null, which named() reports
    // like a malformed list.
    if (!bytes.empty()) {
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    }
    return PlistNode(root);
}

std::vector<std::string> stringsOf(plist_t array) {
    std::vector<std::string> names;
    uint32_t count = plist_array_get_size(array);
    for (uint32_t i = 0; i < count; ++i) {
        plist_t item = plist_array_get_item(array, i);
        // One item that is not a string rejects the entire list: skipping it would move later
        // names to other places and so to other roles.
        if (plist_get_node_type(item) != PLIST_STRING) {
            return {};
        }
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(item, &length);
        names.emplace_back(text, length);
    }
    return names;
}
}  // namespace

std::vector<std::string> ClipList::named(const std::string& listName) {
    PlistNode root = readPlist(Sandbox::resource(listName + ".plist"));
    std::vector<std::string> names;
    if (root && plist_get_node_type(root.get()) == PLIST_ARRAY) {
        names = stringsOf(root.get());
    }
    if (names.empty()) {
        Log::line("clip list missing or unreadable: " + listName);
    }
    return names;
}

}  // namespace kit
