#include "activities/OrderOptionInfo.h"

std::string* OrderOptionInfo::field(std::int64_t option) {
    switch (option) {
        case codeOption:
            return &code;
        case idNumberOption:
            return &idNumber;
        case phoneOption:
            return &phone;
        case nameOption:
            return &name;
        case emergencyPhoneOption:
            return &emergencyPhone;
        case emergencyNameOption:
            return &emergencyName;
        default:
            return nullptr;
    }
}
