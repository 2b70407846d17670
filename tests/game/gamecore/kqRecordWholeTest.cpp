// A number value of an answer read as a whole number: however wild the server's number, the
// reading is defined and lands at the nearest end of the integer's range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/gamecore/kqRecord.hpp"

namespace {

using Json = kqRecord::Json;
constexpr int kIntTop = std::numeric_limits<int>::max();
constexpr int kIntLow = std::numeric_limits<int>::lowest();
constexpr long long kLongTop = std::numeric_limits<long long>::max();
constexpr long long kLongLow = std::numeric_limits<long long>::lowest();

struct WholeCase {
    const char* what;
    Json value;
    int asInt;
    long long asLong;
};

TEST(RecordWholeTest, EveryNumberAnAnswerCanHoldReadsWithinTheRange) {
    const WholeCase cases[] = {
        {"huge", Json(1e300), kIntTop, kLongTop},
        {"huge below", Json(-1e300), kIntLow, kLongLow},
        {"not a number", Json(std::nan("")), 0, 0},
        {"infinite", Json(std::numeric_limits<double>::infinity()), kIntTop, kLongTop},
        {"fraction", Json(3.9), 3, 3},
        {"fraction below", Json(-3.9), -3, -3},
        {"whole beyond int", Json(int64_t{9'000'000'000}), kIntTop, 9'000'000'000},
        {"whole below int", Json(int64_t{-9'000'000'000}), kIntLow, -9'000'000'000},
        {"unsigned beyond", Json(std::numeric_limits<uint64_t>::max()), kIntTop, kLongTop},
        {"exact id", Json(int64_t{9'007'199'254'740'993}), kIntTop, 9'007'199'254'740'993},
        {"ordinary", Json(42), 42, 42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kqRecord::whole(c.value), c.asInt) << c.what;
        EXPECT_EQ(kqRecord::whole<long long>(c.value), c.asLong) << c.what;
    }
}

TEST(RecordWholeTest, AValueThatIsNoNumberGivesTheReadersFallback) {
    EXPECT_EQ(kqRecord::whole(Json("7"), -1), -1);
    EXPECT_EQ(kqRecord::whole(Json(), -1), -1);
    EXPECT_EQ(kqRecord::whole(Json::array()), 0);
}

// A whole answer parsed from text as the client receives it: the reels of the lucky cat and a
// bounty list both carry 1e300, and each entry reads clamped.
TEST(RecordWholeTest, AParsedAnswerWithHugeEntriesReadsClamped) {
    const Json answer = Json::parse(R"({"State":[1e300,-1e300,2],"LayOut":[1.5e19,-1e19,0]})");
    const Json& faces = kqRecord::at(answer, "State");
    EXPECT_EQ(kqRecord::whole(faces[0]), kIntTop);
    EXPECT_EQ(kqRecord::whole(faces[1]), kIntLow);
    EXPECT_EQ(kqRecord::whole(faces[2]), 2);
    const Json& layOut = kqRecord::at(answer, "LayOut");
    EXPECT_EQ(kqRecord::whole<long long>(layOut[0]), kLongTop);
    EXPECT_EQ(kqRecord::whole<long long>(layOut[1]), kLongLow);
}

}  // namespace
