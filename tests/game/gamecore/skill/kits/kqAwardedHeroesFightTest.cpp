// The heroes the expedition, the shops and the lessons award, fielded together as kq-battle
// plays them: each takes its turns with the skills of its record, in its record's order, and no
// turn of theirs falls on a skill the battle cannot make.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Log.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace awardedheroesfight {

using namespace battletest;

class AwardedHeroesFightTest : public BattleSystemTest {};

TEST_F(AwardedHeroesFightTest, EachTakesItsTurnsWithItsOwnSkillsAndNoTurnIsLost) {
    struct Case {
        int templateId, cell;
    };
    const Case left[] = {{1004, 1}, {1019, 2}, {1023, 4}, {1028, 7}, {1031, 8}};
    const Case right[] = {{1032, 1}, {1039, 2}, {1040, 4}, {2019, 7}};
    const HeroValues sturdy{20000, 300, 100};
    std::vector<Json> self, enemy;
    for (const Case& c : left) self.push_back(hero(c.templateId, c.cell, sturdy));
    for (const Case& c : right) enemy.push_back(hero(c.templateId, c.cell, sturdy));

    engine::setLogDebug(true);
    const Json out = play(Json{{"BattleInfo", battleInfo(side({wave(self)}), side({wave(enemy)}), 7, 12)}, {"auto", true}});
    engine::setLogDebug(false);
    ASSERT_FALSE(out.contains("error")) << out.dump();
    EXPECT_EQ(countLogs("invalid skillId"), 0);
    EXPECT_EQ(countLogs(getStringTable(400028)), 0) << "a turn on a skill the battle has not made";

    // Each hero's actions, by the slot of the skill it used.
    std::map<int, std::set<int>> slotsUsed;
    for (const auto& round : out["log"])
        for (const auto& a : round["actions"]) {
            const int skill = a["skill"].get<int>();
            for (const Case& c : left)
                if (skill / 10000 == c.templateId) slotsUsed[c.templateId].insert(skill % 10000);
            for (const Case& c : right)
                if (skill / 10000 == c.templateId) slotsUsed[c.templateId].insert(skill % 10000);
            if (skill / 10000 == 19) slotsUsed[2019].insert(skill % 10000);  // the catapult's own kit
        }
    for (const auto& cases : {std::vector<Case>(std::begin(left), std::end(left)),
                              std::vector<Case>(std::begin(right), std::end(right))})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.templateId);
            EXPECT_EQ(slotsUsed[c.templateId].count(0), 1u) << "its normal attack";
            if (c.templateId != 2019) {
                EXPECT_EQ(slotsUsed[c.templateId].count(2), 1u) << "the turn skill its sequence names";
            }
        }
}

}  // namespace awardedheroesfight
