// The legion handler's rules: list pages, applications, office changes, the training rooms'
// count-down and red dot, and what every operation does without a legion.
#include "game/gamecore/legion/kqLegionHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "tests/game/gamecore/SocialTestSupport.hpp"

namespace {

using socialtest::Json;

// Each call parses a fresh record, so a test may change its copy freely. The player 100001 stands
// in it twice, as MyMemberInfo and in MemberList, and both must agree after an office change. The
// members are out of order on purpose for the sorting checks, and room 3 has 0.4 s left so that a
// single tick carries it past zero.
Json legionRecord() {
    return Json::parse(R"({
        "LegionInfo": {"LegionId": 7, "LegionLvl": 2, "MemberCount": 3},
        "MyMemberInfo": {"PlayerId": 100001, "LegionOffice": 2, "Contribution": 50},
        "MemberList": [
            {"PlayerId": 100003, "LegionOffice": 0, "Contribution": 90},
            {"PlayerId": 100001, "LegionOffice": 2, "Contribution": 50},
            {"PlayerId": 100004, "LegionOffice": 1, "Contribution": 10},
            {"PlayerId": 100005, "LegionOffice": 0, "Contribution": 120}],
        "TrainRoomInfo": {"FreeRoomInfo": [1, 2],
                          "TrainingRoomInfo": {"TrainingRoomList": [{"Index": 3, "TemplateId": 1025, "TrainMode": 1, "LeftTm": 0.4}]}}
    })");
}

class LegionHandlerTest : public socialtest::SocialTest {
protected:
    LegionHandlerTest() {
        // The training ground opens at legion level 2, the level legionRecord gives, so the red
        // dot is allowed unless a test lowers the level.
        config->put(kqLegionGameCfg{std::make_shared<const Json>(Json{{"trainOpenMinLevel", 2}})});
        legion().onAfterEnterGame();
    }
    kqLegionHandler& legion() { return *g_Self->kLegionHandler; }
    // Sends a changed copy of the stored LegionInfo through the handler's own update. It needs a
    // legion to be loaded, as at() throws on a null record.
    void setLegionLevel(int level) {
        Json info = legion().legionData().at("LegionInfo");
        info["LegionLvl"] = level;
        legion().updateLegionDetailData(info);
    }
    std::vector<long long> memberIds() {
        std::vector<long long> ids;
        for (const Json& m : legion().legionData().at("MemberList")) ids.push_back(m["PlayerId"].get<long long>());
        return ids;
    }
    // Valid only while room 3 is in use, because entry is null for a free or unknown room.
    double leftOfRoom3() { return legion().getLegionTrainRoomInfo(3).entry->at("LeftTm").get<double>(); }
};

TEST_F(LegionHandlerTest, ListPagesAreKeptByNumberAndThePageShownIsTheLastReceived) {
    struct Case {
        int pageIndex, all, page, pages;
    };
    // PageIndex counts from 0 and the page shown from 1. The page total is rounded up at 20
    // legions a page: 40 give 2 pages, 41 give 3, and none at all still gives 1.
    for (const Case& c : {Case{0, 0, 1, 1}, Case{0, 41, 1, 3}, Case{2, 41, 3, 3}, Case{1, 40, 2, 2}}) {
        SCOPED_TRACE(c.all);
        legion().updateLegionListData({{"PageIndex", c.pageIndex}, {"QuitTime", 500}, {"MaxLegionCount", c.all},
                                       {"LegionList", {{{"LegionId", c.page}}}}});
        // Despite its name, pageCount is the number of the page now shown; pageCountMax is how
        // many there are.
        EXPECT_EQ(legion().pageCount(), c.page);
        EXPECT_EQ(legion().pageCountMax(), c.pages);
        EXPECT_EQ(legion().quitTime(), 500);
        // Each page's single legion carries the page number as its id, so a page filed under the
        // wrong number would be noticed.
        EXPECT_EQ(legion().getCurPageLegionList()[0]["LegionId"], c.page);
        EXPECT_EQ(legion().legionListData(), legion().getCurPageLegionList());
    }
    // Earlier pages stay; a page never received is empty.
    EXPECT_EQ(legion().getLegionListData(1)[0]["LegionId"], 1);
    EXPECT_TRUE(legion().getLegionListData(5).empty());
}

TEST_F(LegionHandlerTest, AnApplicationProcessedLeavesTheListAndTheRestAreCounted) {
    struct Case {
        Json list;
        long long removed;
        int countAfter;
    };
    // The cases cover the only entry, one from the middle, an id that is not there, and a list
    // that is no array, which counts as empty.
    const Case cases[] = {
        {Json::parse(R"([{"PlayerId": 1}])"), 1, 0},
        {Json::parse(R"([{"PlayerId": 1}, {"PlayerId": 2}, {"PlayerId": 3}])"), 2, 2},
        {Json::parse(R"([{"PlayerId": 1}, {"PlayerId": 2}])"), 9, 2},
        {Json("none"), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.dump());
        legion().updateApplyListData({{"JoinList", c.list}});
        legion().delApplyPlayerInfo(c.removed);
        // The count is kept beside the list, so both are checked after each removal.
        EXPECT_EQ(legion().applyListCount(), c.countAfter);
        EXPECT_EQ(legion().joinList().size(), static_cast<size_t>(c.countAfter)) << "removed, not emptied in place";
        for (const Json& e : legion().joinList()) EXPECT_NE(e["PlayerId"], c.removed);
    }
    // A null answer empties the list; it does not keep the previous one as a null page of bosses
    // does.
    legion().updateApplyListData(nullptr);
    EXPECT_TRUE(legion().joinList().empty());
    EXPECT_EQ(legion().applyListCount(), 0);
}

TEST_F(LegionHandlerTest, AnOfficeChangeMovesTheMemberAndResorts) {
    using namespace ELegionOffice;
    struct Case {
        int op;
        long long member;
        int memberOffice, myOffice;
        std::vector<long long> order;
    };
    // Members sort by office, highest first, then by contribution, highest first. When 100005 is
    // made leader, the player drops to no office: 100004 comes second as strategist, then 100003
    // with 90 before 100001 with 50. With 100004 demoted, the order among the rest is 120, 90, 10.
    const Case cases[] = {
        {E_LegionOfficeOp::E_ChuanZhi, 100005, ELegionOffice_Leader, ELegionOffice_None, {100005, 100004, 100003, 100001}},
        {E_LegionOfficeOp::E_Office_Strategist, 100003, ELegionOffice_Strategist, ELegionOffice_Leader,
         {100001, 100003, 100004, 100005}},
        {E_LegionOfficeOp::E_Office_None, 100004, ELegionOffice_None, ELegionOffice_Leader, {100001, 100005, 100003, 100004}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // Loads the record anew, since the previous case changed offices and order.
        legion().updateLegionReqData(legionRecord());
        // The operation and the player are set first and then carried out together by
        // doOfficeSetting, which takes no arguments.
        legion().setOpOfficeType(c.op);
        legion().setOpPlayerId(c.member);
        legion().doOfficeSetting();
        EXPECT_EQ(legion().getMemberInfo(c.member)->at("LegionOffice"), c.memberOffice);
        EXPECT_EQ(legion().getMemberInfo(100001)->at("LegionOffice"), c.myOffice);
        // The player's own office is held apart from the member list, so handing over the lead has
        // to change both.
        EXPECT_EQ(legion().legionData().at("MyMemberInfo").at("LegionOffice"), c.myOffice);
        EXPECT_EQ(memberIds(), c.order);
        EXPECT_EQ(legion().opPlayerId(), 0);
    }
    // A member gone from the list changes nothing, and the pending id is still cleared.
    legion().updateLegionReqData(legionRecord());
    // A full copy taken before the attempt, so the comparison also proves that the player does not
    // lose the lead to someone who is gone.
    const Json before = legion().legionData();
    legion().setOpOfficeType(E_LegionOfficeOp::E_ChuanZhi);
    legion().setOpPlayerId(424242);
    legion().doOfficeSetting();
    EXPECT_EQ(legion().legionData(), before);
    EXPECT_EQ(legion().opPlayerId(), 0);
}

TEST_F(LegionHandlerTest, ARoomPassingZeroReadsZeroOneTickLaterAndLightsTheDotFromTheOpeningLevel) {
    legion().updateLegionReqData(legionRecord());
    // Level 1 is below the opening level 2, so the finished room alone cannot light the dot.
    setLegionLevel(1);
    // Under a second: no tick.
    h.stepSeconds(0.5);
    legion().updateTrainTime();
    EXPECT_DOUBLE_EQ(leftOfRoom3(), 0.4);
    // Together with the 0.5 s before, 1.1 s have passed, so this call ticks and takes more than
    // the 0.4 s left.
    h.stepSeconds(0.6);
    legion().updateTrainTime();
    EXPECT_LT(leftOfRoom3(), 0) << "the tick that passes zero";
    EXPECT_FALSE(legion().hasHeroTrainState());
    h.stepSeconds(1.0);
    legion().updateTrainTime();
    // The tick after the crossing sets the negative rest to exactly 0, and that is the value at
    // which a room counts as finished.
    EXPECT_EQ(leftOfRoom3(), 0);
    EXPECT_FALSE(legion().hasHeroTrainState()) << "legion level 1 is below the training ground's";
    setLegionLevel(2);
    // The new level lights the dot without another tick, so the state is worked out on asking and
    // not stored by the timer.
    EXPECT_TRUE(legion().hasHeroTrainState());
}

TEST_F(LegionHandlerTest, TrainingRoomsReadFreeInUseOrNeither) {
    legion().updateLegionReqData(legionRecord());
    struct Case {
        int index;
        bool free;
        bool inUse;
    };
    // Rooms 1 and 2 come from the free list and room 3 from the rooms in training. Room 4 is in
    // neither, so it is not free and has no entry; callers must not take "no entry" for "free".
    for (const Case& c : {Case{1, true, false}, Case{2, true, false}, Case{3, false, true}, Case{4, false, false}}) {
        const kqLegionHandler::TrainRoom room = legion().getLegionTrainRoomInfo(c.index);
        EXPECT_EQ(room.free, c.free) << c.index;
        EXPECT_EQ(room.entry != nullptr, c.inUse) << c.index;
    }
    // Without a legion game configuration, or a legion, no room and no dot.
    legion().updateHeroTrainData(Json::parse(R"({"TrainingRoomInfo": {"TrainingRoomList": [{"Index": 1, "LeftTm": 0}]}})"));
    EXPECT_TRUE(legion().hasHeroTrainState());
    // The last of the ten rooms finishing lights the dot as well.
    legion().updateHeroTrainData(Json::parse(R"({"TrainingRoomInfo": {"TrainingRoomList": [{"Index": 10, "LeftTm": 0}]}})"));
    EXPECT_TRUE(legion().hasHeroTrainState());
    // Room 10 is still finished, but without the opening level from the configuration the dot
    // stays off.
    config->put(kqLegionGameCfg{});
    EXPECT_FALSE(legion().hasHeroTrainState());
    legion().updateLegionReqData(nullptr);
    EXPECT_FALSE(legion().getLegionTrainRoomInfo(3).entry);
}

TEST_F(LegionHandlerTest, WithoutALegionTheLegionOperationsChangeNothing) {
    legion().updateLegionReqData(legionRecord());
    EXPECT_EQ(data()["LegionId"], 7);
    // A null answer here drops the legion held and sets the player's LegionId back to 0.
    legion().updateCreateLegionData(nullptr);
    EXPECT_EQ(data()["LegionId"], 0);
    EXPECT_TRUE(legion().legionData().is_null());

    // A pending player is set so that doOfficeSetting below has a target and still must do
    // nothing.
    legion().setOpPlayerId(100003);
    legion().delMemberInfo(100003);
    legion().updateLegionSignature("mới");
    legion().updateMemberListData({{"MemberList", legionRecord()["MemberList"]}});
    legion().updateLogData({{"LogList", Json::array({1})}});
    // The detail carries LegionId 7, yet it may only refresh a legion already held, not bring one
    // into being.
    legion().updateLegionDetailData(legionRecord()["LegionInfo"]);
    legion().doOfficeSetting();
    EXPECT_TRUE(legion().legionData().is_null());
    EXPECT_EQ(legion().getMemberInfo(100003), nullptr);
    EXPECT_EQ(data()["LegionId"], 0);

    // A create answer carries its legion inside LegionData; one without it changes nothing.
    legion().updateCreateLegionData({{"Wealth", Json::object()}});
    EXPECT_TRUE(legion().legionData().is_null());
    legion().updateCreateLegionData({{"LegionData", legionRecord()}});
    EXPECT_EQ(data()["LegionId"], 7);
}

TEST_F(LegionHandlerTest, KickingOutCountsTheLegionOneLessAndTheLogAndInfoAreReplaced) {
    legion().updateLegionReqData(legionRecord());
    legion().delMemberInfo(100003);
    EXPECT_EQ(memberIds(), (std::vector<long long>{100001, 100004, 100005}));
    // MemberCount is lowered by one from the stored 3; it is not recounted, as the list still has
    // three members after the removal.
    EXPECT_EQ(legion().legionData().at("LegionInfo").at("MemberCount"), 2);
    legion().updateLogData({{"LogListLen", 1}, {"LogList", {{{"LogType", 3}}}}});
    EXPECT_EQ(legion().legionData().at("LogList").at(0).at("LogType"), 3);
    EXPECT_EQ(legion().legionData().at("LogListLen"), 1);
    // The new info reaches LegionInfo inside the record, so later level checks read 5.
    legion().updateLegionDetailData({{"LegionId", 7}, {"LegionLvl", 5}});
    EXPECT_EQ(legion().legionData().at("LegionInfo").at("LegionLvl"), 5);
}

}  // namespace
