// The stand-in's lineup saves from the shipped fixture: the arena defence and an occupied
// city's defence lineups are kept as sent, and a layout that is not twelve whole numbers of
// owned heroes is refused, keeping what was saved before.
#include <gtest/gtest.h>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"

namespace {

using kqserver::Json;

// Checks that the server keeps a good lineup and turns down a malformed one without touching the
// saved one. Each test gets its own player state, loaded from the fixture and given a login
// ticket, and sends its requests through ask(). Both tests take the same path: save kGood, copy
// what was kept, send each of kBadLayouts, then compare with the copy. The city test must occupy
// the city first, since the same save is refused before that.
class ServerFormations : public ::testing::Test {
protected:
    ServerFormations() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) {
        state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
    }
    Json ask(int msgId, const Json& msg) { return state.answerHttp(msgId, msg, {}); }
    // Gives 0 for an accepted answer, where Ret is absent or 0, and otherwise the RetCode. A
    // refusal that carries no RetCode gives -1, so it can't pass for a success.
    static int refusal(const Json& answer) {
        const Json& m = answer["Msg"];
        return m.value("Ret", 0) != 0 ? m.value("RetCode", -1) : 0;
    }
    kqserver::PlayerState state;
};

// Owned in the fixture: 1001, 1002, 2017, 21, 1005, 1006, 1014, 1015, 1022, 1025, 1029.
const Json kGood = Json::parse("[0,1001,0,1002,2017,21,0,1005,0,1006,0,1014]");

struct LayoutCase {
    const char* name;
    Json layOut;
};
// The first two rows are kGood one number short and one number long, so only the count is wrong.
// The others, apart from the last, have twelve entries with a fault in their contents.
const LayoutCase kBadLayouts[] = {
    {"eleven numbers", Json::parse("[0,1001,0,1002,2017,21,0,1005,0,1006,0]")},
    {"thirteen numbers", Json::parse("[0,1001,0,1002,2017,21,0,1005,0,1006,0,1014,0]")},
    {"a fraction", Json::parse("[0,1001.5,0,0,0,0,0,0,0,0,0,0]")},
    {"a text", Json::parse(R"([0,"1001",0,0,0,0,0,0,0,0,0,0])")},
    {"a hero not owned", Json::parse("[0,1003,0,0,0,0,0,0,0,0,0,0]")},
    {"a hero twice", Json::parse("[0,1001,0,1001,0,0,0,0,0,0,0,0]")},
    {"a negative id", Json::parse("[0,-5,0,0,0,0,0,0,0,0,0,0]")},
    {"a number beyond any id", Json::parse("[0,1e300,0,0,0,0,0,0,0,0,0,0]")},
    {"no list", Json("0,1001")},
};

TEST_F(ServerFormations, TheArenaDefenceIsKeptAndABadLayoutIsRefusedKeepingIt) {
    const Json ok = ask(MSG_ID::SaveArenaFormation_Req, {{"FormationId", 2001}, {"LayOut", kGood}, {"GodEquipId", 2}});
    ASSERT_EQ(refusal(ok), 0) << ok.dump();
    // A copy, not a reference: it must stay as it is while the refused saves below run against the
    // same state.
    const Json kept = state.fixture()["Arena"]["Info"];
    EXPECT_EQ(kept["ArenaBaseInfo"]["GodEquipId"], 2);
    EXPECT_EQ(kept["FormationInfo"]["FormationId"], 2001);
    EXPECT_EQ(ok["Msg"]["RetData"]["FormationInfo"], kept["FormationInfo"]);
    for (const LayoutCase& c : kBadLayouts) {
        SCOPED_TRACE(c.name);
        // FormationId is 0 here and 2001 in the good save, so a refusal that still stored part of
        // the request would show in the comparison.
        EXPECT_EQ(refusal(ask(MSG_ID::SaveArenaFormation_Req, {{"FormationId", 0}, {"LayOut", c.layOut}})),
                  EErrorCode_InvalidRequest);
        EXPECT_EQ(state.fixture()["Arena"]["Info"], kept);
    }
}

TEST_F(ServerFormations, ACitysDefenceLineupIsKeptAndABadLayoutIsRefusedKeepingIt) {
    const Json lineup2 = {{"NodeId", 3002}, {"GodEquipId", 1}, {"FormationType", 2}, {"FormationId", 2001}, {"LayOut", kGood}};
    // Not the player's city yet.
    EXPECT_EQ(refusal(ask(MSG_ID::SetCityFormation_Req, lineup2)), EErrorCode_InvalidRequest);
    ASSERT_EQ(refusal(ask(MSG_ID::OccupyEmptyCity_Req, {{"NodeId", 3002}})), 0);
    const Json answer = ask(MSG_ID::SetCityFormation_Req, lineup2);
    ASSERT_EQ(refusal(answer), 0) << answer.dump();
    const Json kept = ask(MSG_ID::GetOccupyCity_Req, {{"NodeId", 3002}})["Msg"]["RetData"];
    for (const LayoutCase& c : kBadLayouts) {
        SCOPED_TRACE(c.name);
        // Only LayOut differs from the lineup just accepted, so the refusal can come from nothing
        // else.
        Json bad = lineup2;
        bad["LayOut"] = c.layOut;
        EXPECT_EQ(refusal(ask(MSG_ID::SetCityFormation_Req, bad)), EErrorCode_InvalidRequest);
    }
    EXPECT_EQ(ask(MSG_ID::GetOccupyCity_Req, {{"NodeId", 3002}})["Msg"]["RetData"], kept);
}

}  // namespace
