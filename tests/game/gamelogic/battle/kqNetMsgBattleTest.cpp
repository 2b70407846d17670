// The campaign battle's requests and answers: the result ticket's text, the start ticket's
// check, the ready answer that starts a battle only with a good ticket, and the result that
// stays pending until its own answer (and not at all after a local battle).
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqNetMsgBattle.hpp"
#include "game/gamelogic/net/kqBattleExchange.hpp"
#include "native/kqGlobalUtil.hpp"
#include "tests/game/gamebase/net/NetTestSupport.hpp"

namespace {

using nettest::Json;

using nettest::kLoginTicket;
using nettest::upperMd5;

// Only slot 0 carries the given level, and every value besides HP is 1, so a hero's part of a
// start ticket can be worked out by hand. Level 3 with 700 HP gives the skill digits 300000, then
// 700, then eleven ones.
Json battleHero(int level, double hp) {
    Json main = Json::object(), extra = Json::object();
    for (int slot = 0; slot < 6; ++slot) main["Skill" + std::to_string(slot) + "Level"] = slot == 0 ? level : 0;
    for (const char* key : {"HP", "PhysicAttack", "PhysicDefend", "MagicAttack", "MagicDefend", "Violent", "Tough",
                            "Hit", "Dodge", "Resist", "ResistPercent", "MagicResistPercent"})
        extra[key] = std::string(key) == "HP" ? hp : 1;
    // The hero's three attribute groups stay separate objects, as the ticket check reads skill
    // levels and values from different ones.
    return Json{{"HeroBaseInfo", {{"TemplateId", 1025}, {"FormationIndex", 1}}},
                {"HeroMainAttrInfo", main},
                {"HeroExtraAttrInfo", extra}};
}

// One entry per wave, each holding the same single hero. The stated length always equals the
// list's size here; a test that wants them to differ changes the length afterwards.
Json sideOf(const Json& hero, int waves = 1) {
    Json list = Json::array();
    for (int w = 0; w < waves; ++w) list.push_back({{"BattleHeroListLen", 1}, {"BattleHeroList", {hero}}});
    return Json{{"FightSideListLen", waves}, {"FightSideList", list}};
}

// The two sides differ in skill level and HP (own 2 and 500, enemy 3 and 700), so a ticket built
// with the sides swapped has another text. No Ticket is set: a test of the ready answer or the
// ticket check adds its own.
Json info(int64_t seed) {
    return Json{{"RandomSeed", seed}, {"MaxRoundNum", 30}, {"SelfHeroList", sideOf(battleHero(2, 500))},
                {"EnemyHeroList", sideOf(battleHero(3, 700))}};
}

// Fixture with a logged-in account and a fresh combat system. The tests either call the ticket
// functions directly or feed answers through the net handler as if a server had sent them, then
// look at the global battle state and at what the transport recorded.
class NetMsgBattleTest : public nettest::NetTest {
protected:
    NetMsgBattleTest() {
        // The login ticket given here is the one the expected tickets below are built with, so
        // both sides of each comparison sign with the same text.
        login->markLoggedIn(Json(7), "account", kLoginTicket);
        g_CombatSystem = kqCombatSystem::create();
    }
    // Wraps the data in a message with return code 0, so it goes down the handler's path for a
    // successful answer.
    void answer(int msgId, const Json& data) { net().HandlerMsg(nettest::answerText(msgId, nettest::retMsg(0, data))); }
};

TEST_F(NetMsgBattleTest, TheResultTicketSignsTheLabelledValuesWithWholeNumbersAsDigits) {
    // The seed is a floating-point 4096.0 on purpose: the ticket must contain 4096, without a
    // decimal point or a fraction.
    const Json result = 3, energy = 100, seed = 4096.0, level = 10015, player = 0;
    EXPECT_EQ(
        kqBattleExchange::getCombatCheckTicket(&result, &energy, &seed, &level, &player),
        upperMd5(std::string("Result:3;Energy:100;RandomSeed:4096;LevelId:10015;PlayerId:0;Ticket:") + kLoginTicket));
    // An absent value counts as 0; a fraction keeps its shortest form; a text stands as it is.
    const Json percent = 12.5, text = "0042";
    // Energy and seed are the two present values here, so the text reads Energy:12.5 and
    // RandomSeed:0042. The leading zeros survive because a text is not turned into a number first.
    EXPECT_EQ(
        kqBattleExchange::getCombatCheckTicket(nullptr, &percent, &text, nullptr, nullptr),
        upperMd5(std::string("Result:0;Energy:12.5;RandomSeed:0042;LevelId:0;PlayerId:0;Ticket:") + kLoginTicket));
}

TEST_F(NetMsgBattleTest, AStartTicketOfTheSeedAloneOrOfTheHeroValuesPasses) {
    Json battle = info(4711);
    // The short form is the digest of the seed's digits alone, with no login ticket in front.
    battle["Ticket"] = upperMd5("4711");
    EXPECT_TRUE(kqBattleExchange::checkStartCombatTicket(&battle));
    // Enemy side first, then the own side: six skill levels and twelve values a hero.
    const std::string enemy = "30000070011111111111", own = "20000050011111111111";
    // The long form joins the login ticket, the enemy digits, the own digits and the seed without
    // separators, so the order of the parts is all that tells them apart.
    battle["Ticket"] = upperMd5(kLoginTicket + enemy + own + "4711");
    EXPECT_TRUE(kqBattleExchange::checkStartCombatTicket(&battle));
    // A side of no waves adds nothing.
    battle["EnemyHeroList"]["FightSideListLen"] = 0;
    // Only the length was set to 0 and the enemy list still holds its wave, so this passes only if
    // the check counts waves by FightSideListLen and not by the list's size.
    battle["Ticket"] = upperMd5(kLoginTicket + own + "4711");
    EXPECT_TRUE(kqBattleExchange::checkStartCombatTicket(&battle));
    // The ticket that passed before fails now, because it still signs the enemy digits that the
    // zero length leaves out.
    battle["Ticket"] = upperMd5(kLoginTicket + enemy + own + "4711");
    EXPECT_FALSE(kqBattleExchange::checkStartCombatTicket(&battle));
    // A missing battle info is refused with false.
    EXPECT_FALSE(kqBattleExchange::checkStartCombatTicket(nullptr));
}

TEST_F(NetMsgBattleTest, AReadyAnswerWithABadTicketStartsNothing) {
    // A known seed other than 4711 makes it visible whether the answer got as far as seeding the
    // formula.
    kqCombatFormula::setRandomSeed(1);
    Json battle = info(4711);
    battle["Ticket"] = "not the ticket";
    // A refused answer must leave no trace but the log line: the combat type stays unknown and the
    // seed stays 1.
    answer(MSG_ID::LevelBattleReady_Ack, Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10015}, {"BattleInfo", battle}});
    EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_UNKNOWN);
    EXPECT_EQ(kqCombatFormula::getRandomSeed(), 1);
    EXPECT_EQ(countLogs("start ticket does not match"), 1);

    battle["Ticket"] = upperMd5("4711");
    // The same answer with a good ticket. It has to come second, since it changes the combat type
    // and the seed that the refusal is checked against.
    answer(MSG_ID::LevelBattleReady_Ack, Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10015}, {"BattleInfo", battle}});
    EXPECT_EQ(g_CombatSystem->combatType, COMBAT_TYPE_LEVEL);
    EXPECT_EQ(kqCombatFormula::getRandomSeed(), 4711);
    // The battle is set up but waits in the Ready state.
    EXPECT_EQ(g_CombatStateMachine->getCurrStateId(), CombatState_Ready);
}

// Follows one campaign battle from the ready answer through the sent result to the result's
// answer. The flag breqCombatResult marks the time between the last two.
TEST_F(NetMsgBattleTest, TheCampaignResultIsPendingUntilItsOwnAnswer) {
    Json battle = info(4096);
    battle["Ticket"] = upperMd5("4096");
    answer(MSG_ID::LevelBattleReady_Ack, Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10015}, {"BattleInfo", battle}});
    // The result is set by hand instead of playing the battle out, so the values to be signed are
    // known.
    g_CombatSystem->combatResult->clientBattleResult.Result = 3;
    g_CombatSystem->combatResult->sendServerResult();
    // The last envelope is taken because the battle's start may have sent messages of its own.
    const Json sent = transport->envelope(transport->sent.size() - 1);
    // An ASSERT, since the fields read below make sense only in a result request.
    ASSERT_EQ(sent["Header"]["MsgID"], MSG_ID::LevelBattleResultSyn_Req);
    const Json& msg = sent["Msg"];
    EXPECT_EQ(msg["FormationId"], -1);  // no ready request of this account
    EXPECT_EQ(msg["LayOut"], "");
    EXPECT_EQ(msg["RandomSeed"], 4096);
    // The ticket signs the same seed and level that the ready answer brought; energy and player id
    // count as 0 in this battle.
    EXPECT_EQ(
        msg["BattleResult"]["Ticket"],
        upperMd5(std::string("Result:3;Energy:0;RandomSeed:4096;LevelId:10015;PlayerId:0;Ticket:") + kLoginTicket));

    // An unrelated answer arrives first. If any answer cleared the flag, the result would stop
    // being pending before the server had confirmed it.
    answer(MSG_ID::GetNotice_Ack, Json::object());
    EXPECT_TRUE(g_CombatSystem->combatResult->breqCombatResult);
    answer(MSG_ID::LevelBattleResultSyn_Ack, Json{{"Result", 3}});
    EXPECT_FALSE(g_CombatSystem->combatResult->breqCombatResult);
    // The answer's data stays readable after the flag is cleared.
    EXPECT_EQ(kqCombatResult::runningAnswer()["Result"], 3);
}

// A chapter's end brings god equipment: the result's list replaces the player's whole, and a
// result without one leaves it as it was.
TEST_F(NetMsgBattleTest, TheCampaignResultsGodEquipmentReplacesThePlayersAndOneWithoutItLeavesIt) {
    // The list after the chapter's end: template 1 as before and template 2 new. Comparing the
    // whole object later shows a replacement, where an appended list would hold three entries.
    const Json two = Json::parse(R"({"GodEquipListLen": 2, "GodEquipList": [{"TemplateId": 1, "Level": 5},
                                                                             {"TemplateId": 2, "Level": 1}]})");
    (*g_GameData)["GodEquipsInfo"] = Json::parse(R"({"GodEquipListLen": 1, "GodEquipList": [{"TemplateId": 1, "Level": 5}]})");
    int listEvents = 0;
    // The shared int serves only as a unique address to register and unregister the event under.
    auto owner = std::make_shared<int>(0);
    g_GameEventMgr->registerEvent(owner.get(), [&] {
        // Sent once the list is stored.
        EXPECT_EQ((*g_GameData)["GodEquipsInfo"], two);
        ++listEvents;
    }, kqGameEvent::Event_GodEquip_ListDataAck);
    answer(MSG_ID::LevelBattleResultSyn_Ack, Json{{"Result", 3}, {"GodEquipsInfo", two}});
    EXPECT_EQ(listEvents, 1);
    // Template 2 exists only in the new list, so finding it shows that the handler works from the
    // replaced data too.
    ASSERT_TRUE(g_Self->kGodEquipHandler->getGodEquipData(2));
    // The callback refers to local variables of this test, so it must be taken off before they go.
    g_GameEventMgr->unregisterEvent(owner.get(), kqGameEvent::Event_GodEquip_ListDataAck);
    // This answer has no GodEquipsInfo at all, which must not be taken for an empty list.
    answer(MSG_ID::LevelBattleResultSyn_Ack, Json{{"Result", 0}});
    EXPECT_EQ((*g_GameData)["GodEquipsInfo"], two);
}

// The result carries the lineup of the account's last ready request, and a logout forgets
// it, so the next account's result never carries the last one's.
TEST_F(NetMsgBattleTest, TheResultCarriesTheAccountsLastReadyLineup) {
    // Twelve cells with hero 1025 in the fifth, so the position in the lineup is compared as well
    // as the hero.
    const Json layOut = Json::array({0, 0, 0, 0, 1025, 0, 0, 0, 0, 0, 0, 0});
    // This request is what stores formation 3 and the lineup; the result request below is not
    // given the lineup.
    kqNetMsgBattle::LevelBattleReady_Req(1, 1, 10015, 3, layOut);
    kqNetMsgBattle::LevelBattleResultSyn_Req(1, 1, 10015, 3);
    Json msg = transport->envelope(transport->sent.size() - 1)["Msg"];
    EXPECT_EQ(msg["FormationId"], 3);
    EXPECT_EQ(msg["LayOut"], layOut);

    net().resetAccountState();  // what a logout does
    // The arguments are the same as before the reset, so the change to -1 and an empty text can
    // come only from the forgotten lineup.
    kqNetMsgBattle::LevelBattleResultSyn_Req(1, 1, 10015, 3);
    msg = transport->envelope(transport->sent.size() - 1)["Msg"];
    EXPECT_EQ(msg["FormationId"], -1);
    EXPECT_EQ(msg["LayOut"], "");
}

// A local battle has no server to answer it, so sending its result must raise the answer event by
// itself, put nothing on the wire and clear the pending flag within the same call.
TEST_F(NetMsgBattleTest, ALocalBattlesResultIsAnsweredAtOnceAndLeavesNothingPending) {
    int answered = 0;
    engine::RefPtr<engine::Node> owner = engine::Node::create();
    g_GameEventMgr->registerEvent(owner.get(), [&] { ++answered; }, kqGameEvent::Event_LevelBattleResultSyn_Ack);
    Json record = Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 1001}, {"BattleInfo", info(5)}};
    // The battle is started directly from a record, not through a ready answer, and the record
    // carries no ticket.
    g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, record);
    // Counted after the start, so that only messages sent by the result would show.
    const size_t before = transport->sent.size();
    g_CombatSystem->combatResult->sendServerResult();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(transport->sent.size(), before);
    EXPECT_FALSE(g_CombatSystem->combatResult->breqCombatResult);
    // The battle's own record stands in as the answer: its level 1001 is found there.
    EXPECT_EQ(kqCombatResult::runningAnswer()["ForceLevelId"], 1001);
    // So a failure of the next request is no result's.
    net().HandlerMsg("response failed");
    EXPECT_EQ(lastBubble(), getStringTable(500014));
    // The callback counts into a local variable, so it is removed before the test ends.
    g_GameEventMgr->unregisterEvent(owner.get(), kqGameEvent::Event_LevelBattleResultSyn_Ack);
}

}  // namespace
