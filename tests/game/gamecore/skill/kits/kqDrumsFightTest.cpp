// The war drums in a whole fight as kq-battle plays it: every death of another fighter, of
// either side, rolls the drums' passive once.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kqSkillId.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

constexpr int kDrums = 22;

class DrumsFightTest : public BattleSystemTest {};

TEST_F(DrumsFightTest, EveryOtherFightersDeathOfEitherSideRollsThePassiveOnce) {
    // Strong level-10 drums beside a frail spearman, against three spearmen: the spearman and
    // the three enemies die, the last as the fight ends, and no other skill in this fight rolls
    // a chance of 1000 per mille.
    Json drums = hero(kDrums, 1);
    drums["HeroBaseInfo"]["numScale"] = 20;
    for (int slot = 0; slot < 3; ++slot) drums["HeroMainAttrInfo"]["Skill" + std::to_string(slot) + "Level"] = 10;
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

}  // namespace
