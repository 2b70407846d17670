// The equipment catalogue over the shipped layouts, tables and texts: a tab's rows of six built
// on its first selection, the weapon tab again at each opening, and the tip: its place beside
// the touch, its attribute lines (a share for mounts and books), its set block and fate line,
// and the way to where the piece is obtained.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/equip/kqEquipShowTip.hpp"
#include "game/gamelogic/equip/kqEquipShowWnd.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

// One piece for each way the tip can read: a main attribute given as a share, one given as a plain
// number, and a piece that belongs to a set.
constexpr int kMount = 1003001, kSword = 1001013, kSetArmour = 1120001;

class EquipShowTest : public roletest::RoleTest {
protected:
    // A later call shows the same window again, which is why a test may go on using the reference
    // from its first call.
    kqEquipShowWnd& open() {
        kqEquipShowWnd* wnd = nullptr;
        onWndStack([&](kqWndStack& stack) { wnd = dynamic_cast<kqEquipShowWnd*>(kqWnd::showEquipWnd(stack)); });
        h.stepFrames(1);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Shows the tip for a template as if touched at that point, then steps a frame so that its
    // place and texts are settled. The tip is one shared window: later calls refill it, and tests
    // read the result through the reference they already hold.
    kqEquipShowTip& tip(int templateId, engine::Vec2 at = {100, 300}) {
        onWndStack([&](kqWndStack& stack) { kqWnd::showEquipShowTip(stack, kqModelTables::item(templateId), at); });
        h.stepFrames(1);
        auto* t = scene->getWnd<kqEquipShowTip>(kqWnd::EquipShowTip);
        EXPECT_TRUE(t && t->isShow());
        return *t;
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
};

TEST_F(EquipShowTest, ATabIsBuiltOnItsFirstSelectionBestQualityFirstSixARowAndEachOpeningShowsTheWeapons) {
    kqEquipShowWnd& wnd = open();
    kqEquipShowList* weapons = wnd.list(EEquipBagTab::Weapon);
    ASSERT_TRUE(weapons->built());
    EXPECT_FALSE(wnd.list(EEquipBagTab::Book)->built()) << "built on its first selection";
    // The table's own selection gives the expected number of pieces; the order is checked
    // separately on the list itself.
    const auto expected = kqTables::find<kqItemTable>()->getAllShowEquipList(EEquipType::EEquipType_Weapon);
    ASSERT_EQ(weapons->equipCount(), expected.size());
    ASSERT_GT(expected.size(), 6u);
    // Adding 5 before dividing rounds up: 13 pieces would give 18 / 6 = 3 rows.
    EXPECT_EQ(weapons->rowCount(), (expected.size() + 5) / 6);
    // Neighbours are compared pair by pair, with equal qualities allowed and a missing quality
    // counted as 0.
    for (size_t i = 1; i < expected.size(); ++i)
        EXPECT_GE(weapons->equipList()[i - 1]->quality.value_or(0), weapons->equipList()[i]->quality.value_or(0));
    const rvItemRecord* best = weapons->equipList()[0];
    kqEquipShowItem* first = weapons->item(0);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(text(first->lbName()), best->name);
    EXPECT_EQ(first->lbName()->getColor(), kqColor::getEquipColor(static_cast<int>(best->quality.value_or(0))).first);
    EXPECT_EQ(first->getPositionX(), 20);
    // Cells stand 125 apart starting at 20, so the sixth and last of a row is at 645.
    EXPECT_EQ(weapons->item(5)->getPositionX(), 20 + 5 * 125);
    // The cells past the last piece stay hidden.
    for (size_t i = expected.size(); i < weapons->rowCount() * 6; ++i) EXPECT_FALSE(weapons->item(i)->isVisible()) << i;

    wnd.selectTab(EEquipBagTab::Book);
    EXPECT_TRUE(wnd.list(EEquipBagTab::Book)->built());
    // The window is hidden while the book tab is selected, so the weapon tab seen after reopening
    // comes from the opening itself.
    wnd.hide();
    open();
    EXPECT_EQ(wnd.currTab(), EEquipBagTab::Weapon);
}

TEST_F(EquipShowTest, TheTipStandsRightOfATouchLeftOf565AndBelowOneFrom240Up) {
    struct Case {
        engine::Vec2 touch, panel;
    };
    // A touch with x below 565 puts the panel 500 to the right, otherwise 70 to the left. From y
    // 240 up it goes 40 lower, below that 80 higher. So {564, 240} gives {1064, 200} and {565,
    // 239} gives {495, 319}, the two middle cases standing on either side of both limits.
    const Case cases[] = {
        {{100, 300}, {600, 260}},
        {{564, 240}, {1064, 200}},
        {{565, 239}, {495, 319}},
        {{1000, 100}, {930, 180}},
    };
    for (const Case& c : cases) {
        // The tip is still open from the previous case, so showing it again has to move the panel
        // as well.
        kqEquipShowTip& t = tip(kSword, c.touch);
        EXPECT_EQ(t.content()->getPosition(), c.panel) << c.touch.x << "," << c.touch.y;
    }
    // A tap on the panel keeps the tip; one beside it hides it.
    kqEquipShowTip& t = tip(kSword, {100, 300});
    // The name label lies on the panel, so a tap on it counts as a tap on the panel.
    h.tapNode(t.lbName());
    h.stepFrames(1);
    EXPECT_TRUE(t.isShow());
    h.tap({1100, 600});
    h.stepFrames(1);
    EXPECT_FALSE(t.isShow());
}

TEST_F(EquipShowTest, TheTipReadsMountsAsAShareOthersAsAValueTheSetOnlyForASetPieceAndTheFatesHeroes) {
    const rvItemRecord* mount = kqModelTables::item(kMount);
    // Pins the table's base value, so that a changed row fails here and not as a puzzling text
    // below. With the growth of 0.0016 for level 1 the share is 0.0116, or 1.16%.
    ASSERT_EQ(mount->mainPropRelaBasePer.value_or(0), 0.01);
    kqEquipShowTip& t = tip(kMount);
    EXPECT_EQ(text(t.lbMain()), getItemPropStr(static_cast<int>(mount->mainPropType.value_or(0))) + "+1.16%");
    EXPECT_FALSE(t.setBlock()->isVisible()) << "a piece outside any set";
    // With no fate to list, the line shows a fixed text and does not stay empty.
    EXPECT_EQ(text(t.lbFate()), getStringTable(400065)) << "no fate names it";

    const rvItemRecord* sword = kqModelTables::item(kSword);
    // The result is ignored because t is the same tip, now refilled for the sword.
    tip(kSword);
    // 80 + 13 at level 1; its two sub attributes, each followed by two blanks.
    EXPECT_EQ(text(t.lbMain()), getItemPropStr(static_cast<int>(sword->mainPropType.value_or(0))) + "+93");
    EXPECT_EQ(text(t.lbSub()), getItemPropStr(9) + "+30  " + getItemPropStr(11) + "+20  ");
    const std::string owner = kqModelTables::hero(1016)->name;
    EXPECT_EQ(text(t.lbFate()), owner);
    // A second hero's fate naming it too.
    auto& fates = g_DataConfig->edit<kqFateTable>();
    kqFateRecord second;
    second.templateId = 1001;
    second.fateType = EFateType::EFateAttr_Equip;
    second.fateName = "test";
    // The condition lists the templates a fate asks for; together with the equipment fate type,
    // this is what ties the hero to the sword.
    second.fateCondition = {kSword};
    fates.records[1001].push_back(second);
    tip(kSword);
    const std::string both = text(t.lbFate());
    // The names are joined by a comma. Either order is accepted, so the test does not depend on
    // how the table is walked.
    EXPECT_TRUE(both == kqModelTables::hero(1001)->name + "," + owner || both == owner + "," + kqModelTables::hero(1001)->name)
        << both;

    const rvItemRecord* armour = kqModelTables::item(kSetArmour);
    tip(kSetArmour);
    ASSERT_TRUE(t.setBlock()->isVisible());
    // The piece's own row names its set; the set's record then holds the bonuses for two pieces.
    const rvEmboitementRecord* set =
        kqTables::find<kqEmboitementTable>()->getRecord(static_cast<int>(armour->emboitement.value_or(0)));
    ASSERT_NE(set, nullptr);
    ASSERT_FALSE(set->abilityTwo.empty());
    const kqSetEffect& two = set->abilityTwo[0];
    // rfind with position 0 tests the start of the line: the attribute's text and a plus sign. The
    // amount itself is left open here.
    EXPECT_EQ(text(t.setLine(0)).rfind(getItemPropStr(static_cast<int>(two.attrType.value_or(0))) + "+", 0), 0u);
    EXPECT_EQ(text(t.setLine(0)).substr(text(t.setLine(0)).size() - 2), "  ");
}

TEST_F(EquipShowTest, ACellsTapOpensItsTipAndTheGetButtonLeadsToWhereItIsObtainedOverTheCatalogue) {
    kqEquipShowWnd& wnd = open();
    kqEquipShowItem* first = wnd.list(EEquipBagTab::Weapon)->item(0);
    first->onTouch();
    h.stepFrames(1);
    auto* t = scene->getWnd<kqEquipShowTip>(kqWnd::EquipShowTip);
    ASSERT_TRUE(t && t->isShow());
    EXPECT_EQ(text(t->lbName()), first->record()->name);
    // The button hides the tip and opens the window with the ways to obtain the piece.
    t->clickOnbtnGet();
    h.stepFrames(1);
    EXPECT_FALSE(t->isShow());
    kqBaseWnd* getWay = scene->getWnd(kqWnd::FragGetWay);
    EXPECT_TRUE(getWay && getWay->isShow());
    EXPECT_TRUE(wnd.isShow()) << "the catalogue stays under it";
}

}  // namespace
