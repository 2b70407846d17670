#pragma once
// The battle random generator. The client and the stand-in game server both include this
// header, so a battle computed from the same seed draws the same numbers on either side;
// an arena record replayed from its stored seed draws them again in the same order.
//
// Algorithm (native/README.md gives it in full, so another server can reproduce it):
//   state  <- the seed as an unsigned 64-bit number (a negative seed in two's complement)
//   next64: state += 0x9E3779B97F4A7C15
//           z = state
//           z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9
//           z = (z ^ (z >> 27)) * 0x94D049BB133111EB
//           return z ^ (z >> 31)                      (SplitMix64; all arithmetic mod 2^64)
//   range:  ((next64() >> 32) * 100) >> 32             a whole number from 0 to 99
//
// The battle formulas read a draw as hundredths: 0 is the low end of a range and the
// per-mille test compares (value * 10) % 1000. A value of 100 would make every positive
// rate succeed, so the generator stops at 99.
//
// Self-contained on purpose: only the standard library.
#include <cstdint>

class BattleRandom {
public:
    static constexpr int kMin = 0;
    static constexpr int kMax = 99;

    BattleRandom() = default;
    explicit BattleRandom(int64_t seed) { reseed(seed); }

    // Restarts the sequence: the same seed always gives the same numbers from here on.
    void reseed(int64_t seed) { m_state = static_cast<uint64_t>(seed); }

    // The next draw, kMin to kMax inclusive.
    int next() {
        const uint64_t high = next64() >> 32;
        return static_cast<int>((high * 100u) >> 32);
    }

    // The raw 64-bit step, for anyone checking the algorithm against another implementation.
    uint64_t next64() {
        m_state += 0x9E3779B97F4A7C15ull;
        uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    uint64_t m_state = 0;
};
