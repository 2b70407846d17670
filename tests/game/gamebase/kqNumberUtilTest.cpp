#include "game/gamebase/kqNumberUtil.hpp"

#include <gtest/gtest.h>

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

}  // namespace
