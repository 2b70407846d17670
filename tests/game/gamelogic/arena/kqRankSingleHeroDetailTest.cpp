// The ranked hero detail over the shipped layout and tables: an answer it cannot show leaves it
// as it was, the attack row follows the hero's attack kind, the stat lines carry their bonus
// only above 0, and the fate layer, while its button is held, lists the equipment fates with the
// pieces worn or missing (or its hint) in a background sized by the rows.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Scale9Sprite.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/arena/kqRankSingleHeroDetail.hpp"
#include "game/gamelogic/wnd/kqRankOpeners.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Guan Yu (physical; one equipment fate on item 1001024), Zhuge Liang (magic; one on 1001022),
// Diaochan (magic; hero fates only).
constexpr int kGuanYu = 1001, kZhuge = 1027, kDiaochan = 1005;

// The two attacks differ, 320 and 610, so the attack row tells which field was read. Each
// attribute comes as a base (HeroForce), a total (Force) and an Ex value. The three groups cover a
// total above its base, a little below it and equal to it. Equipment is empty unless a test passes
// some.
Json heroData(int templateId, const Json& equips = Json::array()) {
    return Json{{"TemplateId", templateId}, {"Level", 30}, {"Star", 3}, {"FightValue", 2100}, {"Skill0Id", 0},
                {"PhysicAttack", 320}, {"MagicAttack", 610}, {"PhysicDefend", 180}, {"ViolentPercent", 1.5},
                {"HeroForce", 100.4}, {"Force", 130.6}, {"ForceEx", 10.2},
                {"HeroIntelligence", 80}, {"Intelligence", 79.6}, {"IntelligenceEx", 0},
                {"HeroTili", 50}, {"Tili", 50}, {"TiliEx", 0},
                {"EquipData", {{"EquipDatas", equips}}}};
}

class RankSingleHeroDetailTest : public roletest::RoleTest {
protected:
    // Goes through the real opener, steps one frame and fetches the popup from the scene. The
    // tests keep the reference from their first call and go on reading it after later calls, so
    // they count on one popup object being refilled rather than a new one being made.
    kqRankSingleHeroDetail& show(const Json& hero, long long owner = 100004) {
        kqRankHandler::RankedHero answer{owner, kqRecord::intNumber(hero, "TemplateId"), hero};
        kqWnd::showRankSingleHeroTips(*scene, answer);
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqRankSingleHeroDetail>(kqWnd::RankSingleHeroTips);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Sends only the press, so the button counts as held until a test sends the release itself.
    // The frame step lets the layer settle before it is read.
    void holdFate(kqRankSingleHeroDetail& w) {
        w.btnFate()->sendActionsForControlEvents(engine::eventMask(engine::ControlEvent::TouchDown));
        h.stepFrames(1);
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    // Names come from the item table, so the expected texts follow the data instead of repeating
    // it.
    static std::string itemName(int id) { return kqTables::get<kqItemTable>().getRecord(id)->name; }
};

TEST_F(RankSingleHeroDetailTest, AnAnswerWithoutHeroDataOrWithAnUnknownTemplateLeavesThePopupAsItWas) {
    // The first answer has no hero data at all: the popup still opens, but holds a null hero and
    // an empty name.
    kqRankSingleHeroDetail& w = show(Json());
    EXPECT_TRUE(w.hero().is_null());
    EXPECT_EQ(text(w.name()), "");
    show(heroData(kGuanYu));
    // The name is remembered from a good answer, so that the bad one after it can be shown to have
    // changed nothing.
    const std::string name = text(w.name());
    EXPECT_FALSE(name.empty());
    // This template id has no record. The refusal is seen in the log line, and both the name and
    // the stored hero must still be Guan Yu's.
    show(heroData(987654));
    EXPECT_TRUE(h.logged("error hero template id: 987654"));
    EXPECT_EQ(text(w.name()), name);
    EXPECT_EQ(kqRecord::intNumber(w.hero(), "TemplateId"), kGuanYu);
}

TEST_F(RankSingleHeroDetailTest, TheAttackRowFollowsTheHerosAttackKindAndTheStatsCarryTheirBonusAboveZero) {
    // A magic hero comes first: the row takes MagicAttack, 610, under text 400468. Guan Yu then
    // turns the same row to PhysicAttack, 320, under 400469, which shows that a refill replaces
    // both title and value.
    kqRankSingleHeroDetail& w = show(heroData(kZhuge));
    EXPECT_EQ(text(w.attackTitle()), getStringTable(400468));
    EXPECT_EQ(text(w.value(1)), "610");
    EXPECT_EQ(text(w.value(2)), "180") << "physical defence";
    EXPECT_EQ(text(w.value(15)), "1.5") << "the critical damage rate as it is";
    EXPECT_EQ(w.power()->getString(), "2100");
    show(heroData(kGuanYu));
    EXPECT_EQ(text(w.attackTitle()), getStringTable(400469));
    EXPECT_EQ(text(w.value(1)), "320");

    // A stat line is an orange title, the plain base value and, if there is one, a green bonus
    // that starts with a space.
    const std::string orange = HEX_FONT_COLOR_ORANGE, green = HEX_FONT_COLOR_GREEN;
    // The base 100.4 is shown as 100. The bonus is the total less the base, 130.6 - 100.4 = 30.2,
    // shown as +30; adding the ForceEx of 10.2 would give about 40 instead.
    EXPECT_EQ(w.statString(0), kqUtil::getRichColorString(getStringTable(600438), orange) + "100" +
                                   kqUtil::getRichColorString(" +30", green));
    // Here 79.6 - 80 = -0.4, so the line ends after the base.
    EXPECT_EQ(w.statString(1), kqUtil::getRichColorString(getStringTable(400491), orange) + "80")
        << "a bonus below 0 is not shown";
    EXPECT_EQ(w.statString(2), kqUtil::getRichColorString(getStringTable(400490), orange) + "50") << "nor one of 0";
    EXPECT_NE(w.stat(0), nullptr);
    // A fraction becomes a whole percentage with its sign. The same two growths, 0.24 and 0.27,
    // belong to the fates used in the next test.
    EXPECT_EQ(kqRankSingleHeroDetail::percentText(0.24), "+24%");
    EXPECT_EQ(kqRankSingleHeroDetail::percentText(0.27), "+27%");
}

TEST_F(RankSingleHeroDetailTest, TheFateLayerListsTheEquipmentFatesWhileHeldOrItsHint) {
    // Diaochan has hero fates only: the hint in the small background.
    kqRankSingleHeroDetail& w = show(heroData(kDiaochan));
    EXPECT_FALSE(w.fateLayer()->isVisible());
    holdFate(w);
    EXPECT_TRUE(w.fateLayer()->isVisible());
    EXPECT_TRUE(w.fateHint()->isVisible());
    // Without rows the background has a fixed height of 200. With rows it is 70 for one and 105
    // for two, so the second row adds 35.
    EXPECT_EQ(w.fateBack()->getContentSize(), (engine::Size{450, 200}));
    // The release hides the layer again, which shows that it stays open only while the button is
    // down.
    w.btnFate()->sendActionsForControlEvents(engine::eventMask(engine::ControlEvent::TouchUpInside));
    EXPECT_FALSE(w.fateLayer()->isVisible());

    // Guan Yu wears his fate's piece: one row, 70 high, the piece named with 400690.
    show(heroData(kGuanYu, Json::array({{{"TemplateId", 1001024}, {"ItemSubType", 1}, {"Level", 5}}})));
    // The press comes after the new hero is shown, so the layer is filled from Guan Yu's data and
    // the hint left by Diaochan must go.
    holdFate(w);
    EXPECT_FALSE(w.fateHint()->isVisible());
    EXPECT_TRUE(w.fateRow(0)->isVisible());
    EXPECT_FALSE(w.fateRow(1)->isVisible());
    EXPECT_EQ(w.fateBack()->getContentSize(), (engine::Size{450, 70}));
    EXPECT_EQ(text(w.fateTitle(0)), EFateAttrTypeName(1) + "+24%");
    EXPECT_EQ(w.fateString(0), kqUtil::getRichColorString(itemName(1001024) + getStringTable(400690), HEX_FONT_COLOR_GREEN));
    // The card is picked by the piece's ItemSubType, 1, and its label carries the piece's Level,
    // 5.
    EXPECT_EQ(w.equipCard(1)->level()->getString(), "5");

    // A second equipment fate, whose piece he lacks: two rows, 105 high, the second with 400691.
    std::vector<kqFateRecord>* fates = g_DataConfig->edit<kqFateTable>().getRecord(kGuanYu);
    // The pointer leads into the editable table, so the record pushed below becomes part of what
    // the popup reads. Without a record for the hero there is nothing to extend, hence the assert.
    ASSERT_NE(fates, nullptr);
    kqFateRecord extra;
    extra.templateId = kGuanYu;
    extra.fateType = EFateType::EFateAttr_Equip;
    extra.fateName = "";
    // The condition names an item that is not among the hero's equipment, so this fate must be
    // listed as missing.
    extra.fateCondition = {1001022};
    extra.fateAttr = 2;
    extra.growthPercent = 0.27;
    fates->push_back(extra);
    // The table changed after the layer was filled, so a second press is needed to build the rows
    // again.
    holdFate(w);
    EXPECT_TRUE(w.fateRow(1)->isVisible());
    EXPECT_EQ(w.fateBack()->getContentSize(), (engine::Size{450, 105}));
    // The order of the two rows is left open: the red text of the missing piece may stand in
    // either.
    bool missingListed = false;
    for (int k = 0; k < 2; ++k)
        missingListed = missingListed || w.fateString(k) == kqUtil::getRichColorString(itemName(1001022) + getStringTable(400691),
                                                                                      HEX_FONT_COLOR_RED);
    EXPECT_TRUE(missingListed);
}

TEST_F(RankSingleHeroDetailTest, ATapOutsideThePanelClosesItAndOneInsideDoesNot) {
    kqRankSingleHeroDetail& w = show(heroData(kGuanYu));
    // The tap inside comes first, while the popup is open; if it closed the popup, the later check
    // outside would prove nothing.
    h.tap(engine::testing::Harness::centerOf(w.panel()));
    h.stepFrames(1);
    EXPECT_TRUE(w.isShow());
    h.tap({1120, 20});
    h.stepFrames(1);
    EXPECT_FALSE(w.isShow());
}

}  // namespace
