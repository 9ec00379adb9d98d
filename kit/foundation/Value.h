#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kit {

// The one dynamic type of replies, records, notifications and payloads: nil, a string, a
// dictionary, an array, or a number or boolean where JSON or a push payload brings one.
// Readers never throw: asking a dictionary for its text gives "", asking a string for a key
// gives nil.
class Value {
  public:
    // Its memory may come from elsewhere than the heap (a reply tree's from its parser); copies
    // of it, and Values moved from it, always allocate on the heap.
    using Dictionary = std::pmr::map<std::string, Value, std::less<>>;
    using Array = std::vector<Value>;

    Value() = default;
    Value(const Value&) = default;
    Value& operator=(const Value&) = default;
    // A dictionary whose memory is not the heap's (a reply tree's, from its parser) is copied to
    // the heap instead of moved, so what is moved out of a tree never outlives the tree's memory.
    Value(Value&& other) noexcept : storage_(std::move(other.storage_)) {
        if (isDictionary()) {
            moveOntoHeap();
        }
    }
    Value& operator=(Value&& other) noexcept {
        storage_ = std::move(other.storage_);
        if (isDictionary()) {
            moveOntoHeap();
        }
        return *this;
    }
    ~Value() = default;
    Value(std::nullptr_t) {}
    Value(std::string text) : storage_(std::move(text)) {}
    Value(std::string_view text) : storage_(std::string(text)) {}
    Value(const char* text) : storage_(std::string(text ? text : "")) {}
    Value(Dictionary dictionary);
    Value(Array array) : storage_(std::move(array)) {}
    Value(bool flag) : storage_(flag) {}
    Value(int number) : storage_(static_cast<std::int64_t>(number)) {}
    Value(long number) : storage_(static_cast<std::int64_t>(number)) {}
    Value(long long number) : storage_(static_cast<std::int64_t>(number)) {}
    Value(double number) : storage_(number) {}

    bool isNil() const { return std::holds_alternative<std::monostate>(storage_); }
    bool isString() const { return std::holds_alternative<std::string>(storage_); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(storage_); }
    bool isArray() const { return std::holds_alternative<Array>(storage_); }
    bool isBool() const { return std::holds_alternative<bool>(storage_); }
    bool isNumber() const;

    // The string itself; a number or boolean in its usual decimal form; "" for anything else.
    std::string text() const;
    // Leading number of the text, read the way the platform's string conversions read it
    // (blanks, optional sign, digits; 0 when there is none).
    std::int64_t intValue() const;
    double floatValue() const;
    // "Y", "y", "T", "t" or a non-zero leading digit after blanks, sign and zeros.
    bool boolValue() const;

    // An empty string or nil.
    bool isEmptyText() const { return isNil() || (isString() && std::get<std::string>(storage_).empty()); }

    const Dictionary& dictionary() const;
    const Array& array() const;
    // Turns nil (or anything else) into an empty dictionary first.
    Dictionary& mutableDictionary();

    // Nil when this is not a dictionary or the key is absent.
    const Value& operator[](std::string_view key) const;
    // Null when this is not a dictionary or the key is absent.
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // Nil when this is not an array or the index is out of range.
    const Value& at(std::size_t index) const;
    bool contains(std::string_view key) const;
    std::size_t count() const;
    void set(std::string key, Value value);

    bool operator==(const Value& other) const { return storage_ == other.storage_; }

    static Value fromJson(const nlohmann::json& json);
    // Parses JSON text; nil when the text is not JSON.
    static Value parseJson(std::string_view text);
    nlohmann::json toJson() const;
    std::string toJsonText() const;

    // A short readable form for logs of tests and the simulator.
    std::string description() const;

    // Makes this an empty dictionary whose memory comes from `memory` (a parser's, for the tree
    // it builds): the dictionary stays there as long as it is not moved out.
    Dictionary& becomeDictionaryIn(std::pmr::memory_resource* memory);

  private:
    void moveOntoHeap();

    // Self is Value or const Value.
    template <class Self>
    static Self* findIn(Self& self, std::string_view key);

    std::variant<std::monostate, std::string, Dictionary, Array, bool, std::int64_t, double> storage_;
};

}  // namespace kit
