// The growth rules of the hero handler: skills, refunds, equipment tests and training rooms.
#include <gtest/gtest.h>
#include "game/gamecore/data/kqSharedTables.hpp"

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;
using namespace EHeroType;
using namespace EItemType;
using namespace EEquipType;

// The two skills share their costs and differ only in whether they are open from the start, which
// decides if their first step was ever paid for.
constexpr int kClosedSkill = 301, kOpenSkill = 302;

// Prepares one magic-attack hero, two skills and a short experience table with small, regular
// numbers, so the expected refunds and thresholds can be worked out by hand. The helpers overwrite
// the player data or the common settings between cases.
class HeroGrowthTest : public playertest::PlayerTest {
protected:
    HeroGrowthTest() {
        rvHeroRecord& h = hero(1001, EHeroType_Force);
        // Stars up to this number came with the hero, so a refund counts only the stars above it.
        h.startNum = 2;
        for (int n = 0; n < 5; ++n) h.starNeedFrag[static_cast<size_t>(n)] = 10.0 * (n + 1);
        // The attack type decides which weapons are of use to the hero in the equipment test.
        h.attackType = E_AttackType::E_MagicAttack;

        config->put<kqSkillTable>();
        // Step n costs n points and needs hero level 5 * n.
        for (int id : {kClosedSkill, kOpenSkill}) {
            kqSkillRecord& s = config->edit<kqSkillTable>().records[id];
            s.id = id;
            s.maxLevel = 10;
            s.defaultOpen = id == kOpenSkill ? 1 : 0;
            for (int n = 0; n < 10; ++n) {
                // Index n describes the step from level n to n + 1: going from 2 to 3 costs 3
                // points and needs hero level 15.
                s.upNeedSkillPoint[static_cast<size_t>(n)] = n + 1;
                s.upNeedHeroLvl[static_cast<size_t>(n)] = 5 * (n + 1);
            }
        }
        // The last row is much larger than the others, so summing one row too many shows: at level
        // 3 the refund would gain 40.
        for (double exp : {0.0, 10.0, 10.0, 40.0}) {
            kqCsvRecord row;
            row.set("exp", exp);
            config->edit<kqHeroExpTable>().rows.push_back(row);
        }
        // Well above the player level of 10 that the skill and training dots ask for; tests of
        // that limit lower it themselves.
        playerLevel(30);
    }
    kqHeroHandler& heroes() { return *g_Self->kHeroHandler; }
    void playerLevel(int level) { data()["BaseInfo"]["Level"] = level; }
    // Makes this the only hero and returns a reference into the live player data. The next call
    // assigns a new list, so a test that needs the record for longer must take a copy.
    const Json& owns(const Json& hero) {
        data()["HeroList"]["HeroDataList"] = Json::array({hero});
        return data()["HeroList"]["HeroDataList"][0];
    }
    void bagHolds(const Json& entries) { data()["BagInfo"]["BagItemInfo"]["BagEquipList"] = entries; }
    // Replaces the common settings as a whole: keys from an earlier call are gone.
    void common(const char* text) { config->put(kqCommonCfg{std::make_shared<const Json>(Json::parse(text))}); }
};

// The refund adds up three separate parts: the experience of the rows up to the present level plus
// the current remainder, the fragments for stars gained since the start, and unspent skill points
// plus those paid for skill steps.
TEST_F(HeroGrowthTest, TheRefundGivesBackExperienceStarFragmentsAndSpentSkillPoints) {
    struct Case {
        const char* hero;
        double skillPoints, fragments, exp;
    } cases[] = {
        {R"({"TemplateId": 1001, "Level": 1, "Exp": 35, "Star": 2})", 0, 0, 35},
        // Rows 1 to 3 hold 0, 10 and 10.
        {R"({"TemplateId": 1001, "Level": 3, "Exp": 5, "Star": 2})", 0, 0, 25},
        // From the starting 2 stars to 4: the third and fourth stars' 30 and 40.
        {R"({"TemplateId": 1001, "Level": 1, "Exp": 0, "Star": 4})", 0, 70, 0},
        // A skill open from the start at level 1 cost nothing; at level 3 steps 2 and 3.
        {R"({"TemplateId": 1001, "Level": 1, "Star": 2, "SkillPoint": 4, "Skill0Id": 302, "Skill0Level": 1,
             "Skill1Id": -1, "Skill1Level": 7})", 4, 0, 0},
        {R"({"TemplateId": 1001, "Level": 1, "Star": 2, "Skill0Id": 302, "Skill0Level": 3})", 5, 0, 0},
        // A skill learnt from level 0: steps 1 and 2.
        {R"({"TemplateId": 1001, "Level": 1, "Star": 2, "Skill2Id": 301, "Skill2Level": 2})", 3, 0, 0},
    };
    // The skill cases in numbers: the open skill at level 3 gives 2 + 3 = 5, as its first step was
    // free, while the closed one at level 2 gives 1 + 2 = 3. A slot with id -1 is skipped even
    // though its level reads 7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        owns(Json::parse(c.hero));
        // With false the amounts come back unscaled, so no heroReset setting is needed in this
        // test.
        const kqHeroHandler::HeroBackData back = heroes().getHeroBackDataByTemplateId(1001, false);
        EXPECT_EQ(back.skillPoints, c.skillPoints);
        EXPECT_EQ(back.fragments, c.fragments);
        EXPECT_EQ(back.exp, c.exp);
    }
}

TEST_F(HeroGrowthTest, TheScaledRefundKeepsFractionsAndAHeroNotOwnedGivesNothing) {
    // The share applied when the second argument is true: 35 experience become 28, and the third
    // star's 30 fragments become 24.
    common(R"({"heroReset": {"damagePercent": 0.8}})");
    owns(Json::parse(R"({"TemplateId": 1001, "Level": 1, "Exp": 35, "Star": 3})"));
    const kqHeroHandler::HeroBackData back = heroes().getHeroBackDataByTemplateId(1001, true);
    EXPECT_DOUBLE_EQ(back.exp, 28);
    EXPECT_DOUBLE_EQ(back.fragments, 24);
    // Hero 1002 is not in the list, so the result holds zeros instead of an error.
    EXPECT_EQ(heroes().getHeroBackDataByTemplateId(1002, false).exp, 0);
}

// The present level is used directly as the column index, so level 9 reads the tenth and last
// column. Levels below 0 or at the maximum must be turned away before the lookup, or it would
// leave the columns.
TEST_F(HeroGrowthTest, SkillStepsUseTheNextColumnAndStopAtTheTopLevel) {
    struct Case {
        int skill, level;
        double points, heroLevel;
    } cases[] = {
        {kClosedSkill, 0, 1, 5},
        {kClosedSkill, 9, 10, 50},  // the tenth columns
        {kClosedSkill, 10, 0, 0},   // at maxLevel
        {kClosedSkill, -1, 0, 0},
        // An id the table lacks meets the common record: 100, 1000, then 10000, no level need.
        {999, 0, 100, 0},
        {999, 2, 10000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skill) + " at " + std::to_string(c.level));
        // A result of 0 also stands for no further step, so a caller cannot take it as a free
        // upgrade without checking the level itself.
        EXPECT_EQ(kqHeroHandler::getHeroSkillLevelUpNeed(c.skill, c.level), c.points);
        EXPECT_EQ(kqHeroHandler::getHeroLevelUpNeed(c.skill, c.level), c.heroLevel);
    }
}

// The first case meets each limit exactly: 3 points and hero level 15 for the step from 2 to 3.
// The next three each miss one limit by one, so a comparison that is off by one, or left out, is
// caught.
TEST_F(HeroGrowthTest, TheSkillDotNeedsPlayerLevelTenPointsAndHeroLevel) {
    struct Case {
        int playerLevel;
        const char* hero;
        bool dot;
    } cases[] = {
        {30, R"({"TemplateId": 1001, "Level": 15, "SkillPoint": 3, "Skill0Id": 301, "Skill0Level": 2})", true},
        {9, R"({"TemplateId": 1001, "Level": 15, "SkillPoint": 3, "Skill0Id": 301, "Skill0Level": 2})", false},
        {30, R"({"TemplateId": 1001, "Level": 15, "SkillPoint": 2, "Skill0Id": 301, "Skill0Level": 2})", false},
        {30, R"({"TemplateId": 1001, "Level": 14, "SkillPoint": 3, "Skill0Id": 301, "Skill0Level": 2})", false},
        {30, R"({"TemplateId": 1001, "Level": 99, "SkillPoint": 99, "Skill0Id": 301, "Skill0Level": 10})", false},
        {30, R"({"TemplateId": 1001, "Level": 99, "SkillPoint": 99, "Skill0Id": -1, "Skill0Level": 0})", false},
    };
    // The two cases with 99 points matter because the need at the top level reads 0, which any
    // hero would meet; the top level and the empty slot therefore have to be ruled out separately.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playerLevel) + " " + c.hero);
        playerLevel(c.playerLevel);
        EXPECT_EQ(heroes().getHeroCanskillUp(&owns(Json::parse(c.hero))), c.dot);
    }
    EXPECT_FALSE(heroes().getHeroCanskillUp(nullptr));
}

// The three weapons rise in their last argument from 2 to 4, and only the first has physical
// attack as its main property. That one stays in the bag throughout, so it would spoil each false
// result if it were accepted.
TEST_F(HeroGrowthTest, AMagicHeroIgnoresPhysicalWeaponsButTakesBetterMagicOnes) {
    item(7001, EItemType_Equip, EEquipType_Weapon, 2).mainPropType = EAttrType::EAttrType_PhysicAttack;
    item(7002, EItemType_Equip, EEquipType_Weapon, 3).mainPropType = EAttrType::EAttrType_MagicAttack;
    item(7003, EItemType_Equip, EEquipType_Weapon, 4).mainPropType = EAttrType::EAttrType_MagicAttack;
    // The best weapon is held back by a level need of 20, while the hero starts at level 10.
    config->edit<kqItemTable>().records[7003].needLevel = 20;
    const Json physical = {{"ItemId", 1}, {"TemplateId", 7001}, {"ItemSubType", EEquipType_Weapon}};
    const Json magic = {{"ItemId", 2}, {"TemplateId", 7002}, {"ItemSubType", EEquipType_Weapon}};
    const Json better = {{"ItemId", 3}, {"TemplateId", 7003}, {"ItemSubType", EEquipType_Weapon}};

    // Copied on purpose: the records compared later must not change when the hero list is
    // replaced.
    const Json bare = owns(Json::parse(R"({"TemplateId": 1001, "Level": 10})"));
    bagHolds(Json::array({physical}));
    // The answer is optional, so comparing with false also proves that there was an answer; an
    // empty one would not be equal.
    EXPECT_EQ(heroes().heroHasItemCanEquip(&bare), false);
    bagHolds(Json::array({physical, magic}));
    EXPECT_EQ(heroes().heroHasItemCanEquip(&bare), true);

    Json armed = Json::parse(R"({"TemplateId": 1001, "Level": 10})");
    armed["EquipData"]["EquipDatas"] = Json::array({magic});
    const Json worn = owns(armed);
    bagHolds(Json::array({physical, better}));
    EXPECT_EQ(heroes().heroHasItemCanEquip(&worn), false);
    // The better magic weapon needs hero level 20.
    EXPECT_EQ(heroes().hasBestEquipCanChange(&worn, EEquipType_Weapon), false);
    armed["Level"] = 20;
    // The stored hero now has level 20, and the notify handler's refresh below reads that same
    // stored record.
    EXPECT_EQ(heroes().hasBestEquipCanChange(&owns(armed), EEquipType_Weapon), true);
    g_Self->kNotifyHandler->refreshHero();
    EXPECT_TRUE(g_Self->kNotifyHandler->getEvent(ENoticeEvent::ItemEquip));

    // A hero the hero table lacks gets no answer.
    const Json unknown = owns(Json::parse(R"({"TemplateId": 4711, "Level": 10})"));
    // An empty answer, not false: without a hero record the attack type is unknown and nothing can
    // be said about weapons.
    EXPECT_EQ(heroes().heroHasItemCanEquip(&unknown), std::nullopt);
    EXPECT_EQ(heroes().hasBestEquipCanChange(&unknown, EEquipType_Weapon), std::nullopt);
}

// Tells how many parts of a set there would be with the given slot filled from it. The given slot
// counts as one whether or not anything is worn there, and is not counted again through its worn
// piece.
TEST_F(HeroGrowthTest, ASetCountsTheGivenSlotAndEachOtherWornPartOfTheSet) {
    rvEmboitementRecord set;
    set.part1 = 8001;  // armour
    set.part2 = 8002;  // cloak
    set.part3 = 8003;
    set.part4 = 8004;
    auto worn = [](int templateId, int slot) { return Json{{"TemplateId", templateId}, {"ItemSubType", slot}}; };
    Json wearer = Json::parse(R"({"TemplateId": 1001})");
    wearer["EquipData"]["EquipDatas"] =
        Json::array({worn(8001, EEquipType_Armor), worn(8002, EEquipType_Cloak), worn(8004, EEquipType_Magic)});
    owns(wearer);
    // The armour slot itself plus the cloak make 2.
    EXPECT_EQ(heroes().getEmboitement(1001, EEquipType_Armor, set), 2);
    // The book piece worn in the magic slot does not count.
    EXPECT_EQ(heroes().getEmboitement(1001, EEquipType_Weapon, set), 3);
}

TEST_F(HeroGrowthTest, ARoomCountsAsFinishedOnlyOnceItsCountDownReadsZero) {
    common(R"({"skillTrain": {"trainRoom": [{}, {}]}})");
    // Room 1 is free and room 3 is training, while room 2 appears in neither list; the room checks
    // below rely on this.
    auto rooms = [&](double left) {
        data()["TrainRoomInfo"] = {{"FreeRoomInfo", Json::array({1})},
                                   {"TrainingRoomInfo",
                                    {{"TrainingRoomList", Json::array({{{"Index", 3}, {"TemplateId", 1001},
                                                                        {"TrainMode", 1}, {"LeftTm", left}}})}}}};
    };
    // A countdown may overrun below zero between two steps. Such a room is not finished yet; it
    // becomes so when the next step sets it to exactly 0.
    rooms(-0.8);
    EXPECT_FALSE(heroes().hasHeroTrainState());
    rooms(0);
    EXPECT_TRUE(heroes().hasHeroTrainState());
    // Below player level 10 a finished room gives no signal.
    playerLevel(9);
    EXPECT_FALSE(heroes().hasHeroTrainState());
    playerLevel(30);

    EXPECT_TRUE(heroes().getHeroTrainRoomInfo(1).open);
    // An open room without a trainee has no record, so the pointer must be checked before it is
    // used.
    EXPECT_EQ(heroes().getHeroTrainRoomInfo(1).room, nullptr);
    EXPECT_EQ((*heroes().getHeroTrainRoomInfo(3).room)["TemplateId"], 1001);
    // A room listed neither as free nor as training counts as closed.
    EXPECT_FALSE(heroes().getHeroTrainRoomInfo(2).open);

    common("{}");
    // The finished room is still in the player data, but without the skillTrain setting there is
    // no training state.
    EXPECT_FALSE(heroes().hasHeroTrainState());
}

// The dot has two ways to change: a server answer handed to updateHeroTrainData, and the local
// countdown. Both have to refresh it, as no answer arrives at the moment a room runs out.
TEST_F(HeroGrowthTest, TheTrainingDotFollowsTheRoomAnswersAndACountDownReachingZero) {
    common(R"({"skillTrain": {"trainRoom": [{}]}})");
    kqNotifyHandler& notices = *g_Self->kNotifyHandler;
    auto room = [](double left) {
        return Json{{"TrainingRoomInfo",
                     {{"TrainingRoomList", Json::array({{{"Index", 1}, {"TemplateId", 1001}, {"LeftTm", left}}})}}}};
    };
    heroes().updateHeroTrainData(room(0));
    EXPECT_TRUE(notices.getEvent(ENoticeEvent::HeroSkillUpgrade));
    heroes().updateHeroTrainData(room(-0.8));
    EXPECT_FALSE(notices.getEvent(ENoticeEvent::HeroSkillUpgrade));
    // The next count-down step sets the overrun room to 0, and the dot lights without an answer.
    heroes().startTrainClock(os_timenow() - 1.5);
    heroes().updateTrainTime();
    EXPECT_EQ(data()["TrainRoomInfo"]["TrainingRoomInfo"]["TrainingRoomList"][0]["LeftTm"], 0);
    EXPECT_TRUE(notices.getEvent(ENoticeEvent::HeroSkillUpgrade));
}

}  // namespace
