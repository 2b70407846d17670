// A kit made by the recipe alone (kqRecordingKit: its own header and source, which see the fighter
// only as kits do), and its template given to the registry. The fighter of that template gets
// it with its skills and calls its points; the list's kits come to their templates' fighters
// the same way, and a template without a kit gets none.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "game/gamecore/skill/kits/kqDaqiaoKit.hpp"
#include "game/gamecore/skill/kits/kqZhoutaiKit.hpp"
#include "tests/game/gamecore/skill/kits/kqRecordingKit.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;
using Calls = std::vector<std::string>;

constexpr int kDaqiao = 1022, kZhoutai = 1032;

// The calls without the frame's and the values' (made many times a turn).
Calls turnPoints(const Calls& calls) {
    Calls out;
    for (const std::string& c : calls)
        if (c != "frame" && c != "values") out.push_back(c);
    return out;
}

// Every `later` has, as the last of `earlier` and `later` before it, an `earlier`.
bool eachFollows(const Calls& calls, const std::string& earlier, const std::string& later) {
    std::string last;
    for (const std::string& c : calls) {
        if (c == later && last != earlier) return false;
        if (c == earlier || c == later) last = c;
    }
    return true;
}

class KitTest : public BattleSystemTest {};

TEST_F(KitTest, AFighterGetsItsTemplatesKitWithItsSkillsAndCallsItsPoints) {
    auto calls = std::make_shared<Calls>();
    g_SkillSystem->registerKit(kZhaoyun, [calls] { return std::make_unique<kqRecordingKit>(calls, true); });
    const Json self = side({wave({hero(kZhaoyun, 1), hero(kDaqiao, 2)})});
    const Json enemy = side({wave({hero(kLvbu, 1)})});
    ASSERT_TRUE(g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", battleInfo(self, enemy)}}));
    const std::vector<kqHero*> left = g_CombatSystem->getHeros(ForceType::Left);
    ASSERT_EQ(left.size(), 2u);
    ASSERT_NE(left[0]->kitAs<kqRecordingKit>(), nullptr);
    EXPECT_NE(left[1]->kitAs<kqDaqiaoKit>(), nullptr);
    // Zhoutai's template is in no shipped table yet: his kit is the list's all the same.
    EXPECT_NE(dynamic_cast<kqZhoutaiKit*>(g_SkillSystem->createKit(kZhoutai).get()), nullptr);
    EXPECT_EQ(g_SkillSystem->createKit(kZhaoyun + 10000), nullptr);

    calls->clear();
    left[0]->update(0);
    left[0]->updateFightProperty();
    EXPECT_EQ(*calls, (Calls{"frame", "values"}));
    // What the kit adds comes after the values are made from the base ones.
    EXPECT_EQ(left[0]->state().value(kqFightValue::PhysicAttack),
              left[0]->state().absolute(kqFightValue::PhysicAttack) +
                  left[0]->state().base(kqFightValue::PhysicAttack) + kqRecordingKit::kAttackAdded);
}

TEST_F(KitTest, AFightCallsItsKitsInTheirOrderAndTheyDrawNothing) {
    const Json input =
        Json{{"BattleInfo", fiveAgainstFive({2500, 400, 50}, 4719)}, {"combatType", COMBAT_TYPE_LEVEL}, {"auto", true}};
    const Json without = play(input);
    ASSERT_FALSE(without.contains("error")) << without.dump();

    auto striker = std::make_shared<Calls>(), struck = std::make_shared<Calls>();
    g_SkillSystem->registerKit(kZhaoyun, [striker] { return std::make_unique<kqRecordingKit>(striker); });
    g_SkillSystem->registerKit(kDaodunbing, [struck] { return std::make_unique<kqRecordingKit>(struck); });
    EXPECT_EQ(play(input), without) << "a kit's points move no draw and change no hit";

    const Calls mine = turnPoints(*striker), theirs = turnPoints(*struck);
    // The fighter's first strike comes in its first turn.
    const auto at = [&](const char* point) { return std::find(mine.begin(), mine.end(), point) - mine.begin(); };
    EXPECT_LT(at("round start"), at("targets"));
    EXPECT_LT(at("targets"), at("strike"));
    for (const char* point : {"targets", "strike", "dealt", "kill", "round end", "out of turn", "hides", "cap", "taken", "hp"})
        EXPECT_NE(std::find(mine.begin(), mine.end(), point), mine.end()) << point;
    for (const char* point : {"round start", "hides", "cap", "taken", "hp", "survived", "death"})
        EXPECT_NE(std::find(theirs.begin(), theirs.end(), point), theirs.end()) << point;
    // Within a hit: the strike before the dealt damage, the dealt damage before the kill; on the
    // struck side the immunity question first, then the ceiling, then the last adjustment.
    EXPECT_TRUE(eachFollows(mine, "strike", "dealt"));
    EXPECT_TRUE(eachFollows(mine, "dealt", "kill"));
    EXPECT_TRUE(eachFollows(theirs, "hides", "cap"));
    EXPECT_TRUE(eachFollows(theirs, "cap", "taken"));
    EXPECT_TRUE(eachFollows(theirs, "taken", "survived"));
    // Each turn's start comes before its end.
    EXPECT_TRUE(eachFollows(mine, "round start", "round end"));
}

}  // namespace
