#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wl {

/// Sorts `order` by keys[order[i]], ascending and stably, in least-significant-byte radix passes
/// over the keys' low `bytes` bytes. A byte that every key shares orders nothing and costs no
/// pass, so small numbers or addresses within one block take a few. For the millions of rows of
/// a large answer this is several times quicker than a comparison sort.
inline void RadixOrder(std::vector<uint32_t>& order, const std::vector<uint64_t>& keys, int bytes = 8) {
    const size_t n = order.size();
    if (n < 2) return;
    std::vector<std::array<size_t, 257>> counts(static_cast<size_t>(bytes));
    for (const uint32_t i : order)
        for (int b = 0; b < bytes; ++b) ++counts[static_cast<size_t>(b)][(keys[i] >> (8 * b) & 0xFF) + 1];
    std::vector<uint32_t> spare;
    for (int b = 0; b < bytes; ++b) {
        const int shift = 8 * b;
        auto& next = counts[static_cast<size_t>(b)];
        if (next[(keys[order[0]] >> shift & 0xFF) + 1] == n) continue;
        for (size_t digit = 1; digit < next.size(); ++digit) next[digit] += next[digit - 1];
        spare.resize(n);
        for (const uint32_t i : order) spare[next[keys[i] >> shift & 0xFF]++] = i;
        order.swap(spare);
    }
}

}  // namespace wl
