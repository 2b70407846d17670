// The spearmen in a whole fight as kq-battle plays it: every normal attack sweeps the lane it
// strikes, and strikes it twice exactly when its passive's roll passes.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kqSkillId.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

class SpearmenFightTest : public BattleSystemTest {
protected:
    // A level-10 spearman in cell 1 against three sturdy enemies in cells 1, 4 and 7, its lane.
    Json lane(int passiveLevel) {
        Json spear = hero(kChangqiangbing, 1);
        for (int slot = 0; slot < 3; ++slot) spear["HeroMainAttrInfo"]["Skill" + std::to_string(slot) + "Level"] = 10;
        spear["HeroMainAttrInfo"]["Skill2Level"] = passiveLevel;
        const HeroValues sturdy{1e6, 1, 100};
        const Json enemies = side({wave({hero(kDaodunbing, 1, sturdy), hero(kDaodunbing, 4, sturdy),
                                         hero(kDaodunbing, 7, sturdy)})});
        return Json{{"BattleInfo", battleInfo(side({wave({spear})}), enemies, 1, 8)}, {"auto", true}};
    }
    struct Attack {
        int rolls = 0;  // its passive's rolls, of 300 per mille
        bool passed = false;
        std::vector<Json> blows;
    };
    // The spearman's normal attacks in the log.
    std::vector<Attack> attacks(const Json& out) {
        std::vector<Attack> found;
        for (const auto& round : out["log"])
            for (const auto& a : round["actions"]) {
                if (a["side"] != ForceType::Left || a["skill"] != SKILLID_CHANGQIANGBING_0) continue;
                Attack attack;
                for (const auto& event : a["events"]) {
                    if (event["kind"] == "roll" && event["rate"].get<double>() == 300) {
                        ++attack.rolls;
                        attack.passed = event["passed"];
                    }
                    if (event["kind"] == "blow") attack.blows.push_back(event);
                }
                found.push_back(attack);
            }
        return found;
    }
};

TEST_F(SpearmenFightTest, EveryAttackSweepsTheLaneAndStrikesTwiceExactlyWhenItsRollPasses) {
    const Json out = play(lane(10));
    ASSERT_FALSE(out.contains("error")) << out.dump();
    const std::vector<Attack> found = attacks(out);
    ASSERT_GE(found.size(), 4u);
    int twice = 0;
    for (const Attack& attack : found) {
        EXPECT_EQ(attack.rolls, 1);
        twice += attack.passed;
        ASSERT_EQ(attack.blows.size(), attack.passed ? 6u : 3u);
        for (size_t n = 0; n < attack.blows.size(); ++n) {
            const Json& blow = attack.blows[n];
            EXPECT_EQ(blow["target"]["side"], ForceType::Right);
            EXPECT_EQ(blow["target"]["cell"], std::vector<int>({1, 4, 7})[n % 3]);
            EXPECT_EQ(blow["ratio"], 0.6);
        }
    }
    EXPECT_GT(twice, 0);
    EXPECT_LT(twice, static_cast<int>(found.size()));

    // Without the passive (its level 0 in the battle data) nothing is rolled for it.
    const std::vector<Attack> single = attacks(play(lane(0)));
    ASSERT_FALSE(single.empty());
    for (const Attack& attack : single) {
        EXPECT_EQ(attack.rolls, 0);
        EXPECT_EQ(attack.blows.size(), 3u);
    }
}

}  // namespace
