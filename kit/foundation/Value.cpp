/*
 * Converts one stored variant into the shapes callers ask for: text, number, boolean, dictionary,
 * array or JSON. The scalar readers test the stored alternative and parse the leading characters
 * of a string, while a shape that does not match yields a shared nil, an empty container or a
 * zero-like scalar. JSON text passes through parseJson, which bounds the nesting, and then the
 * recursive fromJson; toJson walks the tree the other way. Dictionaries carry their allocator with
 * them, so moves go through moveOntoHeap, and becomeDictionaryIn places one in the caller's
 * memory.
 */
#include "kit/foundation/Value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace kit {

namespace {

// One nil shared by the lookups that miss: they return references, so the target has to outlive
// the call.
const Value& nilValue() {
    static const Value nil;
    return nil;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view skipBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    return text.substr(start);
}

// Reads a sign and digits up to the first other character: " -12.7kg" gives -12, and "abc" gives
// 0. A number too large stops at the end of the range on its side.
std::int64_t leadingInteger(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::int64_t result = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. After 922337203685477580 a
        // digit 7 still fits and gives the maximum, while for 8 the bound is 922337203685477579,
        // so the limit is returned; with a minus sign that limit is exactly the value written.
        if (result > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            return negative ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
        }
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

// The longest prefix of the form digits[.digits][e[sign]digits], without sign.
std::size_t decimalPrefixLength(std::string_view text) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        return i - start;
    };
    std::size_t mantissaDigits = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    // A lone "." or ".e5" has no mantissa digit and is no number, while ".5" and "5." are.
    if (mantissaDigits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponentStart = i;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        // An "e" without digits after it belongs to the following text: "2em" and "2e+" both give
        // length 1.
        if (digits() == 0) {
            i = exponentStart;
        }
    }
    return i;
}

// The sign is taken off by hand because std::from_chars does not accept a leading '+'.
double leadingDecimal(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Measuring the prefix first makes "inf" and "nan", which from_chars would accept, read as 0.
    std::size_t length = decimalPrefixLength(text);
    double result = 0;
    if (length > 0) {
        std::from_chars(text.data(), text.data() + length, result);
    }
    return negative ? -result : result;
}

// Out-of-range doubles clamp to the nearest end: a bare cast of them is undefined.
std::int64_t clampedInteger(double number) {
    // NaN compares false with both bounds below, so without this test it would reach the cast.
    if (std::isnan(number)) {
        return 0;
    }
    constexpr double upperBound = 9223372036854775808.0;  // 2^63, the first double past the range
    if (number >= upperBound) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // -2^63 is itself a valid integer, so this test is strict where the upper one is not. Inside
    // the range the cast drops the fraction: -2.7 becomes -2.
    if (number < -upperBound) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(number);
}

// Nesting beyond this is refused rather than followed: every reader of a Value recurses.
constexpr int maximumJsonDepth = 512;

std::string formatNumber(double number) {
    // Whole numbers print without point or exponent, so 3.0 gives "3". Below 1e15 they are exact
    // in a double and fit the cast.
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15) {
        return std::to_string(static_cast<std::int64_t>(number));
    }
    std::ostringstream out;
    // 17 significant digits are enough to read any double back unchanged; 0.1 therefore prints as
    // 0.10000000000000001.
    out.precision(17);
    out << number;
    return out.str();
}

}  // namespace

bool Value::isNumber() const {
    return std::holds_alternative<std::int64_t>(storage_) || std::holds_alternative<double>(storage_);
}

std::string Value::text() const {
    if (const auto* text = std::get_if<std::string>(&storage_)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&storage_)) {
        return std::to_string(*number);
    }
    if (const auto* number = std::get_if<double>(&storage_)) {
        return formatNumber(*number);
    }
    if (const auto* flag = std::get_if<bool>(&storage_)) {
        return *flag ? "1" : "0";
    }
    return "";
}

std::int64_t Value::intValue() const {
    if (const auto* number = std::get_if<std::int64_t>(&storage_)) {
        return *number;
    }
    if (const auto* number = std::get_if<double>(&storage_)) {
        // Infinities and NaN read as 0, while a finite 1e300 clamps to the largest integer.
        return std::isfinite(*number) ? clampedInteger(*number) : 0;
    }
    if (const auto* flag = std::get_if<bool>(&storage_)) {
        return *flag ? 1 : 0;
    }
    if (const auto* text = std::get_if<std::string>(&storage_)) {
        // Stops at the first non-digit, so "1e3" is 1 here but 1000 in floatValue().
        return leadingInteger(*text);
    }
    return 0;
}

double Value::floatValue() const {
    if (const auto* number = std::get_if<double>(&storage_)) {
        return *number;
    }
    if (const auto* text = std::get_if<std::string>(&storage_)) {
        return leadingDecimal(*text);
    }
    // Integers, booleans, nil and containers end here; an integer beyond 2^53 may round to a
    // neighbouring double.
    return static_cast<double>(intValue());
}

bool Value::boolValue() const {
    const auto* text = std::get_if<std::string>(&storage_);
    if (!text) {
        // Goes through the integer, so a stored 0.5 is false, as nil and containers are.
        return intValue() != 0;
    }
    std::string_view rest = skipBlanks(*text);
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        rest.remove_prefix(1);
    }
    // Skipping zeros lets "007" be judged by its 7. "000" runs empty and is false, and "0.5" stops
    // at the point, which is false too.
    while (!rest.empty() && rest[0] == '0') {
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return false;
    }
    char first = rest[0];
    return first == 'Y' || first == 'y' || first == 'T' || first == 't' || (first >= '1' && first <= '9');
}

// No copy is made: the reference points into this Value, or to a shared empty map, and is lost
// when this Value is destroyed or stores something else.
const Value::Dictionary& Value::dictionary() const {
    static const Dictionary empty;
    const auto* dictionary = std::get_if<Dictionary>(&storage_);
    return dictionary ? *dictionary : empty;
}

const Value::Array& Value::array() const {
    static const Array empty;
    const auto* array = std::get_if<Array>(&storage_);
    return array ? *array : empty;
}

// Moving a map takes its allocator along, so a dictionary built in other memory still has to be
// copied over here.
Value::Value(Dictionary dictionary) : storage_(std::move(dictionary)) {
    moveOntoHeap();
}

void Value::moveOntoHeap() {
    auto* dictionary = std::get_if<Dictionary>(&storage_);
    if (dictionary && dictionary->get_allocator().resource() != std::pmr::get_default_resource()) {
        // The copy reaches the nested levels too: a pmr map copied without naming a resource uses
        // the default one, so inner dictionaries also leave the old memory.
        Dictionary onHeap(*dictionary, std::pmr::get_default_resource());
        storage_.emplace<Dictionary>(std::move(onHeap));
    }
}

Value::Dictionary& Value::becomeDictionaryIn(std::pmr::memory_resource* memory) {
    // Built in place, because a dictionary moved in through a Value would be copied to the heap.
    // The map keeps the bare pointer, so the memory must outlive it. Earlier contents are
    // destroyed.
    return storage_.emplace<Dictionary>(memory);
}

Value::Dictionary& Value::mutableDictionary() {
    // An existing dictionary keeps its entries and its memory resource; contents of any other kind
    // are dropped.
    if (!isDictionary()) {
        storage_ = Dictionary{};
    }
    return std::get<Dictionary>(storage_);
}

// A miss inserts nothing, unlike std::map's operator[], so lookups can be chained: value["a"]["b"]
// is nil when "a" is absent.
const Value& Value::operator[](std::string_view key) const {
    const Value* found = find(key);
    return found ? *found : nilValue();
}

// One body serves both find() overloads, constness following Self. The map's std::less<> compares
// the string_view directly, without building a std::string key.
template <class Self>
Self* Value::findIn(Self& self, std::string_view key) {
    auto* dictionary = std::get_if<Dictionary>(&self.storage_);
    if (!dictionary) {
        return nullptr;
    }
    auto found = dictionary->find(key);
    return found == dictionary->end() ? nullptr : &found->second;
}

const Value* Value::find(std::string_view key) const {
    return findIn(*this, key);
}

Value* Value::find(std::string_view key) {
    return findIn(*this, key);
}

const Value& Value::at(std::size_t index) const {
    const auto* array = std::get_if<Array>(&storage_);
    return array && index < array->size() ? (*array)[index] : nilValue();
}

// A key stored with nil counts as present, which operator[] cannot tell from an absent one.
bool Value::contains(std::string_view key) const {
    return find(key) != nullptr;
}

std::size_t Value::count() const {
    if (const auto* dictionary = std::get_if<Dictionary>(&storage_)) {
        return dictionary->size();
    }
    if (const auto* array = std::get_if<Array>(&storage_)) {
        return array->size();
    }
    return 0;
}

void Value::set(std::string key, Value value) {
    mutableDictionary()[std::move(key)] = std::move(value);
}

// Recurses once per nesting level with no limit of its own; parseJson applies the limit before
// calling it.
Value Value::fromJson(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::string:
            return Value(json.get<std::string>());
        case nlohmann::json::value_t::boolean:
            return Value(json.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return Value(json.get<long long>());
        // The parser gives non-negative integers this type, so a plain 42 arrives here. Larger
        // values clamp: 18446744073709551615 becomes 9223372036854775807.
        case nlohmann::json::value_t::number_unsigned: {
            auto number = json.get<std::uint64_t>();
            return Value(static_cast<long long>(
                std::min<std::uint64_t>(number, std::numeric_limits<long long>::max())));
        }
        case nlohmann::json::value_t::number_float:
            return Value(json.get<double>());
        case nlohmann::json::value_t::object: {
            Dictionary dictionary;
            for (const auto& [key, item] : json.items()) {
                dictionary.emplace(key, fromJson(item));
            }
            return Value(std::move(dictionary));
        }
        case nlohmann::json::value_t::array: {
            Array array;
            for (const auto& item : json) {
                array.push_back(fromJson(item));
            }
            return Value(std::move(array));
        }
        default:
            return Value();
    }
}

Value Value::parseJson(std::string_view text) {
    bool tooDeep = false;
    // The callback sees the depth of each container as it opens; the parser itself keeps its
    // own stack, so even refused input is read without recursion.
    auto json = nlohmann::json::parse(
        text,
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            bool opens = event == nlohmann::json::parse_event_t::object_start ||
                         event == nlohmann::json::parse_event_t::array_start;
            // The outermost container opens at depth 0, so 512 nested levels pass and the 513th
            // sets the flag. Once set it stays set, and later events are refused as well.
            tooDeep = tooDeep || (opens && depth >= maximumJsonDepth);
            return !tooDeep;
        },
        false);
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    return json.is_discarded() || tooDeep ? Value() : fromJson(json);
}

nlohmann::json Value::toJson() const {
    return std::visit(
        [](const auto& stored) -> nlohmann::json {
            using Stored = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<Stored, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<Stored, Dictionary>) {
                nlohmann::json object = nlohmann::json::object();
                for (const auto& [key, item] : stored) {
                    object[key] = item.toJson();
                }
                return object;
            } else if constexpr (std::is_same_v<Stored, Array>) {
                nlohmann::json array = nlohmann::json::array();
                for (const auto& item : stored) {
                    array.push_back(item.toJson());
                }
                return array;
            } else {
                return stored;
            }
        },
        storage_);
}

std::string Value::toJsonText() const {
    return toJson().dump();
}

std::string Value::description() const {
    if (isString()) {
        return "\"" + std::get<std::string>(storage_) + "\"";
    }
    // Prints on one line (-1 means no indentation). The replace handler substitutes bytes that are
    // not valid UTF-8, where the default one would throw.
    return toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace kit
