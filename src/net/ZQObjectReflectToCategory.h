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

    // One record per key of the dictionary, filled from "item", "item1", "item2"... in that
    // order, so a key beside the items yields a trailing record with no field set. The first
    // record of the list is `first`.
    template <class R>
    static std::vector<std::shared_ptr<R>> getObjectData(std::shared_ptr<R> first,
                                                         const kit::Value& dictionary) {
        std::vector<std::shared_ptr<R>> list;
        const std::size_t count = dictionary.isDictionary() ? dictionary.count() : 0;
        list.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            auto record = i == 0 && first ? first : std::make_shared<R>();
            getObjectData(*record, dictionary[i == 0 ? std::string("item") : "item" + std::to_string(i)]);
            list.push_back(std::move(record));
        }
        return list;
    }

  private:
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
