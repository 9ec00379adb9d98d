#include <gtest/gtest.h>

#include <string>

#include "activities/SecretText.h"

namespace {

// Short texts live inside the string object, long ones on the heap: both are overwritten.
TEST(SecretTextTest, WipingLeavesOnlyZerosOfTheSameLength) {
    for (const std::string& key : {std::string("k3y"), std::string(300, 'K')}) {
        std::string copy = key;
        const char* held = copy.data();
        SecretText::wipe(copy);
        EXPECT_EQ(copy.data(), held);
        EXPECT_EQ(copy, std::string(key.size(), '\0'));
    }
}

}  // namespace
