// The hero requests against the stand-in server: what goes out, what the server answers from
// its heroes, bag and fragments, and what the player model and its events show after.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/StandInRequestsSupport.hpp"

namespace {

using standin::Json;

// Sends hero requests straight from kqNetMsgHero, with no window involved, and compares what the
// client model, its events and the bubble show once flush has brought the answers. Each test
// starts its player from this record, so the amounts expected below are worked out from it and
// shift when it changes. Some requests read state written before the call, such as the swap's
// source hero or the operation level, so the setter has to come first. Results are read through
// game(), while serverGame() alters the server's side.
const char* const kHeroes = R"({
    "BaseInfo": {"PlayerId": 100001, "Level": 20,
                 "Wealth": {"MoneyDiamond": 100, "MoneyGold": 20000, "Food": 0, "Junling": 3600, "Soal": 0}},
    "HeroList": {"HeroDataList": [
        {"TemplateId": 1001, "Level": 10, "Exp": 0, "Star": 1, "SkillPoint": 1, "Skill0Level": 0, "Skill1Level": 2,
         "EquipData": {"EquipCount": 1, "EquipDatas": [{"ItemId": 7, "TemplateId": 1001001, "Count": 1, "Level": 1}]}},
        {"TemplateId": 1002, "Level": 5, "Exp": 0, "Star": 2, "SkillPoint": 0}]},
    "BagInfo": {"BagItemInfo": {"BagEquipList": [{"ItemId": 1, "TemplateId": 4001001, "Count": 3}, {"ItemId": 2, "TemplateId": 9000013, "Count": 3}]},
                "HeroFragInfo": {"HeroFragList": [{"TemplateId": 1003, "Count": 20}, {"TemplateId": 1002, "Count": 50}]},
                "EquipFragInfo": {"EquipFragList": []}},
    "TrainRoomInfo": {"FreeRoomInfo": [], "TrainingRoomInfo": {"TrainingRoomList": []}},
    "CommonInfo": {"HeroResetLeftTm": 0}
})";

class HeroRequestsTest : public standin::StandInTest {
public:
    HeroRequestsTest() {
        items({});
        start(Json::parse(kHeroes));
    }
    kqHeroHandler& heroes() { return *g_Self->kHeroHandler; }
    // A hero not held yields a null value, so comparing with Json() can prove a hero gone;
    // indexing that null throws, which fails the test. It is static because a reference is
    // returned.
    const Json& hero(int tid) {
        static const Json none;
        const Json* h = heroes().getHeroByTemplateId(tid);
        return h ? *h : none;
    }
    double wealth(const char* key) { return game()["BaseInfo"]["Wealth"].value(key, 0.0); }
    // The brackets make the match exact: code 100 does not match a bubble holding [1003].
    bool refusedWith(int code) { return lastBubble().find("[" + std::to_string(code) + "]") != std::string::npos; }
};

// One row of the request table. The events are compared whole, in order and with repeats; check
// may be null when the bubble and events say enough.
struct HeroCase {
    const char* name;
    std::function<void(HeroRequestsTest&)> send;
    int refusal;  // 0: answered
    std::vector<std::string> events;
    std::function<void(HeroRequestsTest&)> check;
};

TEST_F(HeroRequestsTest, EachRequestAgainstTheStandIn) {
    // Gold runs through the rows: 20000 - 2000 for the refinement = 18000, - 5000 for composing =
    // 13000, - 10000 for star 3 = 3000, and room 1 costs nothing. A row added or moved that spends
    // gold changes the later amounts.
    const std::vector<HeroCase> cases = {
        {"fetch", [](auto&) { kqNetMsgHero::GetHeroData_Req(1001); }, 0, {"Event_Update_Hero"},
         [](auto& t) { EXPECT_EQ(t.lastBody()["RoleId"], 100001); }},
        {"fetch of a hero not held", [](auto&) { kqNetMsgHero::GetHeroData_Req(9999); }, 1003, {}, nullptr},
        {"gold refinement", [](auto&) { kqNetMsgHero::RefreshHeroAttr_Req(1001, 1); }, 0,
         {"Event_Update_Hero", "Event_Update_Wealth"},
         [](auto& t) {
             EXPECT_EQ(t.wealth("MoneyGold"), 18000) << "ceil((10 + 1) / 10) x 1000";
             ASSERT_EQ(t.shown.refinements.size(), 1u);
             EXPECT_TRUE(t.shown.refinements[0]["ExtraAttrData"].contains("NewForceEx"));
         }},
        {"take the refinement", [](auto&) { kqNetMsgHero::ReplaceHeroAttr_Req(1001); }, 0,
         {"Event_Update_Hero", "Event_HeroXilianResult"},
         [](auto& t) {
             // back() on an empty list is undefined, so the assertion leaves the check first.
             ASSERT_FALSE(t.shown.refinements.empty());
             EXPECT_EQ(t.hero(1001)["ForceEx"], t.shown.refinements.back()["ExtraAttrData"]["NewForceEx"]);
         }},
        {"keep attributes with nothing refined", [](auto&) { kqNetMsgHero::KeepHeroOldAttr_Req(1001); }, 1003,
         {"Event_HeroXilianResult"}, nullptr},
        {"experience", [](auto&) { kqNetMsgHero::EatExp_Req(1001, 1, 4001001, 2); }, 0,
         {"Event_Update_Bag", "Event_Update_Hero", "Event_HeroAddExp", "Event_ItemUse_Ack"},
         [](auto& t) {
             // Two items of 100 (their contains) on the shipped curve: 50, 50 and 60 take level 10 to 13.
             EXPECT_EQ(t.hero(1001)["Level"], 13);
             // Two items give 200 and the three levels take 160, which leaves 40.
             EXPECT_EQ(t.hero(1001)["Exp"], 40);
             EXPECT_EQ(g_Self->kBagHandler->getItemCountByTemplateId(4001001), 1);
         }},
        {"experience from an item of another template", [](auto&) { kqNetMsgHero::EatExp_Req(1001, 1, 4001002, 1); },
         1003, {}, nullptr},
        {"compose from fragments", [](auto& t) {
             t.heroes().setNewHeroTemplateId(1003);
             kqNetMsgHero::UpgradeHeroStar_Req(1003);
         }, 0, {"Event_Update_Wealth", "Event_Update_HeroFragInfo", "Event_Update_Hero", "Event_Update_NewHero"},
         [](auto& t) {
             EXPECT_EQ(t.hero(1003)["Star"], 2) << "born at its start star, whose fragments it took";
             EXPECT_EQ(t.wealth("MoneyGold"), 13000) << "the star table's 5000 gold of its start star 2";
             // The answer uses up the pending id, so the star-up row that follows starts with
             // none.
             EXPECT_EQ(t.heroes().getNewHeroTemplateId(), 0);
         }},
        {"star-up", [](auto&) { kqNetMsgHero::UpgradeHeroStar_Req(1002); }, 0,
         {"Event_Update_Wealth", "Event_Update_HeroFragInfo", "Event_Update_Hero", "Event_Update_NewHero",
          "Event_HeroStarUp"},
         [](auto& t) {
             EXPECT_EQ(t.hero(1002)["Star"], 3);
             EXPECT_EQ(t.wealth("MoneyGold"), 3000) << "the star table's 10000 gold of star 3";
         }},
        {"star-up without fragments", [](auto&) { kqNetMsgHero::UpgradeHeroStar_Req(1001); }, 1018, {}, nullptr},
        {"skill without points", [](auto& t) {
             // Hero 1002 has no skill points, so the server refuses. An accepted request would
             // reset this level to -1.
             t.heroes().setOpSkillLevel(1);
             kqNetMsgHero::UpgradeSkill_Req(0, 1002, 100201);
         }, 1013, {}, [](auto& t) { EXPECT_EQ(t.heroes().getOpSkillLevel(), 1) << "a refused request leaves it"; }},
        {"open a room", [](auto&) { kqNetMsgHero::OpenTrainRoom_Req(1); }, 0,
         {"Event_Update_Wealth", "Event_HeroTrainChange", "Event_HeroTrainOpen"},
         [](auto& t) {
             EXPECT_EQ(t.heroes().openIndex(), 1);
             EXPECT_EQ(t.wealth("MoneyGold"), 3000) << "room 1 opens for 0 gold";
             EXPECT_EQ(t.heroes().getHeroTrainRoomInfo(1).open, true);
         }},
        {"train in a room when the diamonds are gone", [](auto& t) {
             // The server's copy alone is emptied, so the refusal rests on its count and not on
             // the client's.
             t.serverGame()["BaseInfo"]["Wealth"]["MoneyDiamond"] = 0;
             kqNetMsgHero::HeroTrain_Req(1, 1001, 2);
         }, 1005, {}, nullptr},
        {"train for gold that is short", [](auto&) {
             // Type 1 is paid in gold, of which 3000 is left by now; type 2 in the row above asks
             // for diamonds.
             kqNetMsgHero::HeroTrain_Req(1, 1001, 1);
         }, 1004, {}, nullptr},
        {"collect from a room where nobody trains", [](auto&) { kqNetMsgHero::HeroCompleteTrain_Req(1); }, 1003, {}, nullptr},
        {"guided level-up", [](auto&) { kqNetMsgHero::HeroUpgrade_Req(1002); }, 0,
         {"Event_Update_Bag", "Event_Update_Hero", "Event_Update_Hero", "Event_HeroAddExp"},
         [](auto& t) {
             EXPECT_EQ(t.hero(1002)["Level"], 6);
             ASSERT_EQ(t.shown.useItems.size(), 1u);
             // The experience row left one of the three items, and this level-up takes it.
             EXPECT_EQ(t.shown.useItems[0].templateId, 4001001);
             EXPECT_EQ(t.shown.useItems[0].count, 1);
         }},
        {"move all equipment", [](auto&) {
             // The request's argument names just the target; the source is written beforehand and
             // goes out as SrcHero.
             kqNetMsgHero::setSwapSourceHero(1001);
             kqNetMsgHero::SwapHeroAllEquip_Req(1002);
         }, 0, {"Event_Update_Hero", "Event_Update_Hero"},
         [](auto& t) {
             EXPECT_EQ(t.lastBody()["SrcHero"], 1001);
             EXPECT_EQ(t.hero(1002)["EquipData"]["EquipDatas"][0]["ItemId"], 7);
         }},
    };
    // The cases run in turn on one player: each starts from what the ones before left.
    for (const HeroCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An answered row demands an empty bubble, so text left by a refused row before it would
        // fail it.
        g_Bubble->clearLastBubbleText();
        // The event list grows across the rows; this mark cuts out the row's own part.
        const size_t first = shown.events.size();
        c.send(*this);
        flush();
        if (c.refusal) {
            EXPECT_TRUE(refusedWith(c.refusal)) << lastBubble();
        } else {
            EXPECT_EQ(lastBubble(), "");
        }
        // Refused rows are compared too, as a refusal can come with events: keeping attributes
        // raises Event_HeroXilianResult on sending, before the 1003 arrives.
        EXPECT_EQ(eventsSince(first), c.events);
        if (c.check) c.check(*this);
    }
}

TEST_F(HeroRequestsTest, SkillEffectFollowsTheOperationLevelOnce) {
    // The level written before the request picks the effect: 0 gives effect 14, and the 1 used
    // further down gives effect 2.
    heroes().setOpSkillLevel(0);
    kqNetMsgHero::UpgradeSkill_Req(0, 1001, 100101);
    flush();
    ASSERT_EQ(shown.effects.size(), 1u);
    EXPECT_EQ(shown.effects[0].first, 14) << "activation";
    EXPECT_EQ(hero(1001)["Skill0Level"], 1);

    // The first raise took the hero's one point, so the server needs more before it grants two
    // further raises.
    serverGame()["HeroList"]["HeroDataList"][0]["SkillPoint"] = 5;
    heroes().setOpSkillLevel(1);
    kqNetMsgHero::UpgradeSkill_Req(1, 1001, 100102);
    // Both requests leave before either answer. The first answer shows its effect and resets the
    // level to -1; the second still raises the skill, 2 to 3 to 4, but shows nothing.
    kqNetMsgHero::UpgradeSkill_Req(1, 1001, 100102);
    flush();
    ASSERT_EQ(shown.effects.size(), 2u) << "the second answer came after the level was reset";
    EXPECT_EQ(shown.effects[1].first, 2);
    EXPECT_EQ(hero(1001)["Skill1Level"], 4);
    EXPECT_EQ(heroes().getOpSkillLevel(), -1);
}

TEST_F(HeroRequestsTest, OnlyAResetOfTypeZeroStartsTheCoolDown) {
    kqNetMsgHero::HeroReset_Req(1001, 1);
    flush();
    EXPECT_EQ(game()["CommonInfo"]["HeroResetLeftTm"], 0);
    EXPECT_EQ(hero(1001)["Level"], 1);
    EXPECT_EQ(g_Self->kBagHandler->getItemCountByTemplateId(9000013), 2) << "a rebirth takes one stone";
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["MoneyDiamond"], 100);

    kqNetMsgHero::HeroReset_Req(1002, 0);
    flush();
    EXPECT_EQ(game()["CommonInfo"]["HeroResetLeftTm"], 259200);
}

TEST_F(HeroRequestsTest, TwoResetsInFlightEachReadTheirOwnType) {
    // Answered in the opposite order: each answer still reads its own request's type.
    kqNetMsgHero::HeroReset_Req(1002, 0);
    // If the type sat in one shared slot, this 1 would replace the 0 sent for hero 1002, and no
    // cool-down would start.
    kqNetMsgHero::HeroReset_Req(1001, 1);
    flushReversed();
    EXPECT_EQ(game()["CommonInfo"]["HeroResetLeftTm"], 259200);

    // A refused reset leaves nothing for a later answer to read.
    (*g_GameData)["CommonInfo"]["HeroResetLeftTm"] = 0;
    kqNetMsgHero::HeroReset_Req(1001, 0);  // level 1 now: refused
    flush();
    serverGame()["HeroList"]["HeroDataList"][0]["Level"] = 9;
    // Had the refused request left its type 0 behind, this answer would read it and set 259200
    // where 0 has to stay.
    kqNetMsgHero::HeroReset_Req(1001, 1);
    flush();
    EXPECT_EQ(game()["CommonInfo"]["HeroResetLeftTm"], 0);
}

TEST_F(HeroRequestsTest, ResetGainsAreTheirOwnAndWaitForTheRebirthWindow) {
    g_Self->setAwardListGet({{1, -1, {999}}});  // left by an earlier answer
    kqNetMsgHero::HeroReset_Req(1001, 1);
    flush();
    EXPECT_TRUE(shown.popups.empty());
    // Level 10 at no experience of its own: its levels come back as experience items alone
    // (no skill points, no stars above its start), the largest first; the piece it wore
    // (its level-1 sword) comes back into the bag too, the hero wearing nothing.
    std::vector<long long> exp, pieces;
    // Ids outside 4004000 to 4004004 go to pieces, so the 999 set before the reset would turn up
    // there and break the comparison with 1001001 alone.
    for (const auto& award : g_Self->awardListGet())
        (award.awardId >= 4004000 && award.awardId <= 4004004 ? exp : pieces).push_back(award.awardId);
    ASSERT_FALSE(exp.empty());
    // Reverse iterators turn the ascending check into a descending one; equal ids side by side
    // pass.
    EXPECT_TRUE(std::is_sorted(exp.rbegin(), exp.rend()));
    EXPECT_EQ(pieces, (std::vector<long long>{1001001}));
    EXPECT_TRUE(hero(1001)["EquipData"]["EquipDatas"].empty());
    const Json& bag = game()["BagInfo"]["BagItemInfo"]["BagEquipList"];
    EXPECT_TRUE(std::any_of(bag.begin(), bag.end(), [](const Json& e) { return e["ItemId"] == 7; })) << "with its item id";
}

TEST_F(HeroRequestsTest, SoulExchangeWaitsForTheDecompositionWindow) {
    kqNetMsgHero::HeroExchangeSoal_Req({1002}, {{1003, 4}});
    flush();
    EXPECT_EQ(lastBody()["FragTids"], Json::parse("[[1003, 4]]"));
    EXPECT_TRUE(shown.popups.empty());
    // The hero gives 100, each fragment of the quality-5 hero the configuration's 120.
    EXPECT_EQ(game()["BaseInfo"]["Wealth"]["Soal"], 580);
    EXPECT_EQ(hero(1002), Json());
    // The soul was already added to the model; the popup is what waits, and this call releases it.
    g_Self->endShowAwardGetList();
    ASSERT_EQ(shown.popups.size(), 1u);
    // 100 for the hero + 4 x 120 for the fragments = 580, shown as one entry.
    EXPECT_EQ(shown.popups[0], (kqAwardGetList{{10, -1, {580}}}));
}

TEST_F(HeroRequestsTest, ASwapSendsOnlyASourceWrittenForIt) {
    kqNetMsgHero::setSwapSourceHero(1001);
    kqNetMsgHero::SwapHeroAllEquip_Req(1002);
    const size_t sent = sentCount();
    // The first swap used up the written source, so this one stops before sending and logs once.
    kqNetMsgHero::SwapHeroAllEquip_Req(1001);
    EXPECT_EQ(sentCount(), sent) << "no source hero was written for the second swap";
    EXPECT_EQ(countLogs("no source hero"), 1);
}

TEST_F(HeroRequestsTest, RefusingTheRefinementClosesTheResultAtOnce) {
    kqNetMsgHero::RefreshHeroAttr_Req(1001, 1);
    flush();
    const size_t first = shown.events.size();
    kqNetMsgHero::KeepHeroOldAttr_Req(1001);
    EXPECT_EQ(eventsSince(first), std::vector<std::string>{"Event_HeroXilianResult"}) << "before the answer";
    // Sent while the keep is still unanswered. The keep is answered first and drops the roll, so
    // this request finds none to take.
    kqNetMsgHero::ReplaceHeroAttr_Req(1001);
    EXPECT_EQ(eventsSince(first).size(), 1u) << "taking it waits for the answer";
    flush();
    EXPECT_EQ(hero(1001).value("ForceEx", -1), 0) << "kept: the old attributes stay, none refined";
}

}  // namespace
