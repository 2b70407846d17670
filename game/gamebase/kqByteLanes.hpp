#pragma once
// Sixteen bytes of a text judged at once, each lane with no branch on what it holds: the data
// files are mostly short cells and texts that mix ASCII with other letters every few bytes,
// where a branch a byte would mispredict and a search a byte would cost more in starting
// than in searching.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kqByteLanes {

using Bytes = unsigned char __attribute__((vector_size(16)));

// Each lane's own place, for marking lanes by where they stand.
inline constexpr Bytes kLane = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The sixteen bytes from `at`, all of them readable.
inline Bytes load(const char* at) {
    Bytes bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

// The sixteen bytes from `at`; those at or past `end` read as zero.
inline Bytes load(const char* at, const char* end) {
    if (end - at >= 16) return load(at);
    Bytes bytes = {};
    std::memcpy(&bytes, at, static_cast<size_t>(end - at));
    return bytes;
}

// 0xFF in the lanes where a comparison of lanes holds.
inline Bytes marks(auto comparison) { return reinterpret_cast<Bytes>(comparison); }

// One bit for each marked lane, the lowest for the first byte.
inline uint32_t bits(Bytes m) {
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(m)));
#else
    uint32_t out = 0;
    for (int i = 0; i < 16; ++i) out |= static_cast<uint32_t>(m[i] >> 7) << i;
    return out;
#endif
}

// The first lane marked in memory order, or 16.
inline size_t firstMark(Bytes m) {
    uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    auto first = [](uint64_t h) {
        if constexpr (std::endian::native == std::endian::little) return static_cast<size_t>(std::countr_zero(h)) / 8;
        else return static_cast<size_t>(std::countl_zero(h)) / 8;
    };
    return half[0] ? first(half[0]) : half[1] ? 8 + first(half[1]) : 16;
}

inline bool anyMark(Bytes m) {
    uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    return (half[0] | half[1]) != 0;
}

}  // namespace kqByteLanes
