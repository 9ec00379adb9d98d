#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "kit/foundation/Value.h"

// Declares a record's fields and their one list of names, so that records are filled by name:
//
//     struct ZQRtInfo {
//         KIT_FIELDS(ZQRtInfo, rt)
//     };
//
// declares `kit::Value rt;` and `static const std::vector<kit::Field<ZQRtInfo>>& fields()`.

namespace kit {

template <class Record>
struct Field {
    std::string_view name;
    Value Record::*member;
};

// The fields of a record that are set, by name: for a destination that keeps values by name.
template <class Record>
Value dictionaryOf(const Record& record) {
    Value::Dictionary set;
    for (const auto& field : Record::fields()) {
        if (!(record.*field.member).isNil()) {
            set.emplace(field.name, record.*field.member);
        }
    }
    return Value(std::move(set));
}

}  // namespace kit

#define KIT_FIELDS_PARENS ()
// Enough rescans for 256 fields.
#define KIT_FIELDS_EXPAND(...) \
    KIT_FIELDS_EXPAND3(KIT_FIELDS_EXPAND3(KIT_FIELDS_EXPAND3(KIT_FIELDS_EXPAND3(__VA_ARGS__))))
#define KIT_FIELDS_EXPAND3(...) \
    KIT_FIELDS_EXPAND2(KIT_FIELDS_EXPAND2(KIT_FIELDS_EXPAND2(KIT_FIELDS_EXPAND2(__VA_ARGS__))))
#define KIT_FIELDS_EXPAND2(...) \
    KIT_FIELDS_EXPAND1(KIT_FIELDS_EXPAND1(KIT_FIELDS_EXPAND1(KIT_FIELDS_EXPAND1(__VA_ARGS__))))
#define KIT_FIELDS_EXPAND1(...) __VA_ARGS__
#define KIT_FIELDS_FOR_EACH(macro, ...) __VA_OPT__(KIT_FIELDS_EXPAND(KIT_FIELDS_HELPER(macro, __VA_ARGS__)))
#define KIT_FIELDS_HELPER(macro, first, ...) \
    macro(first) __VA_OPT__(KIT_FIELDS_AGAIN KIT_FIELDS_PARENS(macro, __VA_ARGS__))
#define KIT_FIELDS_AGAIN() KIT_FIELDS_HELPER
#define KIT_FIELDS_ENTRY(name) kit::Field<KitFieldsSelf>{#name, &KitFieldsSelf::name},

#define KIT_FIELDS(Type, ...)                                                                                \
    using KitFieldsSelf = Type;                                                                              \
    kit::Value __VA_ARGS__;                                                                                  \
    static const std::vector<kit::Field<Type>>& fields() {                                                   \
        static const std::vector<kit::Field<Type>> list{KIT_FIELDS_FOR_EACH(KIT_FIELDS_ENTRY, __VA_ARGS__)}; \
        return list;                                                                                         \
    }
