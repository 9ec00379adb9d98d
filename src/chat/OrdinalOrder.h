#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The stable ordinal order of UTF-16 keys: unit by unit, a key that ends before another sorts
// first, equal keys keep their given order. A radix sort, so its cost grows with the units read
// rather than as n log n comparisons.
class OrdinalOrder {
  public:
    // The positions of `keys`, sorted by their keys.
    static std::vector<std::size_t> of(const std::vector<std::u16string>& keys);

  private:
    explicit OrdinalOrder(const std::vector<std::u16string>& keys);

    // Sorts positions [begin, end), whose keys agree on their first `depth` bytes.
    void sort(std::size_t begin, std::size_t end, std::size_t depth);
    // 0 when the key has ended, else 1 + the byte at `depth` (high byte of each unit first).
    std::size_t bucketOf(std::size_t position, std::size_t depth) const;

    const std::vector<std::u16string>& keys_;
    std::vector<std::size_t> positions_;
    std::vector<std::size_t> scratch_;
};
