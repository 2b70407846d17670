// A kit made by the recipe alone: its class, and its template given to the registry. The
// fighter of that template gets it with its skills and calls its points; the list's kits come
// to their templates' fighters the same way, and a template without a kit gets none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "game/gamecore/skill/kits/kqDaqiaoKit.hpp"
#include "game/gamecore/skill/kits/kqZhoutaiKit.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

// The test's kit: it writes down the points it is called at.
class RecordingKit : public kqKit {
public:
    void onFrame(kqHero&) override { calls.push_back("frame"); }
    void adjustFightValues(kqHero& hero) override {
        calls.push_back("values");
        hero.physicAttack += 1000;
    }
    std::vector<std::string> calls;
};

constexpr int kDaqiao = 1022, kZhoutai = 1032;

class KitTest : public BattleSystemTest {};

TEST_F(KitTest, AFighterGetsItsTemplatesKitWithItsSkillsAndCallsItsPoints) {
    g_SkillSystem->registerKit(kZhaoyun, [] { return std::make_unique<RecordingKit>(); });
    const Json self = side({wave({hero(kZhaoyun, 1), hero(kDaqiao, 2)})});
    const Json enemy = side({wave({hero(kLvbu, 1)})});
    ASSERT_TRUE(g_CombatSystem->startBattle(COMBAT_TYPE_LEVEL, Json{{"BattleInfo", battleInfo(self, enemy)}}));
    const std::vector<kqHero*> left = g_CombatSystem->getHeros(ForceType::Left);
    ASSERT_EQ(left.size(), 2u);
    auto* kit = left[0]->kitAs<RecordingKit>();
    ASSERT_NE(kit, nullptr);
    EXPECT_NE(left[1]->kitAs<kqDaqiaoKit>(), nullptr);
    // Zhoutai's template is in no shipped table yet: his kit is the list's all the same.
    EXPECT_NE(dynamic_cast<kqZhoutaiKit*>(g_SkillSystem->createKit(kZhoutai).get()), nullptr);
    EXPECT_EQ(g_CombatSystem->getHeros(ForceType::Right)[0]->kit, nullptr);

    kit->calls.clear();
    left[0]->update(0);
    left[0]->updateFightProperty();
    EXPECT_EQ(kit->calls, (std::vector<std::string>{"frame", "values"}));
    // What the kit adds comes after the values are made from the base ones.
    EXPECT_EQ(left[0]->physicAttack, left[0]->absPhysicAttack + left[0]->basePhysicAttack + 1000);
}

}  // namespace
