// Troop kits in whole fights as kq-battle plays them: every death of another fighter, of
// either side, rolls the war drums' passive once; the crossbowmen's automatic shot rolls its
// push back, which makes nothing; the light cavalry swings once.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/gamecore/skill/kqSkillId.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

constexpr int kDrums = 22, kCrossbow = 12, kCavalry = 6;

class TroopFightsTest : public BattleSystemTest {
protected:
    // The fighter with its first three skills at level 10, scaled by `scale`.
    static Json atTen(int templateId, int cell, double scale = 1) {
        Json troop = hero(templateId, cell);
        troop["HeroBaseInfo"]["numScale"] = scale;
        for (int slot = 0; slot < 3; ++slot) troop["HeroMainAttrInfo"]["Skill" + std::to_string(slot) + "Level"] = 10;
        return troop;
    }
};

TEST_F(TroopFightsTest, EveryOtherFightersDeathOfEitherSideRollsThePassiveOnce) {
    // Strong level-10 drums beside a frail spearman, against three spearmen: the spearman and
    // the three enemies die, the last as the fight ends, and no other skill in this fight rolls
    // a chance of 1000 per mille.
    const Json drums = atTen(kDrums, 1, 20);
    Json frail = hero(kChangqiangbing, 2);
    frail["HeroBaseInfo"]["numScale"] = 0.1;
    const Json self = side({wave({drums, frail})});
    const Json enemies =
        side({wave({hero(kChangqiangbing, 1), hero(kChangqiangbing, 2), hero(kChangqiangbing, 3)})});
    const Json out = play(Json{{"BattleInfo", battleInfo(self, enemies, 1, 30)}, {"auto", true}});
    ASSERT_FALSE(out.contains("error")) << out.dump();
    int rolls = 0, deaths[2] = {0, 0};
    auto count = [&](const Json& events) {
        for (const auto& event : events)
            if (event["kind"] == "roll" && event["rate"].get<double>() == 1000) ++rolls;
    };
    for (const auto& round : out["log"]) {
        if (round.contains("events")) count(round["events"]);
        for (const auto& a : round["actions"]) {
            count(a["events"]);
            for (const auto& k : a["kills"]) ++deaths[k["side"] == ForceType::Left ? 0 : 1];
        }
    }
    EXPECT_GT(deaths[0], 0) << "an ally dies";
    EXPECT_GT(deaths[1], 0) << "enemies die";
    EXPECT_EQ(rolls, deaths[0] + deaths[1]);
}

TEST_F(TroopFightsTest, TheCrossbowmensAutomaticShotRollsItsPushBackWhichMakesNothing) {
    // A sturdy level-10 crossbowman against three spearmen.
    const Json self = side({wave({atTen(kCrossbow, 2, 8)})});
    const Json enemies =
        side({wave({atTen(kChangqiangbing, 2, 4), atTen(kChangqiangbing, 4, 4), atTen(kChangqiangbing, 9, 4)})});
    const Json out = play(Json{{"BattleInfo", battleInfo(self, enemies, 1, 30)}, {"auto", true}});
    ASSERT_FALSE(out.contains("error")) << out.dump();
    std::map<int, int> uses;
    std::set<double> ratios;
    int pushRolls = 0;
    for (const auto& round : out["log"])
        for (const auto& a : round["actions"]) {
            if (a["side"] == ForceType::Left) ++uses[a["skill"].get<int>()];
            for (const auto& event : a["events"]) {
                if (event["kind"] == "blow" && event["target"]["side"] == ForceType::Right)
                    ratios.insert(event["ratio"].get<double>());
                if (event["kind"] == "buff") { EXPECT_NE(event["id"], 12) << "the push back makes no buff"; }
                pushRolls += event["kind"] == "roll" && event["rate"].get<double>() == 1000;
            }
        }
    EXPECT_GT(uses[SKILLID_NUBING_0], 0);
    EXPECT_GT(uses[SKILLID_NUBING_2], 0);
    EXPECT_EQ(pushRolls, uses[SKILLID_NUBING_2]) << "one roll of the push back a shot";
    EXPECT_EQ(ratios, (std::set<double>{0.9, 1})) << "the two shots' level-10 values";
}

TEST_F(TroopFightsTest, TheLightCavalryNeverSwingsTwice) {
    // A sturdy level-10 light cavalry against five sturdier spearmen; each of its big skills
    // strikes one enemy at 1.5 with one coma roll.
    const Json self = side({wave({atTen(kCavalry, 2, 40)})});
    std::vector<Json> spearmen;
    for (int cell : {1, 2, 3, 5, 8}) spearmen.push_back(atTen(kChangqiangbing, cell, 20));
    const Json enemies = side({wave(spearmen)});
    const Json out = play(Json{{"BattleInfo", battleInfo(self, enemies, 1, 30)}, {"auto", true}});
    ASSERT_FALSE(out.contains("error")) << out.dump();
    std::map<int, int> uses;
    for (const auto& round : out["log"])
        for (const auto& a : round["actions"]) {
            if (a["side"] != ForceType::Left) continue;
            const int skill = a["skill"];
            ++uses[skill];
            std::vector<double> ratios, comaRolls;
            for (const auto& event : a["events"]) {
                if (event["kind"] == "blow") ratios.push_back(event["ratio"]);
                if (event["kind"] == "roll" && skill == SKILLID_QIANQIBING_1 && event["rate"].get<double>() == 500)
                    comaRolls.push_back(event["draw"]);
            }
            if (skill == SKILLID_QIANQIBING_0) { EXPECT_EQ(ratios, std::vector<double>{1}) << "one swing, at level 10's 1"; }
            if (skill == SKILLID_QIANQIBING_1) {
                EXPECT_EQ(ratios, std::vector<double>{1.5}) << "one enemy at 1.5";
                EXPECT_EQ(comaRolls.size(), 1u) << "the coma at 500 per mille";
            }
        }
    EXPECT_GT(uses[SKILLID_QIANQIBING_0], 0);
}

}  // namespace
