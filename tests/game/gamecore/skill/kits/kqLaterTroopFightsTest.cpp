// More troop kits in whole fights as kq-battle plays them, read from its log: the thunder
// catapult's buff-17 rolls, one per struck enemy, only with its entry passive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/skill/kqSkillId.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace latertroopfights {

using namespace battletest;

constexpr int kPiliche = 19;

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

}  // namespace latertroopfights
