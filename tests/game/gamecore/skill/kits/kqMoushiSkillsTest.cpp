// The strategists: one roll, from round 3 only and never again, for one more action of every
// living fighter of its side; the MP drain with its coma and the MP gift to the richest ally.
#include <gtest/gtest.h>

#include "game/gamecore/skill/kqMoushi.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "tests/game/gamecore/skill/kits/TroopSkillsTestSupport.hpp"

namespace {

using battletest::Json;

constexpr int kMoushi = 24;

class MoushiSkillsTest : public kittest::TroopSkillsTest {
protected:
    MoushiSkillsTest() : TroopSkillsTest({kMoushi}) {}
};

// The cast first picks the target and rolls the coma, 560 per mille at level 9, and the drain
// follows at the hit, 25/30 s later. Taking 40 from 25 MP must stop at 0.
TEST_F(MoushiSkillsTest, TheDrainTakesFortyMpAndRollsItsComaAsTheCastBegins) {
    kqHero* strategist = fighter(ForceType::Left, 2, kMoushi, 9);
    kqHero* front = addHero(ForceType::Right, 2);
    // A second enemy in another lane, so that the target check proves a choice.
    addHero(ForceType::Right, 1);
    front->setMp(25);
    kqBaseSkill* big = slot(strategist, 1);
    ASSERT_NE(dynamic_cast<kqMoushi_1*>(big), nullptr);
    EXPECT_EQ(big->hitFrame, 25.0 / 30);
    big->execSuperSkill();
    ASSERT_EQ(big->targetList, std::vector<kqHero*>{front}) << "the enemy in its own lane";
    ASSERT_EQ(watch.rolls.size(), 1u) << "the coma is rolled when the cast begins";
    EXPECT_DOUBLE_EQ(watch.rolls[0].perMille, 560);
    // Still untouched here, because no time has run since the cast and the drain waits for the hit
    // frame.
    EXPECT_EQ(front->state().mp(), 25);
    runActions(2);
    EXPECT_EQ(front->state().mp(), 0) << "25 less 40, floored";
}

// The gift grows from 20 at level 1 to 28 at level 9, one for each level, and then jumps to 30 at
// level 10 instead of 29.
TEST_F(MoushiSkillsTest, TheGiftGoesToTheRichestOfItsSideItselfIncluded) {
    struct Case {
        int level;
        double gift;
    };
    for (const Case& c : {Case{1, 20}, Case{9, 28}, Case{10, 30}}) {
        auto* gift = dynamic_cast<kqMoushi_2*>(slot(fighter(ForceType::Left, 1, kMoushi, c.level), 2));
        ASSERT_NE(gift, nullptr);
        EXPECT_DOUBLE_EQ(gift->addMpValue, c.gift);
        EXPECT_EQ(gift->hitFrame, 1.0);
        EXPECT_EQ(gift->sequenceName, "skill2");
        // Takes the fighter off the field, so that the next case can use cell 1 and none of the
        // three is left as a candidate for the gift below. The skill is not used after this.
        gift->hero->free();
    }
    kqHero* strategist = fighter(ForceType::Left, 5, kMoushi, 10);
    kqHero* ally = addHero(ForceType::Left, 6);
    // The strategist holds 60 MP against the ally's 50, so the richest of the side is the caster.
    strategist->setMp(60);
    ally->setMp(50);
    kqBaseSkill* gift = slot(strategist, 2);
    gift->execNormalSkill();
    EXPECT_EQ(gift->targetList, std::vector<kqHero*>{strategist});
    // The gift lands at 1.0 s. At 0.99 s nothing has changed; 0.03 s more passes the moment, and
    // 60 becomes 90.
    runActions(0.99);
    EXPECT_EQ(strategist->state().mp(), 60) << "30/30 s after the cast begins";
    runActions(0.03);
    EXPECT_EQ(strategist->state().mp(), 90);
    EXPECT_EQ(ally->state().mp(), 50);
}

// ---- As kq-battle plays it ---------------------------------------------------------------------

class MoushiFightTest : public battletest::BattleSystemTest {
protected:
    // A sturdy level-10 strategist in cell 1 and four spearmen beside it against five.
    Json fight(int64_t seed) {
        using namespace battletest;
        // Every fighter on both sides gets the same numScale, and only the strategist's four
        // skills are raised to level 10. The seed is the one input that differs between the tests
        // using this battle.
        Json strategist = hero(kMoushi, 1);
        strategist["HeroBaseInfo"]["numScale"] = 10;
        for (int n = 0; n < 4; ++n) strategist["HeroMainAttrInfo"]["Skill" + std::to_string(n) + "Level"] = 10;
        std::vector<Json> own = {strategist}, enemies;
        for (int cell : {2, 3, 4, 5}) {
            own.push_back(hero(kChangqiangbing, cell));
            own.back()["HeroBaseInfo"]["numScale"] = 10;
        }
        for (int cell : {1, 2, 3, 4, 5}) {
            enemies.push_back(hero(kChangqiangbing, cell));
            enemies.back()["HeroBaseInfo"]["numScale"] = 10;
        }
        const Json out = play(Json{{"BattleInfo", battleInfo(side({wave(own)}), side({wave(enemies)}), seed, 30)},
                                   {"auto", true}});
        // ASSERT_ macros need a function that returns void, so this one, which returns the log,
        // uses EXPECT_ and carries on to the return.
        EXPECT_FALSE(out.contains("error")) << out.dump();
        return out;
    }
    // The rounds of the strategist's 700 per-mille rolls, and whether each passed.
    static std::vector<std::pair<int, bool>> rolls(const Json& out) {
        // Walks the log in order of rounds, actions and events, so the pairs come out in the order
        // they were rolled. Rolls at another rate, such as the coma's, are passed over.
        std::vector<std::pair<int, bool>> found;
        for (const auto& round : out["log"])
            for (const auto& a : round["actions"])
                for (const auto& e : a["events"])
                    if (e["kind"] == "roll" && e["rate"] == 700) found.emplace_back(round["round"], e["passed"]);
        return found;
    }
};

// The whole list is compared, so an earlier roll or a later retry would fail just as a missing one
// would.
TEST_F(MoushiFightTest, OneRollInRoundThreeAndNoneAfterEvenWhenItFails) {
    // Seed 1: the roll fails; turns ended in rounds 1, 2 and 4 on roll nothing.
    const Json out = fight(1);
    EXPECT_EQ(rolls(out), (std::vector<std::pair<int, bool>>{{3, false}}));
    // The battle has to go on past round 3, or the absence of a later roll would show nothing.
    EXPECT_GT(out["rounds"].get<int>(), 3);
    for (const auto& round : out["log"])
        for (const auto& a : round["actions"])
            for (const auto& e : a["events"]) EXPECT_NE(e["kind"], "extraAction");
}

// Follows the grants in two steps: the events of the turn that made them, then the actions its
// side took after that turn.
TEST_F(MoushiFightTest, ASuccessGivesAllFiveOfItsSideOneMoreActionInCellOrder) {
    // Seed 2: the roll passes.
    const Json out = fight(2);
    ASSERT_EQ(rolls(out), (std::vector<std::pair<int, bool>>{{3, true}}));
    for (const auto& round : out["log"]) {
        // The roll comes in round 3, so the grants and the actions they lead to are looked for in
        // that round alone.
        if (round["round"] != 3) continue;
        const Json& actions = round["actions"];
        // Finds the strategist's turn by the id of the skill it uses. If no action matches, the
        // index ends at the size of the list.
        size_t turn = 0;
        while (turn < actions.size() && actions[turn]["skill"] != SKILLID_MOUSHI_2) ++turn;
        // Stops the test if the turn was not found, since the index is used to read the list just
        // below.
        ASSERT_LT(turn, actions.size()) << "its third turn is its gift";
        std::vector<int> granted, next;
        for (const auto& e : actions[turn]["events"])
            if (e["kind"] == "extraAction") {
                EXPECT_EQ(e["hero"]["side"], ForceType::Left);
                granted.push_back(e["hero"]["cell"]);
            }
        // The order is compared too, so the grants have to be logged from cell 1 up to cell 5.
        EXPECT_EQ(granted, (std::vector<int>{1, 2, 3, 4, 5})) << "itself and its four allies";
        // The first five actions of its side after the turn are the grants, in cell order.
        for (size_t n = turn + 1; n < actions.size() && next.size() < 5; ++n)
            if (actions[n]["side"] == ForceType::Left) next.push_back(actions[n]["cell"]);
        // Enemy actions in between are skipped and the search stops at five, so what its side does
        // later in the round does not matter.
        EXPECT_EQ(next, (std::vector<int>{1, 2, 3, 4, 5}));
    }
}

}  // namespace
