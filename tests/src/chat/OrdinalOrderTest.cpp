#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "chat/OrdinalOrder.h"

namespace {

// The order a stable comparison sort of the keys gives.
std::vector<std::size_t> comparedOrder(const std::vector<std::u16string>& keys) {
    std::vector<std::size_t> positions(keys.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t left, std::size_t right) { return keys[left] < keys[right]; });
    return positions;
}

TEST(OrdinalOrder, SortsUnitByUnitWithShorterKeysFirstAndEqualKeysInTheirGivenOrder) {
    const std::vector<std::u16string> keys = {u"B", u"", u"AB", u"A", u"\u0100", u"\u00FF", u"A", u"AB"};
    EXPECT_EQ(OrdinalOrder::of(keys), (std::vector<std::size_t>{1, 3, 6, 2, 7, 0, 5, 4}));
}

// Long enough for the radix passes, with many equal keys, shared prefixes, units whose high or
// low byte alone tells them apart, and surrogates (sorted as units, above U+D7FF).
TEST(OrdinalOrder, GivesTheOrderOfAStableComparisonSortOnLongLists) {
    std::u16string alphabet = u"#ABCZabz\u00FF\u0100\u01FF\u4E00\u9FA5\uFFFF";
    alphabet += {char16_t{0xD83D}, char16_t{0xDE00}};
    std::mt19937 random(7);
    for (std::size_t count : {0, 1, 31, 32, 33, 500, 5000}) {
        for (std::size_t longest : {1, 3, 8}) {
            std::vector<std::u16string> keys(count);
            for (auto& key : keys) {
                key.resize(random() % (longest + 1));
                for (auto& unit : key) {
                    unit = alphabet[random() % alphabet.size()];
                }
            }
            SCOPED_TRACE(std::to_string(count) + " keys of at most " + std::to_string(longest) + " units");
            EXPECT_EQ(OrdinalOrder::of(keys), comparedOrder(keys));
        }
    }
}

}  // namespace
