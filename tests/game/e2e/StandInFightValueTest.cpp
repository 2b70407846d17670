// A hero the stand-in brings is worth what the client's own reckoning says: its star-up tab
// foretells a fight value as the level and quality's value of the fight-value table times the
// star's factor of the hero table, so a new hero's FightValue is that product at its level,
// quality and starting star, and the star-up's gain is the one the tab foretold. What a hero
// wears counts too: every action on its pieces, its level or its stars answers its record with
// the values the client then shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetail_Upgrade.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerHoldings.hpp"
#include "server/kqServerStage.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

class StandInFightValueTest : public BattleSystemTest {
protected:
    // The client's reckoning of a hero record's worth.
    static double clientFightValue(const Json& hero) {
        const int id = hero["TemplateId"].get<int>();
        const double base =
            kqTables::get<kqHeroFightvalueTable>().getFightValue(hero["Level"].get<int>(), hero["Quality"].get<int>()).value_or(-1);
        return base * kqTables::get<kqHeroTable>().getHeroStarRate(id, hero["Star"].get<int>());
    }
};

TEST_F(StandInFightValueTest, ATavernHeroIsWorthWhatTheClientReckonsAtItsStartingStar) {
    // Heroes starting at one, two and three stars, and a troop.
    const int heroes[] = {1021, 1002, 1001, 21};
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "early");
    Json& game = fixture["EnterGame"];
    Json pool = Json::array();
    for (int id : heroes) {
        Json& list = game["HeroList"]["HeroDataList"];
        for (size_t i = list.size(); i-- > 0;)
            if (list[i]["TemplateId"] == id) list.erase(list.begin() + static_cast<long>(i));
        pool.push_back({{"AwardType", 4}, {"AwardId", id}, {"AwardCount", 1}});
    }
    game["BarPool"] = pool;
    game["BarInfo"]["Advance"]["IsFirstGame"] = 0;
    game["BaseInfo"]["Wealth"]["MoneyDiamond"] = 100000;
    kqserver::PlayerState state(std::move(fixture));
    state.answerHttp(MSG_ID::Enter_Game_Req, Json::object(), {});
    const Json out = state.answerHttp(MSG_ID::BarGame_Req, {{"Type", EBarGameType::Advance}, {"Time", EBarGameTimeType::TenTime}}, {})["Msg"];
    ASSERT_EQ(out["Ret"], 0) << out.dump();
    const Json& brought = out["RetData"]["DataChange"]["Hero"]["New"]["HeroDataList"];
    ASSERT_EQ(brought.size(), std::size(heroes));
    for (const Json& hero : brought) {
        SCOPED_TRACE(hero["TemplateId"].dump());
        EXPECT_EQ(hero["Star"], kqTables::get<kqHeroTable>().getRecord(hero["TemplateId"].get<int>())->startNum.value_or(-1));
        ASSERT_TRUE(hero["FightValue"].is_number());
        EXPECT_GT(hero["FightValue"].get<double>(), 0);
        EXPECT_EQ(hero["FightValue"].get<double>(), std::round(clientFightValue(hero)));
    }
}

// The record of a hero as the answer's DataChange sends it back; null when it does not.
const Json* sentBack(const Json& answer, int templateId) {
    const Json& list = answer["RetData"]["DataChange"]["Hero"]["Change"]["HeroDataList"];
    if (!list.is_array()) return nullptr;
    for (const Json& hero : list)
        if (hero["TemplateId"] == templateId) return &hero;
    return nullptr;
}

double itemGrowth(int templateId) { return kqTables::get<kqItemTable>().getRecord(templateId)->mainPropGrouth.value_or(-1); }

TEST_F(StandInFightValueTest, EveryActionOnAHerosPiecesLevelOrStarsSendsItBackWithTheValuesTheyMake) {
    // Hero 1001 (level 12 of a level-12 lord) wears a mount, an armour (piece 5002, a share gem in
    // its hole) and a cloak; the bag holds an iron sword of +24 attack (5004); the level-8 hero
    // 1002 at two stars holds sixty of his fragments.
    using Check = std::function<void(const Json& before, const Json& after, kqserver::PlayerState& state)>;
    struct Case {
        const char* name;
        int heroId, msgId;
        const char* body;
        Check check;
    } const cases[] = {
        {"the sword put on", 1001, MSG_ID::SwapEquip_Req,
         R"({"SrcSlot": {"BagType": 1, "BagParam": -1, "ItemId": 5004}, "DstSlot": {"BagType": 2, "BagParam": 1001, "ItemId": -1}})",
         [](const Json& before, const Json& after, kqserver::PlayerState&) {
             EXPECT_EQ(after["PhysicAttack"].get<double>() - before["PhysicAttack"].get<double>(), 24) << "its tip's +24";
             EXPECT_EQ(after["FightValue"].get<double>() - before["FightValue"].get<double>(), 24);
         }},
        {"the armour upgraded once", 1001, MSG_ID::UpgradeEquip_Req,
         R"({"EquipSlot": {"BagType": 2, "BagParam": 1001, "ItemId": 5002}, "OptType": 1})",
         [](const Json& before, const Json& after, kqserver::PlayerState&) {
             EXPECT_EQ(after["PhysicDefend"].get<double>() - before["PhysicDefend"].get<double>(), itemGrowth(1110001));
             EXPECT_EQ(after["FightValue"].get<double>() - before["FightValue"].get<double>(), itemGrowth(1110001));
         }},
        {"every piece upgraded", 1001, MSG_ID::UpgradeHeroAllEquip_Req, R"({"TemplateId": 1001})",
         [](const Json& before, const Json& after, kqserver::PlayerState& state) {
             // The armour and the cloak from level 5 to the lord's 12, the mount from 10, for the
             // gold the window's total showed.
             for (const Json& piece : after["EquipData"]["EquipDatas"]) EXPECT_EQ(piece["Level"], 12) << piece.dump();
             EXPECT_EQ(after["PhysicDefend"].get<double>() - before["PhysicDefend"].get<double>(), 7 * itemGrowth(1110001));
             EXPECT_EQ(after["MagicDefend"].get<double>() - before["MagicDefend"].get<double>(), 7 * itemGrowth(1110002));
             EXPECT_GT(after["PhysicAttack"].get<double>(), before["PhysicAttack"].get<double>()) << "the mount's share grew";
             EXPECT_GT(after["FightValue"].get<double>(), before["FightValue"].get<double>() + 7 * itemGrowth(1110001));
             std::vector<Json> worn(before["EquipData"]["EquipDatas"].begin(), before["EquipData"]["EquipDatas"].end());
             EXPECT_EQ(120000 - state.fixture()["EnterGame"]["BaseInfo"]["Wealth"]["MoneyGold"].get<double>(),
                       kqAutoIntensifyWnd::getCostforForgeAllequip(worn, 12));
         }},
        {"the armour's gem taken out", 1001, MSG_ID::EquipGemRemove_Req,
         R"({"EquipSlot": {"BagType": 2, "BagParam": 1001, "ItemId": 5002}, "HoleIndex": 1})",
         [](const Json& before, const Json& after, kqserver::PlayerState&) {
             EXPECT_LT(after["PhysicAttack"].get<double>(), before["PhysicAttack"].get<double>()) << "its share of attack gone";
             EXPECT_LT(after["FightValue"].get<double>(), before["FightValue"].get<double>());
         }},
        {"experience eaten", 1002, MSG_ID::EatExp_Req, R"({"TemplateId": 1002, "ItemId": 5010, "ItemTemplateId": 4004000, "Count": 1})",
         [](const Json& before, const Json& after, kqserver::PlayerState&) {
             EXPECT_GT(after["Level"].get<int>(), before["Level"].get<int>());
             EXPECT_GT(after["PhysicAttack"].get<double>(), before["PhysicAttack"].get<double>());
             EXPECT_EQ(after["FightValue"].get<double>(), std::round(clientFightValue(after))) << "the tab's value at its new level";
         }},
        {"a star up", 1002, MSG_ID::UpgradeHeroStar_Req, R"({"TemplateId": 1002})",
         [](const Json& before, const Json& after, kqserver::PlayerState&) {
             EXPECT_EQ(after["Star"], 3);
             const double base = kqTables::get<kqHeroFightvalueTable>().getFightValue(8, 2).value_or(-1);
             const kqHeroTable& heroes = kqTables::get<kqHeroTable>();
             EXPECT_EQ(after["FightValue"].get<double>(),
                       std::llround(base * heroes.getHeroStarRate(1002, 3) - base * heroes.getHeroStarRate(1002, 2) +
                                    before["FightValue"].get<double>()))
                 << "what the star-up tab foretold";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kqserver::PlayerState state(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "early"));
        state.answerHttp(MSG_ID::Enter_Game_Req, Json::object(), {});
        const Json before = *kqserver::heroOf(const_cast<Json&>(state.fixture())["EnterGame"], c.heroId);
        const Json out = state.answerHttp(c.msgId, Json::parse(c.body), {})["Msg"];
        ASSERT_EQ(out["Ret"], 0) << out.dump();
        const Json* after = sentBack(out, c.heroId);
        ASSERT_NE(after, nullptr) << "the hero is sent back: " << out.dump();
        c.check(before, *after, state);
        EXPECT_EQ(*after, *kqserver::heroOf(const_cast<Json&>(state.fixture())["EnterGame"], c.heroId)) << "as it is kept";
    }
}

}  // namespace
