// The legion helper over the shipped texts: log lines of every kind (kinds and currencies that
// come as text), the join limit's level and type as shown and kept, and the office tests that
// decide which buttons a member sees.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;
using namespace kqLegionHelper;

// Expected texts are looked up by id in the string table and never written out, so a test fails
// when the helper picks the wrong id and not when a text is reworded.
class LegionHelperTest : public nettest::NetTest {
protected:
    // The table has to be loaded before a test body runs, because each expected line is built
    // through t().
    LegionHelperTest() { loadStringTable(); }
    // The player (100001) in a legion in `office`, with a leader, a strategist and a member.
    void inLegion(int office) {
        // The player's own office stands in two places, MyMemberInfo and his MemberList entry, and
        // both take `office`, so a lookup through either gives the same result. A later call with
        // another office takes over from the earlier one.
        g_Self->kLegionHandler->updateLegionReqData(Json{
            {"LegionInfo", {{"LegionId", 7}, {"LegionLvl", 3}}},
            {"MyMemberInfo", {{"PlayerId", 100001}, {"LegionOffice", office}}},
            {"MemberList",
             {{{"PlayerId", 100001}, {"LegionOffice", office}},
              {{"PlayerId", 100002}, {"LegionOffice", 1}},
              {{"PlayerId", 100003}, {"LegionOffice", 0}}}}});
    }
    static std::string t(int id) { return getStringTable(id); }
};

// Kind 6 adds the amount and a currency text: ExpDesc 1, as number or as text, gives 400043, while
// 2 and 0 both give 400041. Kind 7 picks its ending by OpValue, 2 for 400541 and 1 for 400540.
// Kind 9 has no line and yields an empty string without the name.
TEST_F(LegionHelperTest, EachLogKindHasItsLineAndKindsAndCurrenciesMayComeAsText) {
    const std::string who = t(600174) + "Tào Tháo";
    struct Case {
        Json entry;
        std::string line;
    };
    const Case cases[] = {
        {{{"OpType", 1}, {"RoleName", "Tào Tháo"}}, who + t(400534)},
        {{{"OpType", "2"}, {"RoleName", "Tào Tháo"}}, who + t(400535)},
        {{{"OpType", 3}, {"RoleName", "Tào Tháo"}}, who + t(400536)},
        {{{"OpType", 4}, {"RoleName", "Tào Tháo"}}, who + t(400537)},
        {{{"OpType", 5}, {"RoleName", "Tào Tháo"}}, who + t(400538)},
        {{{"OpType", 6}, {"RoleName", "Tào Tháo"}, {"OpValue", 20000}, {"ExpDesc", 1}}, who + t(400539) + "20000" + t(400043)},
        {{{"OpType", 6}, {"RoleName", "Tào Tháo"}, {"OpValue", 60}, {"ExpDesc", "1"}}, who + t(400539) + "60" + t(400043)},
        {{{"OpType", 6}, {"RoleName", "Tào Tháo"}, {"OpValue", 60}, {"ExpDesc", 2}}, who + t(400539) + "60" + t(400041)},
        {{{"OpType", 6}, {"RoleName", "Tào Tháo"}, {"OpValue", 60}, {"ExpDesc", 0}}, who + t(400539) + "60" + t(400041)},
        {{{"OpType", 7}, {"RoleName", "Tào Tháo"}, {"OpValue", 2}}, who + t(400542) + t(400541)},
        {{{"OpType", 7}, {"RoleName", "Tào Tháo"}, {"OpValue", 1}}, who + t(400542) + t(400540)},
        {{{"OpType", 9}, {"RoleName", "Tào Tháo"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.dump());
        // getLogDesc takes a pointer and writes the kind back, so each const case is copied first.
        // For the entry with OpType "2" the copy must hold a number afterwards.
        Json entry = c.entry;
        EXPECT_EQ(getLogDesc(&entry), c.line);
        EXPECT_TRUE(entry["OpType"].is_number()) << "the kind is kept as a number";
    }
    // A null entry is accepted and gives the literal text "nil", unlike an unknown kind, which
    // gives "".
    EXPECT_EQ(getLogDesc(nullptr), "nil");
}

// The pair holds the label and the level to keep. No level, 5 and 19 all become 19 with one text;
// 20 and 60 stay as they are and show their number; 61 is kept as 60 but with a text of its own,
// so 60 and 61 differ only in the label.
TEST_F(LegionHelperTest, TheJoinLimitsLevelAndTypeAreShownAndKeptInTheirBounds) {
    struct Case {
        std::optional<int> level;
        std::string label;
        int kept;
    };
    const Case cases[] = {
        {std::nullopt, t(400543), 19}, {5, t(400543), 19}, {19, t(400543), 19},
        {20, "20" + t(600175), 20},   {60, "60" + t(600175), 60}, {61, t(400544), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level ? std::to_string(*c.level) : "none");
        EXPECT_EQ(getLimitedLevel(c.level), std::make_pair(c.label, c.kept));
    }
    // The type is held to 1 or 2: 0 rises to 1, and 3 falls to 2 with the same text as 2.
    EXPECT_EQ(getLimitedType(0), std::make_pair(t(400545), 1));
    EXPECT_EQ(getLimitedType(2), std::make_pair(t(400546), 2));
    EXPECT_EQ(getLimitedType(3), std::make_pair(t(400546), 2));
}

TEST_F(LegionHelperTest, OfficesDecideTheButtonsAndNoLegionShowsNone) {
    // No legion data has been set yet, so these four checks must stay ahead of the first inLegion
    // call.
    EXPECT_FALSE(isShowDisLegionBtn());
    EXPECT_FALSE(isShowShenHeBtn());
    EXPECT_FALSE(isShowManageBtn(100003));
    EXPECT_FALSE(isShowShengZhiBtn(100003));
    // A strategist gets one of the four buttons, the one behind isShowShenHeBtn; the other three
    // need the leader.
    inLegion(ELegionOffice::ELegionOffice_Strategist);
    EXPECT_TRUE(isShowShenHeBtn());
    EXPECT_FALSE(isShowDisLegionBtn());
    EXPECT_FALSE(isShowManageBtn(100003));
    EXPECT_FALSE(isShowShengZhiBtn(100003));
    inLegion(ELegionOffice::ELegionOffice_Leader);
    EXPECT_TRUE(isShowDisLegionBtn() && isShowShenHeBtn() && isShowManageBtn(100003));
    EXPECT_TRUE(isShowShengZhiBtn(100003)) << "a plain member may be promoted";
    // The last test needs more than a leader looking: the target must be in the member list and
    // hold office 0. Of the ids tried, only 100003 meets both.
    EXPECT_FALSE(isShowShengZhiBtn(100001)) << "not the leader himself";
    EXPECT_FALSE(isShowShengZhiBtn(100002)) << "not a strategist";
    EXPECT_FALSE(isShowShengZhiBtn(100099)) << "not someone outside the legion";
    EXPECT_EQ(getOfficePicPath(ELegionOffice::ELegionOffice_Leader), "image/legion/office1.png");
    EXPECT_EQ(getOfficePicPath(ELegionOffice::ELegionOffice_Strategist), "image/legion/office2.png");
    EXPECT_EQ(getOfficePicPath(ELegionOffice::ELegionOffice_None), "image/legion/office0.png");
    // An office without a picture gives an empty path and no default picture.
    EXPECT_EQ(getOfficePicPath(5), "");
}

}  // namespace
