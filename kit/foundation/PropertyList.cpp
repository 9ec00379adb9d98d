/*
 * Converts between libplist's node trees and Values, and carries them to and from disk. Reading
 * takes in the whole file, lets libplist parse it and copies the tree through fromNode, which
 * calls itself for nested containers. Writing goes the other way through toNode, renders XML into
 * a temporary file and renames that over the target. The writer and removeInterruptedWrites share
 * the temporary's name pattern, so both must change together.
 */
#include "kit/foundation/PropertyList.h"

#include <plist/plist.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Log.h"

namespace kit {

namespace {

// Freeing a node frees everything below it, so a Node may own only a root; a child belongs to its
// parent.
struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

Value fromNode(plist_t node);

// The iterator and each key are allocated for the caller and must be freed here, while an item
// still belongs to the dictionary and must not be.
Value dictionaryFromNode(plist_t node) {
    Value::Dictionary dictionary;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    while (true) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        // A null item marks the end of the dictionary.
        if (!item) {
            std::free(key);
            break;
        }
        Value value = fromNode(item);
        // Nil is what fromNode gives for a type it does not handle, such as a date, so that entry
        // is dropped and the rest of the dictionary survives.
        if (key && !value.isNil()) {
            dictionary.emplace(key, std::move(value));
        }
        std::free(key);
    }
    std::free(iterator);
    return dictionary;
}

Value arrayFromNode(plist_t node) {
    Value::Array array;
    for (uint32_t i = 0; i < plist_array_get_size(node); ++i) {
        Value value = fromNode(plist_array_get_item(node, i));
        // A dropped item closes the gap: the items after it move down one index.
        if (!value.isNil()) {
            array.push_back(std::move(value));
        }
    }
    return array;
}

Value fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_DICT:
            return dictionaryFromNode(node);
        case PLIST_ARRAY:
            return arrayFromNode(node);
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return std::string(text ? text : "", length);
        }
        case PLIST_BOOLEAN:
            return plist_bool_val_is_true(node) != 0;
        case PLIST_UINT: {
            uint64_t number = 0;
            // Bits that stand for -1 arrive as 18446744073709551615, and the cast gives -1 again.
            plist_get_uint_val(node, &number);
            // Plist integers are signed on disk; the node only stores the bits.
            return static_cast<long long>(number);
        }
        case PLIST_REAL: {
            double number = 0;
            plist_get_real_val(node, &number);
            return number;
        }
        default:
            return {};
    }
}

// The caller owns the returned node until it is put into a container, which then owns it. Nil
// gives a null pointer: inside a container that item is skipped, but as the root it makes
// writeFile fail.
plist_t toNode(const Value& value) {
    if (value.isDictionary()) {
        plist_t dictionary = plist_new_dict();
        for (const auto& [key, item] : value.dictionary()) {
            if (plist_t child = toNode(item)) {
                plist_dict_set_item(dictionary, key.c_str(), child);
            }
        }
        return dictionary;
    }
    if (value.isArray()) {
        plist_t array = plist_new_array();
        for (const auto& item : value.array()) {
            if (plist_t child = toNode(item)) {
                plist_array_append_item(array, child);
            }
        }
        return array;
    }
    if (value.isString()) {
        return plist_new_string(value.text().c_str());
    }
    if (value.isBool()) {
        return plist_new_bool(value.boolValue() ? 1 : 0);
    }
    if (value.isNumber()) {
        // A number equal to its own intValue() is stored as an integer, any other as a real. The
        // unsigned cast keeps the bits of a negative number, and the cast back in fromNode
        // restores its sign.
        bool integer = value == Value(static_cast<long long>(value.intValue()));
        return integer ? plist_new_uint(static_cast<uint64_t>(value.intValue()))
                       : plist_new_real(value.floatValue());
    }
    return nullptr;
}

// mkstemp's pattern: six characters replace the X's.
constexpr std::string_view temporarySuffix = ".XXXXXX";

bool isTemporaryOf(const std::string& candidate, const std::string& target) {
    // The length test comes first, as it also guarantees the six characters looked at below. For
    // "app.plist" a match has 9 + 7 = 16 characters: "app.plist.aZ3k9Q" passes, "app.plist.old"
    // with 13 does not.
    if (candidate.size() != target.size() + temporarySuffix.size() || candidate.rfind(target + ".", 0) != 0) {
        return false;
    }
    return std::all_of(candidate.end() - 6, candidate.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A uniquely named file beside `path`, so the rename stays on one file system.
std::optional<std::filesystem::path> writeTemporaryBeside(const std::filesystem::path& path, const char* data,
                                                          std::size_t length) {
    std::string name = path.string() + std::string(temporarySuffix);
    // mkstemp writes the name it chose into `name`, so from here on that is the path of the real
    // file.
    int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) {
        return std::nullopt;
    }
    bool written = true;
    // One write may take only part of the data: if 600 of 1000 bytes go out, the next pass offers
    // the remaining 400. A count of zero or less ends the loop as a failure.
    while (written && length > 0) {
        ssize_t count = ::write(descriptor, data, length);
        written = count > 0;
        if (written) {
            data += count;
            length -= static_cast<std::size_t>(count);
        }
    }
    // The data is flushed before the caller renames the file, so the new name does not get ahead
    // of its content. Both calls stand left of the && so that they run even after a failure;
    // otherwise the descriptor would leak.
    written = ::fsync(descriptor) == 0 && written;
    written = ::close(descriptor) == 0 && written;
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(name, ignored);
        return std::nullopt;
    }
    return name;
}

}  // namespace

Value PropertyList::readFile(const std::filesystem::path& path) {
    std::error_code error;
    // Turns away directories as well as missing files, without an exception.
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        return {};
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // Frees the tree on return, after fromNode has copied it into a Value. A null root is fine,
    // since unique_ptr does not call its deleter for one.
    Node owned(root);
    return root ? fromNode(root) : Value();
}

bool PropertyList::writeFile(const std::filesystem::path& path, const Value& root) {
    Node node(toNode(root));
    if (!node) {
        return false;
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node.get(), &xml, &length);
    if (!xml) {
        return false;
    }
    auto temporary = writeTemporaryBeside(path, xml, length);
    plist_to_xml_free(xml);
    std::error_code renameError;
    if (temporary) {
        // The rename replaces the target in one step. If it fails, the old target stays as it was
        // and the temporary is removed.
        std::filesystem::rename(*temporary, path, renameError);
        if (renameError) {
            std::error_code ignored;
            std::filesystem::remove(*temporary, ignored);
        }
    }
    if (!temporary || renameError) {
        Log::line("PropertyList: could not write " + path.filename().string());
        return false;
    }
    return true;
}

// Must not run while a write of the same path is under way, because a live temporary matches the
// pattern just as a leftover does.
void PropertyList::removeInterruptedWrites(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::directory_iterator entries(path.parent_path(), error);
    if (error) {
        return;
    }
    const std::string target = path.filename().string();
    // Collected first and removed afterwards, so the folder does not change while it is being
    // iterated.
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : entries) {
        if (entry.is_regular_file(error) && isTemporaryOf(entry.path().filename().string(), target)) {
            leftovers.push_back(entry.path());
        }
    }
    for (const auto& leftover : leftovers) {
        std::filesystem::remove(leftover, error);
        Log::line("PropertyList: removed an interrupted write of " + target);
    }
}

}  // namespace kit
