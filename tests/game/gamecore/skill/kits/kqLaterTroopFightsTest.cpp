// More troop kits in whole fights as kq-battle plays them, read from its log: the thunder
// catapult's buff-17 rolls, one per struck enemy, only with its entry passive; the twin
// blades' counter-attack roll after every enemy action that struck them, from the first on; the
// iron cavalry's swing down a whole column, twice exactly when its roll passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/skill/kqSkillId.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace latertroopfights {

using namespace battletest;

constexpr int kPiliche = 19, kShuangdaobing = 4, kTiefutu = 9;

class LaterTroopFightsTest : public BattleSystemTest {
protected:
    // The troop in its cell with every skill at `level`, scaled by `scale`.
    static Json at(int templateId, int cell, int level, double scale = 1) {
        Json troop = hero(templateId, cell);
        troop["HeroBaseInfo"]["numScale"] = scale;
        for (int slot = 0; slot < 6; ++slot) {
            const std::string key = "Skill" + std::to_string(slot);
            if (troop["HeroMainAttrInfo"][key + "Id"].get<int>() > 0) troop["HeroMainAttrInfo"][key + "Level"] = level;
        }
        return troop;
    }
    // Enemies in those cells, of the given scale (the runner sizes fighters by their scale).
    static Json enemiesIn(const std::vector<int>& cells, double scale = 20, int templateId = kDaodunbing) {
        std::vector<Json> heroes;
        for (int cell : cells) {
            heroes.push_back(hero(templateId, cell));
            heroes.back()["HeroBaseInfo"]["numScale"] = scale;
        }
        return side({wave(heroes)});
    }
    Json fight(const Json& self, const Json& enemies, int rounds = 8) {
        const Json out = play(Json{{"BattleInfo", battleInfo(self, enemies, 1, rounds)}, {"auto", true}});
        EXPECT_FALSE(out.contains("error")) << out.dump();
        return out;
    }
    // The left side's actions of one skill.
    static std::vector<Json> actionsOf(const Json& out, int skillId) {
        std::vector<Json> found;
        for (const auto& round : out["log"])
            for (const auto& a : round["actions"])
                if (a["side"] == ForceType::Left && a["skill"] == skillId) found.push_back(a);
        return found;
    }
    static std::vector<Json> eventsOf(const Json& action, const char* kind) {
        std::vector<Json> found;
        for (const auto& event : action["events"])
            if (event["kind"] == kind) found.push_back(event);
        return found;
    }
    static int rollsAt(const Json& action, double rate) {
        int n = 0;
        for (const auto& roll : eventsOf(action, "roll")) n += roll["rate"].get<double>() == rate;
        return n;
    }
};

// ---- The thunder catapult -------------------------------------------------------------------------

TEST_F(LaterTroopFightsTest, TheThunderCatapultRollsBuffSeventeenOnEachStruckEnemyOnlyWithItsEntryPassive) {
    for (int passive : {10, 0}) {
        Json catapult = at(kPiliche, 1, 10, 60);
        catapult["HeroMainAttrInfo"]["Skill2Level"] = passive;
        const Json out = fight(side({wave({catapult})}), enemiesIn({1, 4, 7}));
        const std::vector<Json> attacks = actionsOf(out, SKILLID_PILICHE_0);
        ASSERT_GE(attacks.size(), 3u);
        for (const Json& attack : attacks) {
            const std::vector<Json> blows = eventsOf(attack, "blow");
            EXPECT_EQ(blows.size(), 3u) << "the whole lane";
            for (const Json& blow : blows) EXPECT_DOUBLE_EQ(blow["ratio"].get<double>(), 0.7);
            EXPECT_EQ(rollsAt(attack, 400), passive ? 3 : 0) << "one roll of 0.4 a target, none without the passive";
        }
    }
}

// ---- The twin blades ------------------------------------------------------------------------------

TEST_F(LaterTroopFightsTest, TheTwinBladesRollTheirCounterAttackAfterEveryEnemyActionThatStruckThem) {
    for (int passive : {10, 0}) {
        Json blades = at(kShuangdaobing, 1, 10, 40);
        blades["HeroMainAttrInfo"]["Skill3Level"] = passive;
        const Json out = fight(side({wave({blades})}), enemiesIn({1, 2}, 40, kChangqiangbing));
        // The round asks for counter-attacks before the next turn: a round's last action has
        // none, as the next round starts at once.
        int asked = 0, rolls = 0;
        for (const auto& round : out["log"]) {
            if (round.contains("events")) rolls += rollsAt(round, 450);
            const auto& actions = round["actions"];
            for (size_t n = 0; n < actions.size(); ++n) {
                rolls += rollsAt(actions[n], 450);
                asked += actions[n]["side"] == ForceType::Right && !eventsOf(actions[n], "blow").empty() &&
                         n + 1 < actions.size();
            }
        }
        ASSERT_GT(asked, 2);
        EXPECT_EQ(rolls, passive ? asked : 0) << "450 per mille at level 10, from the first on";
    }
}

// ---- The iron cavalry ------------------------------------------------------------------------------

TEST_F(LaterTroopFightsTest, TheIronCavalrySwingsDownTheWholeColumnTwiceExactlyWhenItsRollPasses) {
    const Json out = fight(side({wave({at(kTiefutu, 1, 10, 40)})}), enemiesIn({4, 5, 6}), 10);
    const std::vector<Json> swings = actionsOf(out, SKILLID_TIEFUTU_0);
    ASSERT_GE(swings.size(), 4u);
    int twice = 0;
    for (const Json& swing : swings) {
        bool passed = false;
        for (const auto& roll : eventsOf(swing, "roll"))
            if (roll["rate"].get<double>() == 500) {
                passed = roll["passed"];
                break;
            }
        twice += passed;
        const std::vector<Json> blows = eventsOf(swing, "blow");
        ASSERT_EQ(blows.size(), passed ? 6u : 3u);
        for (size_t n = 0; n < blows.size(); ++n) {
            EXPECT_DOUBLE_EQ(blows[n]["ratio"].get<double>(), 0.7);
            EXPECT_EQ(blows[n]["target"]["cell"], 4 + static_cast<int>(n % 3)) << "cells 4, 5 and 6";
        }
    }
    EXPECT_GT(twice, 0);
    EXPECT_LT(twice, static_cast<int>(swings.size()));
}

}  // namespace latertroopfights
