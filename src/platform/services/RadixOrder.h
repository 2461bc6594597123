#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace wl {

/// Sorts `order` by keys[order[i]], ascending and stably, in least-significant-byte radix passes
/// over the keys' low `bytes` bytes. A byte that every key shares orders nothing and costs no
/// pass, so small numbers or addresses within one block take a few. Each key is looked up once
/// and then travels with its index, so no pass waits for memory at a scattered place. For the
/// millions of rows of a large answer this is several times quicker than a comparison sort.
inline void RadixOrder(std::vector<uint32_t>& order, const std::vector<uint64_t>& keys, int bytes = 8) {
    const size_t n = order.size();
    if (n < 2) return;
    std::vector<std::array<uint32_t, 256>> counts(static_cast<size_t>(bytes));
    std::vector<uint64_t> key(n);
    for (size_t i = 0; i < n; ++i) {
        key[i] = keys[order[i]];
        for (int b = 0; b < bytes; ++b) ++counts[static_cast<size_t>(b)][key[i] >> (8 * b) & 0xFF];
    }
    std::vector<uint32_t> spare;
    std::vector<uint64_t> spareKey;
    for (int b = 0; b < bytes; ++b) {
        const int shift = 8 * b;
        auto& next = counts[static_cast<size_t>(b)];
        if (next[key[0] >> shift & 0xFF] == n) continue;
        uint32_t start = 0;
        for (uint32_t& count : next) start += std::exchange(count, start);
        spare.resize(n);
        spareKey.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t to = next[key[i] >> shift & 0xFF]++;
            spare[to] = order[i];
            spareKey[to] = key[i];
        }
        order.swap(spare);
        key.swap(spareKey);
    }
}

/// Sorts `keys` ascending in the same radix passes (a byte every key shares costs none).
inline void RadixSort(std::vector<uint64_t>& keys) {
    const size_t n = keys.size();
    if (n < 2) return;
    std::vector<std::array<uint32_t, 256>> counts(8);
    for (const uint64_t key : keys)
        for (size_t b = 0; b < 8; ++b) ++counts[b][key >> (8 * b) & 0xFF];
    std::vector<uint64_t> spare;
    for (size_t b = 0; b < 8; ++b) {
        const size_t shift = 8 * b;
        auto& next = counts[b];
        if (next[keys[0] >> shift & 0xFF] == n) continue;
        uint32_t start = 0;
        for (uint32_t& count : next) start += std::exchange(count, start);
        spare.resize(n);
        for (const uint64_t key : keys) spare[next[key >> shift & 0xFF]++] = key;
        keys.swap(spare);
    }
}

}  // namespace wl
