/*
 * Draws whole numbers from one 64-bit Mersenne Twister held in a function static. An interval draw
 * becomes a span and an offset, and an index list is built from interval draws. The draw is passed
 * in as a function, so another generator can drive the same selection.
 */
#include "game/gamebase/kqRandomUtil.hpp"

#include <cmath>
#include <random>
#include <string>

#include "game/gamebase/GlobalVars.hpp"

namespace kqUtil {

namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 gen;
    static bool seeded = false;
    if (!seeded) {
        gen.seed(static_cast<uint64_t>(std::floor(os_timenow())));
        seeded = true;
    }
    return gen;
}

// A uniform draw from 0 to span - 1, without the bias of a plain modulo.
uint64_t drawBelow(uint64_t span) {
    auto& gen = generator();
    // The limit is a multiple of span, so each remainder is equally frequent below it. For span 10
    // the six highest 64-bit values are drawn again. The span must not be 0.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do {
        v = gen();
    } while (v >= limit);
    return v % span;
}

}  // namespace

void randomSeed(uint64_t seed) {
    generator();  // seed once from the clock first, so the next first use does not override
    generator().seed(seed);
}

int random(int low, int high) {
    if (high < low) {
        echo("kqUtil.random: empty interval " + std::to_string(low) + ".." + std::to_string(high));
        return low;
    }
    // Widened to 64 bits before subtracting, because the full int range has a span of 2^32.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<int64_t>(drawBelow(span)));
}

std::vector<int> getRandomIndex(int n, std::optional<int> k) { return getRandomIndex(n, k, random); }

std::vector<int> getRandomIndex(int n, std::optional<int> k, const std::function<int(int, int)>& draw) {
    if (n <= 0) return {};
    int count = k.value_or(n);
    if (count > n) {
        echo("kqUtil.getRandomIndex: asked for " + std::to_string(count) + " of " + std::to_string(n));
        count = n;
    }
    std::vector<bool> taken(static_cast<size_t>(n) + 1, false);
    std::vector<int> out;
    for (int i = 1; i <= count; ++i) {
        // As n + 1 - i numbers are still free, r finds one. With n = 4 and 2 taken, r = 2 picks 3.
        int r = draw(1, n + 1 - i);
        for (int v = 1; v <= n; ++v) {
            if (taken[v]) continue;
            if (--r == 0) {
                taken[v] = true;
                out.push_back(v);
                break;
            }
        }
    }
    return out;
}

}  // namespace kqUtil
