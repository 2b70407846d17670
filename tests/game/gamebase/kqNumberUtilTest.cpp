#include "game/gamebase/kqNumberUtil.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CurrencyCase {
    long long n;
    const char* text;
};
class CurrencyTest : public ::testing::TestWithParam<CurrencyCase> {};
TEST_P(CurrencyTest, GroupsDigitsByThree) { EXPECT_EQ(kqUtil::foramatCurrency(GetParam().n), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyTest,
                         ::testing::Values(CurrencyCase{0, "0"}, CurrencyCase{999, "999"}, CurrencyCase{1000, "1,000"},
                                           CurrencyCase{1110001, "1,110,001"}, CurrencyCase{12345, "12,345"},
                                           CurrencyCase{123456789012, "123,456,789,012"},
                                           CurrencyCase{-1234, "-1,234"}));

TEST(Clamp, HighThenLow) {
    EXPECT_EQ(kqUtil::clamp(9, 1, 5), 5);
    EXPECT_EQ(kqUtil::clamp(0, 1, 5), 1);
    EXPECT_EQ(kqUtil::clamp(3, 1, 5), 3);
}

// Every number a server sends and the client keeps whole: out of the type's range it is the
// range's nearest end (a plain conversion of such a value is undefined), NaN is 0, and inside it
// the fraction is dropped towards zero.
TEST(WholeNumber, OutOfRangeIsTheNearestEndAndNaNIsZero) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr long long llMax = std::numeric_limits<long long>::max(), llMin = std::numeric_limits<long long>::lowest();
    constexpr int iMax = std::numeric_limits<int>::max(), iMin = std::numeric_limits<int>::lowest();
    struct Case {
        double value;
        int asInt;
        long long asLong;
    };
    const Case cases[] = {
        {std::nan(""), 0, 0},
        {inf, iMax, llMax},
        {-inf, iMin, llMin},
        {1e300, iMax, llMax},
        {-1e300, iMin, llMin},
        {2147483647.0, iMax, 2147483647},
        {2147483647.9, iMax, 2147483647},
        {2147483648.0, iMax, 2147483648LL},
        {-2147483648.0, iMin, -2147483648LL},
        {-2147483648.9, iMin, -2147483648LL},
        {-2147483649.0, iMin, -2147483649LL},
        {9223372036854775807.0, iMax, llMax},  // rounds to 2^63, one past the top
        {-9223372036854775808.0, iMin, llMin},
        {9223372036854774784.0, iMax, 9223372036854774784LL},  // the largest double below 2^63
        {-9223372036854777856.0, iMin, llMin},                 // the next double below -2^63
        {-2.7, -2, -2},
        {2.7, 2, 2},
        {0.0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kqUtil::wholeNumber<int>(c.value), c.asInt) << c.value;
        EXPECT_EQ(kqUtil::wholeNumber<long long>(c.value), c.asLong) << c.value;
    }
}

}  // namespace
