#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Fields.h"
#include "kit/foundation/Value.h"

// Fills records from reply dictionaries by matching their field names against the keys.
class ZQObjectReflectToCategory {
  public:
    // Sets every field that has a non-nil value under its name; other fields keep their value.
    // Anything but a dictionary sets nothing.
    template <class R>
    static R& getObjectData(R& record, const kit::Value& dictionary) {
        // Both sides are sorted by name, so one walk over them matches every field.
        const auto& entries = dictionary.dictionary();
        auto entry = entries.begin();
        for (const auto& field : sortedFields<R>()) {
            while (entry != entries.end() && std::string_view(entry->first) < field.name) {
                ++entry;
            }
            if (entry == entries.end()) {
                break;
            }
            if (entry->first == field.name && !entry->second.isNil()) {
                record.*field.member = entry->second;
            }
        }
        return record;
    }

    // One record per item of the list reply, filled from "item", "item1", "item2"... in that
    // order; other keys of the reply (its `rt`) make no record. The first record of the list is
    // `first`.
    template <class R>
    static std::vector<std::shared_ptr<R>> getObjectData(std::shared_ptr<R> first,
                                                         const kit::Value& dictionary) {
        std::vector<std::shared_ptr<R>> list;
        const std::size_t count = itemCount(dictionary);
        list.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            auto record = i == 0 && first ? first : std::make_shared<R>();
            getObjectData(*record, dictionary[itemKey(i)]);
            list.push_back(std::move(record));
        }
        return list;
    }

    // A list reply that holds no item and a result code other than 0: the server refused.
    static bool isRefusal(const kit::Value& listReply);

  private:
    static std::size_t itemCount(const kit::Value& listReply);
    static std::string itemKey(std::size_t index);

    template <class R>
    static const std::vector<kit::Field<R>>& sortedFields() {
        static const std::vector<kit::Field<R>> sorted = [] {
            auto fields = R::fields();
            std::sort(fields.begin(), fields.end(),
                      [](const auto& a, const auto& b) { return a.name < b.name; });
            return fields;
        }();
        return sorted;
    }
};
