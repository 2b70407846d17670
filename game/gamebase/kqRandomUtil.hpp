#pragma once
// The client's random numbers outside battles (`kqUtil`): whole numbers in an interval and
// random orders, for walk-in offsets, launch angles, bubble jitter and names.
//
// They come from this module's own generator (battles use the native seeded one). It is
// seeded with the clock's whole seconds on first use; a test seeds it with randomSeed.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kqUtil {

// Reseeds the generator (tests; start-up leaves it to seed itself from the clock).
void randomSeed(uint64_t seed);
// A whole number from low to high, both included; low when high < low (logged).
int random(int low, int high);
// k distinct numbers from 1 to n in the order drawn: draw r from 1 to n + 1 - i, take the
// r-th number not yet taken. k defaults to n (a permutation); a k above n is taken as n
// (logged).
std::vector<int> getRandomIndex(int n, std::optional<int> k = std::nullopt);
// The same order drawn from another generator: draw(low, high) gives a whole number from low
// to high, both included (the battle passes its picture generator).
std::vector<int> getRandomIndex(int n, std::optional<int> k, const std::function<int(int, int)>& draw);

}  // namespace kqUtil
