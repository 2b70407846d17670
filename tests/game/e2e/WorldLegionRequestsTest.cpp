// The world map, the legion, its battle and its bosses against the stand-in server's fixture:
// each family's requests in a table, the client's mirror following what the server did.
#include <gtest/gtest.h>

#include <functional>

#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBattle.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBoss.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerSocial.hpp"
#include "tests/game/e2e/FeatureRequestsSupport.hpp"

namespace {

using standin::Json;

// The tests keep one pattern: a table row sends a request, flush() brings the answer through, and
// the row's check compares the client's mirror with the server's state or with a known number.
// GoogleTest builds a new fixture for each test, but the rows of one table share it, so a row
// builds on what the rows above it did. Moving or removing a row shifts the counts and states that
// later rows expect.
class WorldLegionRequestsTest : public standin::FeatureTest {
public:
    // The set-up sits in the constructor, so g_Self and its handlers can be used from the first
    // line of a test body.
    WorldLegionRequestsTest() { begin(); }
    kqWorldHandler& world() { return *g_Self->kWorldHandler; }
    kqLegionHandler& legion() { return *g_Self->kLegionHandler; }
    // Reads the server's own copy of the map, not the client's. Tests also write through
    // serverPart() to change what the server will answer next.
    const Json& serverMap() { return serverPart("World")["Map"]; }
    // A missing LegionId reads as 0, the same value the tests expect after a player leaves a
    // legion.
    double legionId() { return game().value("LegionId", 0.0); }
    // Calling back() on an empty vector is undefined, so a test in which no bubble was shown yet
    // gets an empty string instead.
    std::string lastShown() const { return ui.bubbles.empty() ? std::string() : ui.bubbles.back(); }

    struct Case {
        const char* name;
        std::function<void()> send;
        // firstEvent is the number of interface events recorded before the row's request. A check
        // passes it to saw() or events() to leave out what earlier rows caused.
        std::function<void(WorldLegionRequestsTest&, size_t firstEvent)> check;
    };
    // Plays the rows in order against the same client and server. Nothing is reset between them
    // but the bubble's remembered text, so popups and events pile up over the whole table.
    void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // Adds the row's name to any failure reported below it, which is the only way to tell
            // rows apart when they share one loop.
            SCOPED_TRACE(c.name);
            // Taken before send(), because ui.events keeps growing: with 12 events recorded so
            // far, the row's own begin at index 12.
            const size_t from = ui.events.size();
            g_Bubble->clearLastBubbleText();
            c.send();
            // The answer has to be handled before the check looks at the mirror, so flush() stands
            // between sending and checking.
            flush();
            c.check(*this, from);
        }
    }
};

TEST_F(WorldLegionRequestsTest, TheHeldMapFollowsTheServersForEachWorldRequest) {
    // Hides the fixture's Case inside this test. Its check takes no event index, since no row here
    // looks at events.
    struct Case {
        const char* name;
        std::function<void()> send;
        std::function<void(WorldLegionRequestsTest&)> check;
    };
    const Case cases[] = {
        {"the map", [] { g_Self->kWorldHandler->openWorld(); },
         [](WorldLegionRequestsTest& t) {
             // Compares the whole map, so a field the client drops or alters fails here even when
             // no other row reads it.
             EXPECT_EQ(t.world().worldData(), t.serverMap());
             EXPECT_EQ(t.ui.opened.back(), "World");
         }},
        {"an area opened", [] { kqNetMsgWorld::OpenArea_Req(28); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.world().worldData()["OpenAreaInfo"].back(), 28);
             // The new area is the eleventh entry and the last one. The refused row at the end of
             // the table relies on this same count.
             EXPECT_EQ(t.world().worldData()["OpenAreaInfo"].size(), 11u);
             // The food is held against the server's figure rather than a fixed number, so the
             // check does not depend on the area's price.
             EXPECT_EQ(t.wealth("Food"), t.serverWealth()["Food"].get<double>());
         }},
        {"an area's box", [] { kqNetMsgWorld::GetAreaAward_Req(15); },
         [](WorldLegionRequestsTest& t) {
             // Stops the row here if no popup came, as back() and front() need an element.
             ASSERT_FALSE(t.ui.popups.empty());
             EXPECT_EQ(t.ui.popups.back().front().awardNum, 1000);
             // Has to be an ASSERT: the next line dereferences the held answer, which tests false
             // when there is none.
             ASSERT_TRUE(t.world().heldAnswer(kqWorldHandler::Answer::AreaAward));
             EXPECT_EQ(t.world().heldAnswer(kqWorldHandler::Answer::AreaAward)->areaId, 15);
         }},
        {"a harvest", [] { kqNetMsgWorld::GainResource_Req(2001); },
         [](WorldLegionRequestsTest& t) {
             // The area box's popup is still in the list, so back() has an element in any case; a
             // harvest that showed nothing would leave 1000 here and fail.
             EXPECT_EQ(t.ui.popups.back().front().awardNum, 20000);  // the food node full
             ASSERT_TRUE(t.world().heldAnswer(kqWorldHandler::Answer::GainResource));
             EXPECT_EQ(t.world().heldAnswer(kqWorldHandler::Answer::GainResource)->nodeId, 2001);
         }},
        {"a rob point let go", [] { kqNetMsgWorld::GiveupRandResource_Req(33); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_TRUE(t.world().worldData()["AreaRandResInfo"]["AreaRandResList"].empty());
         }},
        {"the log", [] { kqNetMsgWorld::GetWorldLog_Req(); },
         [](WorldLegionRequestsTest& t) { EXPECT_EQ(t.world().getWorldLogData().size(), 4u); }},
        {"an area it cannot open", [] { kqNetMsgWorld::OpenArea_Req(99); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_TRUE(t.refusedWith(1003));
             // Still the eleven from opening area 28: a refused request must not add its area to
             // the held map.
             EXPECT_EQ(t.world().worldData()["OpenAreaInfo"].size(), 11u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        flush();
        c.check(*this);
    }
}

// Follows one membership from the list to leaving. The rows between joining and leaving need the
// legion's data, so joining must stay above them and leaving at the end.
TEST_F(WorldLegionRequestsTest, ALegionIsFoundJoinedServedAndLeft) {
    struct Case {
        const char* name;
        std::function<void()> send;
        std::function<void(WorldLegionRequestsTest&)> check;
    };
    const Case cases[] = {
        {"the first page", [] { kqNetMsgLegion::LegionList_Req(1); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.legion().pageCount(), 1);
             EXPECT_EQ(t.legion().pageCountMax(), 1);
             EXPECT_EQ(t.legion().getLegionListData(1).size(), 2u);
         }},
        {"joining legion 7", [] { kqNetMsgLegion::LegionJoin_Req(7); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.legionId(), 7);
             // at() throws when a key is missing or the data is null, which fails the test. Using
             // [] on a mutable value would quietly create the key instead.
             EXPECT_EQ(t.legion().legionData().at("LegionInfo").at("LegionName"), "Thục Hán");
         }},
        {"a gold donation", [] { kqNetMsgLegionActivity::LegionDonation_Req(1); },
         [](WorldLegionRequestsTest& t) {
             // The donation gives 10 contribution, and the same 10 must turn up as LegionMoney two
             // checks below.
             EXPECT_EQ(t.legion().legionData().at("MyMemberInfo").at("Contribution"), 10);
             EXPECT_EQ(t.wealth("MoneyGold"), t.serverWealth()["MoneyGold"].get<double>());
             // The contribution comes as legion coin, which the legion's money bar counts.
             EXPECT_EQ(t.wealth("LegionMoney"), 10);
         }},
        {"the daily award", [] { kqNetMsgLegionActivity::LegionDailyAward_Req(); },
         [](WorldLegionRequestsTest& t) {
             // A member's award at the legion's level 3, taken as a member (no office).
             EXPECT_EQ(t.ui.popups.back().front().awardNum, 12000);
             // The state is compared with an office value, not with true or false, so it tells in
             // which office the award was taken.
             EXPECT_EQ(t.legion().legionData().at("MyMemberInfo").at("DailyAwardState"), ELegionOffice::ELegionOffice_None);
         }},
        {"the bosses", [] { g_Self->kLegionBossHandler->openLegionBoss(); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(g_Self->kLegionBossHandler->bossInfo()["LegionBossList"].size(), 5u);
             EXPECT_EQ(t.ui.opened.back(), "LegionBoss");
         }},
        {"the legion battle",
         [] {
             // Within the battle's days: the sign-up window.
             g_Self->kSeasonHandler->setServerTime(100000);
             // Opened only after the server time is set, because the check expects state 0 and the
             // sign-up window on top.
             g_Self->kLegionBattleHandler->openLegionBattle();
         },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(g_Self->kLegionBattleHandler->legionFightStateInfo().at("State"), 0);
             EXPECT_EQ(t.ui.opened.back(), "LegionBattleSign");
         }},
        {"leaving", [] { kqNetMsgLegion::LegionQuit_Req("tt"); },
         [](WorldLegionRequestsTest& t) {
             EXPECT_EQ(t.legionId(), 0);
             // Leaving resets the data to null, not to an empty object. Any at() on it from then
             // on would throw.
             EXPECT_TRUE(t.legion().legionData().is_null());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        flush();
        c.check(*this);
    }
}

TEST_F(WorldLegionRequestsTest, CitiesTheirHoldersDefenceAndBoxesAndRobLeftoversFollowTheServer) {
    world().onAfterEnterGame();  // the city lineups are made on entering the game
    // Twelve places counted from 0, with hero 1001 at index 1, which is why the checks below read
    // slots[1]. The lineup row captures it by reference, so it must live until run() returns.
    const Json guanYu = Json::parse("[0,1001,0,0,0,0,0,0,0,0,0,0]");
    // The map row comes first, because the later rows look up entries of worldData() by their
    // position in its lists.
    run({
        {"the map", [] { g_Self->kWorldHandler->openWorld(); },
         [](WorldLegionRequestsTest& t, size_t) { EXPECT_EQ(t.world().worldData(), t.serverMap()); }},
        {"another holder of a node", [] { kqNetMsgWorld::ChangeResPlayer_Req(2021); },
         [](WorldLegionRequestsTest& t, size_t from) {
             // The new holder must replace the old one inside the map's own list; the held answer
             // checked below is a second, separate place.
             EXPECT_EQ(t.world().worldData()["PlayerResInfo"]["PlayerResList"][0]["PlayerInfo"]["RoleName"], "Mã Siêu");
             ASSERT_TRUE(t.world().heldAnswer(kqWorldHandler::Answer::PlayerResource));
             EXPECT_EQ(t.world().heldAnswer(kqWorldHandler::Answer::PlayerResource)->nodeId, 2021);
             EXPECT_TRUE(t.saw("Event_Wolrd_RefreshPlayerResNode", from));
         }},
        {"another holder of a city", [] { kqNetMsgWorld::ChangeCityPlayer_Req(3003); },
         [](WorldLegionRequestsTest& t, size_t from) {
             ASSERT_TRUE(t.world().heldAnswer(kqWorldHandler::Answer::PlayerCity));
             // The new holder is expected twice: in the answer kept for the request and, on the
             // next line, in the map's city list. Updating only one of them would leave the two
             // disagreeing.
             EXPECT_EQ(t.world().heldAnswer(kqWorldHandler::Answer::PlayerCity)->record["PlayerInfo"]["PlayerId"], 100007);
             EXPECT_EQ(t.world().worldData()["PlayerCityInfo"]["PlayerCityList"][1]["PlayerInfo"]["PlayerId"], 100007);
             EXPECT_TRUE(t.saw("Event_Wolrd_RefreshPlayerCityNode", from));
         }},
        {"the same city within the hour", [] { kqNetMsgWorld::ChangeCityPlayer_Req(3003); },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_TRUE(t.refusedWith(1003));
             // 100007 is the holder the row above brought in, so the refusal must leave him in
             // place.
             EXPECT_EQ(t.world().worldData()["PlayerCityInfo"]["PlayerCityList"][1]["PlayerInfo"]["PlayerId"], 100007);
             // Counted from this row's first event. Without that start the refresh of the row
             // above would be found and the check would fail.
             EXPECT_FALSE(t.saw("Event_Wolrd_RefreshPlayerCityNode", from));
         }},
        {"an enemy city's defence asked for by a city window that does not exist",
         [] { kqNetMsgWorld::PlayerCityFormation_Req(3003, kqNetMsgWorld::CityTeamsAsker::PlayerCityWnd); },
         // No window to come back to: the teams do not open.
         [](WorldLegionRequestsTest&, size_t) { EXPECT_EQ(kqWndStack::runningWnd(kqWnd::WorldPlayerCityFormation), nullptr); }},
        {"an empty city taken", [] { kqNetMsgWorld::OccupyEmptyCity_Req(3002); },
         [](WorldLegionRequestsTest& t, size_t from) {
             ASSERT_TRUE(t.world().heldAnswer(kqWorldHandler::Answer::OccupiedEmptyCity));
             EXPECT_EQ(t.world().heldAnswer(kqWorldHandler::Answer::OccupiedEmptyCity)->nodeId, 3002);
             // Index 1, because the taken city goes in behind the one already held at index 0.
             EXPECT_EQ(t.world().worldData()["OccupyCityInfo"]["OccupyCityList"][1]["NodeId"], 3002);
             EXPECT_TRUE(t.saw("Event_World_OccupyEmptyCityAck", from));
         }},
        {"its second lineup",
         [&] {
             // FormationType selects which of the city's lineups is replaced; here it is the
             // second.
             kqNetMsgWorld::SetCityFormation_Req(
                 Json{{"NodeId", 3002}, {"GodEquipId", 0}, {"FormationType", 2}, {"FormationId", 4}, {"LayOut", guanYu}});
         },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_EQ(t.world().cityDefenceFormation(2)->slots[1], 1001);
             // The third lineup must stay empty, which shows that only the one named by
             // FormationType was changed.
             EXPECT_EQ(t.world().cityDefenceFormation(3)->slots[1], 0);
             EXPECT_TRUE(t.saw("Event_World_SetCityFormationAck", from));
         }},
        {"a friend helping", [] { kqNetMsgWorld::SetCityFriendsFormation_Req(Json{{"NodeId", 3002}, {"FormationType", 1}, {"PlayerId", 100002}}); },
         [](WorldLegionRequestsTest& t, size_t) {
             const Json& list = t.world().getOccupyCityData()["OccupyCityBaseInfo"]["CityFormationBaseInfo"]["FormationList"];
             // Two entries are needed before list[1] is read: the player's own second lineup and
             // the friend's.
             ASSERT_EQ(list.size(), 2u);
             // The friend's entry has FormationType 1 yet stands at index 1, behind the lineup of
             // type 2. The list follows the order in which the lineups were set, not their type.
             EXPECT_EQ(list[1]["PlayerId"], 100002);
             // The friend's heroes are not the player's: their places stay empty here.
             EXPECT_EQ(t.world().cityDefenceFormation(1)->slots[1], 0);
             EXPECT_EQ(t.world().cityDefenceFormation(2)->slots[1], 1001);
         }},
        {"the city as held", [] { kqNetMsgWorld::GetOccupyCity_Req(3002); },
         [](WorldLegionRequestsTest& t, size_t) {
             // Asks the server for the city again and expects the same two lineups, so the fresh
             // answer neither drops nor doubles an entry in the map's list.
             EXPECT_EQ(t.world().worldData()["OccupyCityInfo"]["OccupyCityList"][1]["CityFormationBaseInfo"]["FormationList"].size(),
                       2u);
         }},
        {"the box before its time", [] { kqNetMsgWorld::CityBoxAward_Req(3002); },
         [](WorldLegionRequestsTest& t, size_t) {
             EXPECT_TRUE(t.refusedWith(1046));
             // No popup has been shown in this test so far, and the next row counts on that when
             // it expects exactly one.
             EXPECT_TRUE(t.ui.popups.empty());
         }},
        {"the box due",
         [&] {
             // Makes the box due by editing the server's state. It happens inside send, not before
             // the table, so that the row above still meets a box whose time has not come. The
             // node id is a JSON object key and therefore a string.
             serverPart("World")["CityBoxEnds"]["3002"] = 0;
             kqNetMsgWorld::CityBoxAward_Req(3002);
         },
         [](WorldLegionRequestsTest& t, size_t) {
             ASSERT_EQ(t.ui.popups.size(), 1u);
             EXPECT_EQ(t.ui.popups.back().size(), 2u);
             EXPECT_EQ(t.wealth("MoneyGold"), t.serverWealth()["MoneyGold"].get<double>());
             EXPECT_EQ(t.wealth("Food"), t.serverWealth()["Food"].get<double>());
         }},
        {"the robbery's leftovers", [] { kqNetMsgWorld::GainRobLeftResource_Req(); },
         [](WorldLegionRequestsTest& t, size_t) {
             // One popup from the city box and one from this request, as the list is not emptied
             // between rows.
             ASSERT_EQ(t.ui.popups.size(), 2u);
             ASSERT_EQ(t.ui.popups.back().size(), 2u);  // 9999 gold, 20000 food
             // The sum does not depend on which of the two awards comes first: 9999 + 20000 =
             // 29999.
             EXPECT_EQ(t.ui.popups.back()[0].awardNum + t.ui.popups.back()[1].awardNum, 29999);
             EXPECT_TRUE(t.world().worldData()["WorldBaseInfo"]["RobLeftItemList"].empty());
         }},
        {"the leftovers twice", [] { kqNetMsgWorld::GainRobLeftResource_Req(); },
         [](WorldLegionRequestsTest& t, size_t) {
             EXPECT_TRUE(t.refusedWith(1046));
             EXPECT_EQ(t.ui.popups.size(), 2u);
         }},
    });
}

TEST_F(WorldLegionRequestsTest, ALegionIsCreatedManagedLeftAndJoinedAgain) {
    // Diamonds enough for the legion table's createprice.
    restart([](Json& f) { f["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1500; });
    // Runs after restart(), on the restarted game's handler. The leaving row dereferences
    // fightFormation(1), so the legion battle's lineups have to exist by then.
    g_Self->kLegionBattleHandler->onAfterEnterGame();
    run({
        {"a new legion", [] { kqNetMsgLegion::LegionCreate_Req(3, "Hán Thất", "<b>%s</b>"); },
         [](WorldLegionRequestsTest& t, size_t from) {
             // The new legion gets id 9; the rows further down join legions 7 and 8.
             EXPECT_EQ(t.legionId(), 9);
             EXPECT_EQ(t.legion().legionData().at("MyMemberInfo").at("LegionOffice"), ELegionOffice::ELegionOffice_Leader);
             // The signature holds markup and a format specifier on purpose: it must come back
             // letter for letter, neither interpreted nor altered.
             EXPECT_EQ(t.legion().legionData().at("LegionInfo").at("LegionSignature"), "<b>%s</b>");
             EXPECT_EQ(t.wealth("MoneyDiamond"), t.serverWealth()["MoneyDiamond"].get<double>());
             EXPECT_TRUE(t.saw("Event_LegionCreate_Ack", from));
             // Compared through the string table, so a changed wording does not break the test
             // while a wrong message still does.
             EXPECT_EQ(t.lastShown(), getStringTable(500030));
         }},
        {"the applications", [] { kqNetMsgLegion::LegionJoinPlayerList_Req(); },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_EQ(t.legion().applyListCount(), 1);
             EXPECT_TRUE(t.saw("Event_LegionJoinRequestPlayerList_Ack", from));
         }},
        {"one taken in", [] { kqNetMsgLegion::ProcessLegionJoin_Req(100005, true); },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_EQ(t.legion().applyListCount(), 0);
             EXPECT_TRUE(t.saw("Event_ProcessLegionJoin_Ack", from));
         }},
        {"the legion again, with its new member", [] { kqNetMsgLegion::LegionInfo_Req(); },
         [](WorldLegionRequestsTest& t, size_t) {
             // The leader and player 100005. The count is read only after the legion has been
             // asked for again, which is what this row does.
             EXPECT_EQ(t.legion().legionData().at("MemberListLen"), 2);
             EXPECT_NE(t.legion().getMemberInfo(100005), nullptr);
         }},
        {"made strategist",
         [] {
             // The kind of office change is set on the handler before the request goes out. The
             // three rows that change an office each set their own kind: strategist, handover and
             // none.
             g_Self->kLegionHandler->setOpOfficeType(E_LegionOfficeOp::E_Office_Strategist);
             kqNetMsgLegion::LegionOfficeSetting_Req(100005, ELegionOffice::ELegionOffice_Strategist);
         },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_EQ((*t.legion().getMemberInfo(100005))["LegionOffice"], ELegionOffice::ELegionOffice_Strategist);
             // Index 1 is the member behind the leader, and 1 is the server's number for
             // strategist. The party test writes the same number to give the player that office.
             EXPECT_EQ(t.serverPart("Legion")["Mine"]["MemberList"][1]["LegionOffice"], 1);
             EXPECT_TRUE(t.saw("Event_LegionMemberOfficeChange", from));
             EXPECT_EQ(t.lastShown(), getStringTable(500033));
         }},
        {"the leadership handed over",
         [] {
             g_Self->kLegionHandler->setOpOfficeType(E_LegionOfficeOp::E_ChuanZhi);
             kqNetMsgLegion::LegionOfficeSetting_Req(100005, ELegionOffice::ELegionOffice_Leader);
         },
         [](WorldLegionRequestsTest& t, size_t) {
             EXPECT_EQ((*t.legion().getMemberInfo(100005))["LegionOffice"], ELegionOffice::ELegionOffice_Leader);
             // A handover changes two records: the member becomes leader and the player loses his
             // office. Both are checked, and the line below confirms the player's on the server.
             EXPECT_EQ(t.legion().legionData().at("MyMemberInfo").at("LegionOffice"), ELegionOffice::ELegionOffice_None);
             EXPECT_EQ(t.serverPart("Legion")["Mine"]["MyMemberInfo"]["LegionOffice"], 0);
         }},
        {"an office given once no longer leading",
         [] {
             g_Self->kLegionHandler->setOpOfficeType(E_LegionOfficeOp::E_Office_None);
             kqNetMsgLegion::LegionOfficeSetting_Req(100005, ELegionOffice::ELegionOffice_None);
         },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_TRUE(t.refusedWith(1003));
             EXPECT_FALSE(t.saw("Event_LegionMemberOfficeChange", from));
             // The remembered member waits for an answer that never came.
             EXPECT_EQ(t.legion().opPlayerId(), 100005);
         }},
        {"leaving",
         [] {
             // Puts a hero into the lineup first. Otherwise the 0 expected after leaving would
             // hold even if leaving cleared nothing.
             g_Self->kLegionBattleHandler->fightFormation(1)->slots[1] = 1001;
             kqNetMsgLegion::LegionQuit_Req("tt");
         },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_EQ(t.legionId(), 0);
             EXPECT_EQ(g_Self->kLegionBattleHandler->fightFormation(1)->slots[1], 0);
             EXPECT_TRUE(t.saw("Event_LegionQuit_Ack", from));
         }},
        {"the list, with the cooldown", [] { kqNetMsgLegion::LegionList_Req(1); },
         [](WorldLegionRequestsTest& t, size_t) {
             EXPECT_EQ(t.legion().quitTime(), t.serverPart("Legion")["QuitTime"].get<double>());
             // The client keeps times with TIME_DELT taken off, so it is added back before
             // comparing with the server's clock. The cooldown must still end in the future, since
             // the next row expects a refused join.
             EXPECT_GT(t.legion().quitTime() + TIME_DELT, static_cast<double>(kqserver::secondsNow()));
         }},
        {"a join while it runs", [] { kqNetMsgLegion::LegionJoin_Req(7); },
         [](WorldLegionRequestsTest& t, size_t) {
             EXPECT_TRUE(t.refusedWith(1003));
             EXPECT_EQ(t.legionId(), 0);
         }},
        {"the cooldown paid away", [] { kqNetMsgLegion::LegionEraseCdTime_Req(); },
         [](WorldLegionRequestsTest& t, size_t from) {
             // 0 stands for no cooldown. The two joins that follow need it gone.
             EXPECT_EQ(t.legion().quitTime(), 0);
             EXPECT_EQ(t.wealth("MoneyDiamond"), t.serverWealth()["MoneyDiamond"].get<double>());
             EXPECT_TRUE(t.saw("Event_LegionQuitCd_Erase", from));
         }},
        {"a legion that asks first",
         [&] {
             // Changes the second legion in the server's list, the one the next line asks to join,
             // so that the join becomes an application.
             serverPart("Legion")["List"][1]["LimitedLevel"] = 10;
             kqNetMsgLegion::LegionJoin_Req(8);
         },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_EQ(t.lastShown(), getStringTable(500027));
             // An application alone gives no membership: the id stays 0, and no
             // Event_LegionCreate_Ack may be raised for it.
             EXPECT_EQ(t.legionId(), 0);
             EXPECT_FALSE(t.saw("Event_LegionCreate_Ack", from));
         }},
        {"a quick join", [] { kqNetMsgLegion::LegionJoinQuick_Req(); },
         [](WorldLegionRequestsTest& t, size_t) {
             // The quick join ends in legion 7 although the application to legion 8 was sent just
             // before.
             EXPECT_EQ(t.legionId(), 7);
             EXPECT_EQ(t.lastShown(), getStringTable(500036));
         }},
    });
}

TEST_F(WorldLegionRequestsTest, TheTreasureGameTrainingAndThePartyFollowTheServer) {
    kqNetMsgLegion::LegionJoin_Req(7);
    flush();
    // Every row below needs the legion, so the test stops here when joining failed.
    ASSERT_EQ(legionId(), 7);
    run({
        {"the treasure game", [] { kqNetMsgLegionActivity::LegionJumpTreasureState_Req(); },
         [](WorldLegionRequestsTest& t, size_t) { EXPECT_EQ(t.legion().legionJumpTreasureState().at("OpenCount"), 0); }},
        {"a game started", [] { kqNetMsgLegionActivity::LegionJumpTreasureStart_Req(); },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_EQ(t.legion().legionJumpTreasureState(), t.serverPart("Legion")["Treasure"]);
             // The start request has two meanings. With no game running it opens one and OpenCount
             // becomes 1; the next row sends it twice more during that game, which counts as
             // RefreshCount 2.
             EXPECT_EQ(t.legion().legionJumpTreasureState().at("OpenCount"), 1);
             EXPECT_TRUE(t.saw("Event_LegionLuckCat", from));
         }},
        {"two re-rolls, free as the table's first five",
         [] {
             kqNetMsgLegionActivity::LegionJumpTreasureStart_Req();
             kqNetMsgLegionActivity::LegionJumpTreasureStart_Req();
         },
         [](WorldLegionRequestsTest& t, size_t) {
             EXPECT_EQ(t.legion().legionJumpTreasureState().at("RefreshCount"), 2);
             EXPECT_EQ(t.wealth("MoneyDiamond"), t.serverWealth()["MoneyDiamond"].get<double>());
             EXPECT_TRUE(t.ui.popups.empty());
         }},
        {"the game ended", [] { kqNetMsgLegionActivity::LegionJumpTreasureEnd_Req(); },
         [](WorldLegionRequestsTest& t, size_t from) {
             // Starting and re-rolling showed no popup; the award comes only when the game ends,
             // as the first popup of this test.
             ASSERT_EQ(t.ui.popups.size(), 1u);
             EXPECT_EQ(t.wealth("MoneyGold"), t.serverWealth()["MoneyGold"].get<double>());
             EXPECT_TRUE(t.saw("Event_LegionLuckCatEnd", from));
         }},
        // The legion at level 3 has room 1 open alone: room 2 opens at level 4.
        {"a room the legion's level does not open",
         [] { kqNetMsgLegionActivity::LegionTrainingStart_Req(2, 1002, 2); },
         [](WorldLegionRequestsTest& t, size_t) {
             // The refused start leaves room 1 free and the training list empty, so the next row
             // can use that room.
             EXPECT_EQ(t.legion().trainRoomInfo().at("FreeRoomInfo"), Json::array({1}));
             EXPECT_TRUE(t.legion().trainRoomInfo().at("TrainingRoomInfo").at("TrainingRoomList").empty());
         }},
        {"a hero in training",
         [] { kqNetMsgLegionActivity::LegionTrainingStart_Req(1, 1002, 2); },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_EQ(t.legion().trainRoomInfo().at("TrainingRoomInfo").at("TrainingRoomList").at(0).at("TemplateId"), 1002);
             // Room 1 was the only open room, so with a hero in it no free room is left.
             EXPECT_TRUE(t.legion().trainRoomInfo().at("FreeRoomInfo").empty());
             // Compares the row's full event list, so a missing, additional or reordered event
             // fails. The collecting row is checked the same way, with its own order.
             EXPECT_EQ(t.events(from), (std::vector<std::string>{"Event_Update_Wealth", "Event_LegionTrainChange", "Event_LegionTrainStart"}));
         }},
        {"the hero collected",
         [&] {
             // Ends the training of room 1 on the server, so the hero can be collected without
             // waiting. The key is the room number as a string.
             serverPart("Legion")["TrainEnds"]["1"] = 0;
             kqNetMsgLegionActivity::LegionTrainingEnd_Req(1);
         },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_EQ(t.legion().trainRoomInfo().at("FreeRoomInfo"), Json::array({1}));
             // Starts at -1, so a hero missing from the list gives a different value from one who
             // is there with no experience.
             double exp = -1;
             for (const Json& hero : t.game()["HeroList"]["HeroDataList"])
                 if (hero["TemplateId"] == 1002) exp = hero["Exp"].get<double>();
             EXPECT_EQ(exp, 200) << "mode 2's experience";
             EXPECT_EQ(t.ui.popups.size(), 1u);  // no popup for training
             EXPECT_EQ(t.events(from), (std::vector<std::string>{"Event_Update_Hero", "Event_LegionTrainGet", "Event_LegionTrainChange"}));
         }},
        {"a party opened",
         [&] {
             // The office and the diamonds are written to the server's state only. The client is
             // not told, so the diamonds compared in the check have to arrive with the answer.
             serverPart("Legion")["Mine"]["MyMemberInfo"]["LegionOffice"] = 1;
             serverPart("EnterGame")["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
             kqNetMsgLegionActivity::LegionDinnerStart_Req(1);
         },
         [](WorldLegionRequestsTest& t, size_t from) {
             EXPECT_EQ(t.legion().legionDinnerState().at("DinnerState"), ELegionDinnerState::ELegionDinnerState_Going);
             EXPECT_EQ(t.wealth("MoneyDiamond"), t.serverWealth()["MoneyDiamond"].get<double>());
             EXPECT_TRUE(t.saw("Event_LegionDinner", from));
         }},
        {"joined", [] { kqNetMsgLegionActivity::LegionDinnerJoin_Req(); },
         [](WorldLegionRequestsTest& t, size_t) {
             EXPECT_EQ(t.legion().legionDinnerState().at("SelfJoinState"), ELegionDinnerSelfState::ELegionDinnerSelf_Join);
         }},
        {"ended early for diamonds", [] { kqNetMsgLegionActivity::LegionDinnerJustGet_Req(); },
         [](WorldLegionRequestsTest& t, size_t) {
             // The player's own state moves from joined to award taken.
             EXPECT_EQ(t.legion().legionDinnerState().at("SelfJoinState"), ELegionDinnerSelfState::ELegionDinnerSelf_GetAward);
             // The treasure game's popup is the first and this one the second; neither training
             // nor opening or joining the party may add one.
             ASSERT_EQ(t.ui.popups.size(), 2u);
             // Joined at a normal party's start: its cap of 30 minutes of 1 stamina.
             ASSERT_EQ(t.ui.popups.back().size(), 1u);
             EXPECT_EQ(t.ui.popups.back().front().awardNum, 30);
             EXPECT_EQ(t.wealth("Junling"), t.serverWealth()["Junling"].get<double>());
         }},
    });
}

}  // namespace
