#pragma once

#include <cstdint>
#include <string>

// The paid sign-up form as the user fills it, one field at a time. Fields are named by their
// option number everywhere in the form: 1 coupon, 2 identity card, 3 phone, 4 name,
// 5 emergency contact's phone, 6 emergency contact's name.
struct OrderOptionInfo {
    enum Option : std::int64_t {
        codeOption = 1,
        idNumberOption = 2,
        phoneOption = 3,
        nameOption = 4,
        emergencyPhoneOption = 5,
        emergencyNameOption = 6,
    };

    std::string name;
    std::string phone;
    std::string idNumber;
    std::string code;
    std::string emergencyPhone;
    std::string emergencyName;
    // The option of the field stored last; 0 before any.
    std::int64_t payOption = 0;

    // The field of an option; nullptr for a number that names none.
    std::string* field(std::int64_t option);
    const std::string* field(std::int64_t option) const {
        return const_cast<OrderOptionInfo*>(this)->field(option);
    }
};
