#pragma once

#include <memory>
#include <optional>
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
        return fill(record, dictionary);
    }
    // The same from a dictionary handed over: its texts are taken, not copied. Dictionaries in it
    // are copied: those of a reply tree live in its parser's memory, and would be copied anyway.
    template <class R>
    static R& getObjectData(R& record, kit::Value&& dictionary) {
        return fill(record, dictionary);
    }

    // One record per item of the list reply, filled from "item", "item1", "item2"... in that
    // order; other keys of the reply (its `rt`) make no record. The first record of the list is
    // `first`.
    template <class R>
    static std::vector<std::shared_ptr<R>> getObjectData(std::shared_ptr<R> first,
                                                         const kit::Value& dictionary) {
        return fillList(std::move(first), dictionary);
    }
    // The same from a list reply handed over, taking its texts.
    template <class R>
    static std::vector<std::shared_ptr<R>> getObjectData(std::shared_ptr<R> first, kit::Value&& dictionary) {
        return fillList(std::move(first), dictionary);
    }

    // A list reply that holds no item and a result code other than 0: the server refused. Nil,
    // a document that was no reply of the server (a maintenance page), is no list either.
    static bool isRefusal(const kit::Value& listReply);
    // The same read off a list a block request handed over: a refusal comes as its one record,
    // holding the code.
    template <class R>
    static bool isRefusal(const std::vector<std::shared_ptr<R>>& list) {
        return list.size() == 1 && refuses(list.front()->rt);
    }
    // A result code present and other than 0, read as every reply's code is (ReplyCode).
    static bool refuses(const kit::Value& code);

  private:
    // Source is const kit::Value (copied from) or kit::Value (texts taken).
    template <class R, class Source>
    static R& fill(R& record, Source& dictionary) {
        // A reply element has fewer keys than its record has fields: each key is looked up once.
        const auto& fields = fieldsByName<R>();
        for (auto& [key, value] : entries(dictionary)) {
            if (value.isNil()) {
                continue;
            }
            if (auto field = fields.find(std::string_view(key)); field != fields.end()) {
                assign(record.*(field->second), value);
            }
        }
        return record;
    }

    template <class R, class Source>
    static std::vector<std::shared_ptr<R>> fillList(std::shared_ptr<R> first, Source& dictionary) {
        const std::vector<Source*> items = itemsInOrder(dictionary);
        std::vector<std::shared_ptr<R>> list;
        list.reserve(items.size());
        for (Source* item : items) {
            auto record = list.empty() && first ? first : std::make_shared<R>();
            if (item) {
                fill(*record, *item);
            }
            list.push_back(std::move(record));
        }
        return list;
    }

    static const kit::Value::Dictionary& entries(const kit::Value& dictionary) {
        return dictionary.dictionary();
    }
    // Anything but a dictionary becomes an empty one: it was handed over, nothing else reads it.
    static kit::Value::Dictionary& entries(kit::Value& dictionary) { return dictionary.mutableDictionary(); }

    static void assign(kit::Value& field, const kit::Value& value) { field = value; }
    static void assign(kit::Value& field, kit::Value& value) {
        if (value.isString()) {
            field = std::move(value);
        } else {
            field = value;
        }
    }

    // 0 for "item", n for "item" and n in decimal without leading zeros; nothing for another key.
    static std::optional<std::size_t> itemIndex(std::string_view key);

    // One slot per item key, the value of "item" first, then of "item1", "item2"...; the slot
    // of a missing key stays null. Found in one walk: the keys are not looked up one by one.
    template <class Source>
    static std::vector<Source*> itemsInOrder(Source& listReply) {
        std::vector<std::pair<std::size_t, Source*>> found;
        found.reserve(listReply.count());
        for (auto& [key, value] : entries(listReply)) {
            if (auto index = itemIndex(key)) {
                found.emplace_back(*index, &value);
            }
        }
        std::vector<Source*> items(found.size(), nullptr);
        for (const auto& [index, value] : found) {
            if (index < items.size()) {
                items[index] = value;
            }
        }
        return items;
    }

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
