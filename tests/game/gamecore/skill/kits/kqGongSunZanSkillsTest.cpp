// GongSunZan's skills, made by the registry from his classes: a CongYi point for every missile
// of his volley that ends, one volley or two; the big skill's ratio by the points held as it
// starts, and the count spent (kept when it finds nobody); the loot attack's chance by level
// and count, never twice before one enemy turn; the thresholds his entry passive arms, met
// again after the count is spent.
#include <gtest/gtest.h>

#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/skill/kqGongSunZan.hpp"
#include "tests/game/gamecore/skill/kits/HeroSkillsTestSupport.hpp"

namespace {

// The hero id whose classes the registry makes, the effect row his volley's missiles fly with, and
// the buff row looked for at the second threshold. kThresholdBuff has to stay the id his skills
// give, since the threshold tests find the buff by it.
constexpr int kGongSunZan = 1007, kArrow = 500, kThresholdBuff = 34;

// Gives the volley a missile to fly and the threshold buff a row to be read from. Points come in
// two ways in these tests: through the energy object, to set up a count, and through the volley's
// own addCongyi, where the thresholds are under test.
class GongSunZanSkillsTest : public herokittest::HeroSkillsTest {
protected:
    GongSunZanSkillsTest() : HeroSkillsTest({kGongSunZan}) {
        kqEffectRecord& fly = addEffect(kArrow, effecttest::kSkeletonFx);
        fly.dummy = "fxdummy_none";
        addSkillRecord(SKILLID_GONGSUNZAN_0, ESkillDamageType::Physic);
        // Ties the volley's record to the arrow effect added above; the frame-by-frame test
        // depends on missiles that really travel and end.
        config->edit<kqSkillTable>().records[SKILLID_GONGSUNZAN_0].flyEffectId = kArrow;
        kqBuffRecord& buff = config->edit<kqBuffTable>().records[kThresholdBuff];
        buff.id = kThresholdBuff;
        buff.buffType = BUFF_TYPE_PROPERTY_PHYSICATTACK;
        buff.param1 = 0.1;
        buff.round = 30;
    }
    // g_EffectSystem is a global, so a missile still in flight when a test stops would otherwise
    // be carried over into the next one.
    ~GongSunZanSkillsTest() override { g_EffectSystem->clear(); }

    kqHero* gongsunzan(int level, double hp = 100000) { return fighter(ForceType::Left, 5, kGongSunZan, level, hp); }
    static int points(const kqHero* hero) { return hero->energy->getCongYi(); }
};

TEST_F(GongSunZanSkillsTest, EverySlotIsItsOwnClass) {
    kqHero* hero = gongsunzan(10);
    EXPECT_NE(dynamic_cast<kqGongSunZan_0*>(slot(hero, 0)), nullptr);
    EXPECT_NE(dynamic_cast<kqGongSunZan_1*>(slot(hero, 1)), nullptr);
    EXPECT_NE(dynamic_cast<kqGongSunZan_2*>(slot(hero, 2)), nullptr);
    EXPECT_NE(dynamic_cast<kqGongSunZan_3*>(slot(hero, 3)), nullptr);
    EXPECT_NE(dynamic_cast<kqGongSunZan_4*>(slot(hero, 4)), nullptr);
    EXPECT_EQ(slot(hero, 5), nullptr);
    EXPECT_TRUE(hero->energy->visCongYi);
    EXPECT_DOUBLE_EQ(slot(hero, 0)->getDamageRatio(nullptr), 0.4);
    EXPECT_EQ(slot(hero, 0)->hitFrame, 0);
    EXPECT_EQ(slot(hero, 2)->passiveTriggerType, EPassiveTriggerType::LootAttack);
    EXPECT_EQ(slot(hero, 3)->passiveTriggerType, EPassiveTriggerType::ReAttackCheck);
    EXPECT_FALSE(hero->energy->congYiManJin) << "armed only at the show";
}

// Plays one volley with the follow-up and one without, and records two lists of frames: when the
// enemy's HP changed and when a point came. Pairing the lists by index shows that each point
// belongs to its own missile and comes after the blow.
TEST_F(GongSunZanSkillsTest, EachMissileOfHisVolleyGivesAPointWhenItEndsAfterItsBlow) {
    for (bool followUp : {true, false}) {
        kqHero* hero = gongsunzan(10);
        // A million HP keeps the enemy alive through both missiles, so that the second still has
        // its target.
        kqHero* enemy = plain(ForceType::Right, 1, 1e6);
        // The pick of the one enemy, then the follow-up's roll at 400 per mille.
        drawNext({atLeast(0), followUp ? [](int r) { return (r * 10) % 1000 <= 400; }
                                       : [](int r) { return (r * 10) % 1000 > 400; }});
        // The draws are steered before this call because the volley decides on its follow-up as it
        // starts: addAttack is already read on the next line. A draw of 40 gives 400 and passes, a
        // draw of 41 gives 410 and fails.
        slot(hero, 0)->execNormalSkill();
        EXPECT_EQ(static_cast<kqGongSunZan_0*>(slot(hero, 0))->addAttack, followUp);
        // Frame by frame: when each missile struck (a blow, landed or not, is one per arrival)
        // and when each point came.
        std::vector<int> strikes, gains;
        int lastPoints = 0;
        double lastHp = enemy->state().hp();
        for (int frame = 1; frame <= 150; ++frame) {
            run(1);
            // A change of HP is noted once a frame, so two missiles landing in the same frame
            // would count as one strike and fail the size check below.
            if (enemy->state().hp() != lastHp) strikes.push_back(frame);
            lastHp = enemy->state().hp();
            // Adds the frame once for every point gained in it, so two points in one frame would
            // give two entries and the size of the list still equals the count.
            for (; lastPoints < points(hero); ++lastPoints) gains.push_back(frame);
        }
        EXPECT_EQ(points(hero), followUp ? 2 : 1);
        EXPECT_FALSE(slot(hero, 0)->isActioning());
        ASSERT_EQ(gains.size(), followUp ? 2u : 1u);
        // The pairing by index below has a meaning only if no blow missed, for a miss leaves a
        // point without a strike. At 30 frames a second the expected gap of 12 frames is 0.4 s.
        ASSERT_EQ(strikes.size(), gains.size()) << "every blow of these draws lands";
        // A blow that lands shows when the missile arrived: its point comes 12/30 s later.
        for (size_t i = 0; i < strikes.size() && i < gains.size(); ++i)
            EXPECT_EQ(gains[i] - strikes[i], 12) << "missile " << i << (followUp ? " of two" : " of one");
        clearField();
    }
}

// The cases fit a base by level, 0.2 at level 1 and 0.3 at level 10, plus 0.04 a point: 0.3 + 10 *
// 0.04 = 0.7, and 0.2 + 5 * 0.04 = 0.4.
TEST_F(GongSunZanSkillsTest, HisBigSkillStrikesHarderByThePointsHeldAndSpendsThem) {
    struct Case {
        int level, held;
        double ratio;
    };
    for (const Case& c : {Case{10, 10, 0.7}, Case{10, 0, 0.3}, Case{1, 0, 0.2}, Case{1, 5, 0.4}}) {
        kqHero* hero = gongsunzan(c.level);
        plain(ForceType::Right, 1, 1e6);
        for (int i = 0; i < c.held; ++i) hero->energy->addCongYi();
        auto* big = static_cast<kqGongSunZan_1*>(slot(hero, 1));
        big->execSuperSkill();
        EXPECT_NEAR(big->getDamageRatio(nullptr), c.ratio, 1e-12) << c.level << " with " << c.held;
        runActions(3);
        EXPECT_EQ(points(hero), 0);
        // The count is already 0 here, yet the ratio is the same as at the start. The skill must
        // therefore keep the count it started with; reading the live count would drop level 10
        // with 10 points from 0.7 to 0.3 before the blow.
        EXPECT_NEAR(big->getDamageRatio(nullptr), c.ratio, 1e-12) << "the count held at the start pays in";
        clearField();
    }
    // With no enemy on the field the skill has nobody to strike, and the one point is neither
    // spent nor lost.
    kqHero* alone = gongsunzan(10);
    alone->energy->addCongYi();
    slot(alone, 1)->execSuperSkill();
    runActions(3);
    EXPECT_EQ(points(alone), 1) << "no target: the count stays";
}

// At level 1 the chance is 0.1 plus 0.1 a point, so 8 points give 0.9 and 9 give 1. The failed
// roll at 8 points does not block the next one: the check at 9 points passes at once.
TEST_F(GongSunZanSkillsTest, HisLootAttackChanceGrowsWithTheCountAndNeverComesTwiceInARow) {
    kqHero* low = gongsunzan(1);
    auto* loot = static_cast<kqGongSunZan_2*>(slot(low, 2));
    EXPECT_DOUBLE_EQ(loot->chance(), 0.1);
    for (int i = 0; i < 8; ++i) low->energy->addCongYi();
    // The worst draw of all: 990 per mille fails 0.9 and passes 0.1 + 0.9.
    drawNext({[](int r) { return (r * 10) % 1000 == 990; }});
    EXPECT_FALSE(loot->checkTriggerRate()) << "8 points";
    low->energy->addCongYi();
    EXPECT_NEAR(loot->chance(), 1, 1e-12);
    drawNext({[](int r) { return (r * 10) % 1000 == 990; }});
    EXPECT_TRUE(loot->checkTriggerRate()) << "9 points at level 1";
    clearField();

    kqHero* top = gongsunzan(10);
    auto* sure = static_cast<kqGongSunZan_2*>(slot(top, 2));
    EXPECT_DOUBLE_EQ(sure->chance(), 1) << "level 10 is sure, not 0.2";
    std::vector<bool> offers;
    // No enemy turn is run between these calls, and the chance is 1, so every false comes from the
    // rule against two in a row. A refused offer clears the way for the next.
    for (int i = 0; i < 6; ++i) offers.push_back(sure->checkTriggerRate());
    EXPECT_EQ(offers, (std::vector<bool>{true, false, true, false, true, false}));
}

// Climbs through both thresholds twice, with the big skill spending the count in between, to show
// that they are met again and not just once a battle. At level 3 they stand at 13 and 23 points.
TEST_F(GongSunZanSkillsTest, TheArmedThresholdsCostHisHpAndGiveBuff34AgainAfterTheCountIsSpent) {
    kqHero* hero = gongsunzan(3, 100000);
    plain(ForceType::Right, 1, 1e6);
    // This has to run before any point is added: it arms the thresholds, and without it the climb
    // below would change nothing.
    hero->execPassiveSkill(EPassiveTriggerType::InitShow);
    EXPECT_TRUE(hero->energy->congYiManJin);
    EXPECT_EQ(hero->energy->congyi10, 13);
    EXPECT_EQ(hero->energy->congyi20, 23);
    auto* volley = static_cast<kqGongSunZan_0*>(slot(hero, 0));
    for (int climb = 0; climb < 2; ++climb) {
        // Adds the difference to bring his HP to exactly 1000 whatever it was, which is a loss of
        // 99000 on the first climb. The 13th point then leaves a tenth of it, 100.
        hero->addAndDecHp(1000 - hero->state().hp());
        for (int i = 0; i < 12; ++i) volley->addCongyi();
        EXPECT_EQ(hero->state().hp(), 1000);
        volley->addCongyi();
        EXPECT_EQ(hero->state().hp(), 100) << "the 13th point, climb " << climb;
        // 12 + 1 + 9 makes 22 points, one short of the second threshold, so the buff must not be
        // there yet.
        for (int i = 0; i < 9; ++i) volley->addCongyi();
        EXPECT_EQ(buffOn(hero, kThresholdBuff), nullptr);
        volley->addCongyi();
        EXPECT_NE(buffOn(hero, kThresholdBuff), nullptr) << "the 23rd point, climb " << climb;
        // Takes the buff off by hand, or the second climb would find the first one's buff and its
        // check for none at 22 points would fail.
        g_BuffSystem->removeBuff(hero, kThresholdBuff);
        slot(hero, 1)->execSuperSkill();
        runActions(3);
        EXPECT_EQ(points(hero), 0);
    }
}

// 25 points go past both 13 and 23, the thresholds of the same level in the test above, so an
// armed hero would have lost HP and gained the buff here.
TEST_F(GongSunZanSkillsTest, WithoutTheEntryPassiveTheCountHasNoThresholds) {
    kqHero* hero = gongsunzan(3, 1000);
    for (int i = 0; i < 25; ++i) static_cast<kqGongSunZan_0*>(slot(hero, 0))->addCongyi();
    EXPECT_EQ(hero->state().hp(), 1000);
    EXPECT_EQ(buffOn(hero, kThresholdBuff), nullptr);
}

}  // namespace
