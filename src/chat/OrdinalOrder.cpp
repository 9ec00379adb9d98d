/*
 * Sorts positions rather than the keys themselves, by a radix sort that takes the most significant
 * byte first. Every range is spread over buckets by one byte of its keys, then each bucket with
 * several keys is sorted by the next byte, until the range is small enough for a comparison sort.
 * All levels share one scratch buffer, which works because each level copies its result back
 * before it recurses.
 */
#include "chat/OrdinalOrder.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// Below this many keys a comparison sort costs less than a pass over the buckets.
constexpr std::size_t smallRange = 32;
// One bucket for each of the 256 byte values, plus bucket 0 for keys that have ended.
constexpr std::size_t bucketCount = 257;

}  // namespace

// The sorter holds only a reference to the keys, so it lives no longer than this call. The move is
// spelled out because a returned member would otherwise be copied.
std::vector<std::size_t> OrdinalOrder::of(const std::vector<std::u16string>& keys) {
    OrdinalOrder order(keys);
    order.sort(0, keys.size(), 0);
    return std::move(order.positions_);
}

OrdinalOrder::OrdinalOrder(const std::vector<std::u16string>& keys)
    : keys_(keys), positions_(keys.size()), scratch_(keys.size()) {
    std::iota(positions_.begin(), positions_.end(), std::size_t{0});
}

// For the one-unit key 0x4E2D, depth 0 gives 1 + 0x4E = 79, depth 1 gives 1 + 0x2D = 46, and depth
// 2 gives 0. A key can end only at an even depth, as both bytes of a unit exist together.
std::size_t OrdinalOrder::bucketOf(std::size_t position, std::size_t depth) const {
    const std::u16string& key = keys_[position];
    const std::size_t unit = depth / 2;
    if (unit >= key.size()) {
        return 0;
    }
    const auto value = static_cast<std::size_t>(key[unit]);
    return 1 + (depth % 2 == 0 ? value >> 8 : value & 0xFF);
}

void OrdinalOrder::sort(std::size_t begin, std::size_t end, std::size_t depth) {
    const auto first = positions_.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = positions_.begin() + static_cast<std::ptrdiff_t>(end);
    // Comparing whole keys here is correct at any depth, since the keys of a range agree on the
    // bytes already read. The stable sort keeps equal keys in the order the earlier passes left
    // them.
    if (end - begin < smallRange) {
        std::stable_sort(first, last,
                         [&](std::size_t left, std::size_t right) { return keys_[left] < keys_[right]; });
        return;
    }
    // Counts go one slot up so that the running sum turns starts[b] into the number of keys before
    // bucket b. With two ended keys and one in bucket 98, starts[1] is 2 and starts[99] is 1;
    // after the sum, bucket 0 spans 0 to 2 and bucket 98 spans 2 to 3.
    std::array<std::size_t, bucketCount + 1> starts{};
    for (std::size_t index = begin; index < end; ++index) {
        ++starts[bucketOf(positions_[index], depth) + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    // Placed in the given order within each bucket, so equal keys keep it.
    std::array<std::size_t, bucketCount> next{};
    // The write cursors are a copy, because the recursion below still needs the original bounds.
    std::copy_n(starts.begin(), bucketCount, next.begin());
    for (std::size_t index = begin; index < end; ++index) {
        const std::size_t position = positions_[index];
        scratch_[begin + next[bucketOf(position, depth)]++] = position;
    }
    std::copy(scratch_.begin() + static_cast<std::ptrdiff_t>(begin),
              scratch_.begin() + static_cast<std::ptrdiff_t>(end), first);
    // Bucket 0 holds keys that ended: all equal, already in order.
    for (std::size_t bucket = 1; bucket < bucketCount; ++bucket) {
        // An empty or single-key bucket is already in place. Bounds are relative to the range,
        // hence the added begin.
        if (starts[bucket + 1] - starts[bucket] > 1) {
            sort(begin + starts[bucket], begin + starts[bucket + 1], depth + 1);
        }
    }
}
