#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
        // A reply element has fewer keys than its record has fields: each key is looked up once.
        const auto& fields = fieldsByName<R>();
        for (const auto& [key, value] : dictionary.dictionary()) {
            if (value.isNil()) {
                continue;
            }
            if (auto field = fields.find(std::string_view(key)); field != fields.end()) {
                record.*(field->second) = value;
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
        const std::vector<const kit::Value*> items = itemsInOrder(dictionary);
        std::vector<std::shared_ptr<R>> list;
        list.reserve(items.size());
        for (const kit::Value* item : items) {
            auto record = list.empty() && first ? first : std::make_shared<R>();
            if (item) {
                getObjectData(*record, *item);
            }
            list.push_back(std::move(record));
        }
        return list;
    }

    // A list reply that holds no item and a result code other than 0: the server refused.
    static bool isRefusal(const kit::Value& listReply);
    // The same read off a list a block request handed over: a refusal comes as its one record,
    // holding the code.
    template <class R>
    static bool isRefusal(const std::vector<std::shared_ptr<R>>& list) {
        return list.size() == 1 && !list.front()->rt.isNil() && list.front()->rt.text() != "0";
    }

  private:
    // One slot per item key, the value of "item" first, then of "item1", "item2"...; the slot
    // of a missing key stays null. Found in one walk: the keys are not looked up one by one.
    static std::vector<const kit::Value*> itemsInOrder(const kit::Value& listReply);

    template <class R>
    static const std::unordered_map<std::string_view, kit::Value R::*>& fieldsByName() {
        static const std::unordered_map<std::string_view, kit::Value R::*> byName = [] {
            std::unordered_map<std::string_view, kit::Value R::*> fields;
            for (const auto& field : R::fields()) {
                fields.emplace(field.name, field.member);
            }
            return fields;
        }();
        return byName;
    }
};
