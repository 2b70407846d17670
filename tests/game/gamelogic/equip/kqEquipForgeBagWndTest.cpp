// The equipment bag over the shipped layouts, tables and texts: a tab's rows (pieces, fillers,
// the separator, the fragments below it), the fragment cells' bars and marks (a need of
// nothing reads full, not a division by it), the gem strip's holes, the wear line, the tab
// dots, the lazy rebuilds while the forge covers the bag, and where a tap leads.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/equip/kqEquipForgeBagWnd.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetailWnd.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"
#include "tests/game/gamelogic/equip/EquipPieceSupport.hpp"

namespace {

using roletest::Json;

// Runs the equipment bag window against role data written by hand: worn pieces go in through the
// hero handler, while bag pieces and fragments are assigned straight into g_GameData. A test then
// opens the window through the stack, steps a frame and reads back cells, records and dots. The
// list lays three cells to a row, so item(i) lies in line i / 3, and separatorRow() counts rows
// from 1. Because the assignments notify nobody, an open window has to be refreshed, reopened or
// told through kqBagHandler before it shows a change.
constexpr int kBagHero = 1001;
// The two purple ids are used as fragments and the three swords as pieces. The quality in the
// names matters: it decides the order in the list, and the gem strip shows on the golden sword but
// not on the blue one.
constexpr int kPurpleSpear = 1001014, kPurpleFan = 1001016, kGoldenSword = 1001017, kWhiteSword = 1001001,
              kBlueSword = 1001009;

// The main value is fixed at 30 because no check in these tests reads the main attribute.
Json bagPiece(long long itemId, int templateId, int level, Json gems = Json::array()) {
    return equiptest::piece(itemId, templateId, level, 30, std::move(gems));
}

// Supplies the role data, the opened window and the readers for labels and red dots.
class EquipForgeBagTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        (*g_GameData)["BaseInfo"]["Level"] = 50;
        // With the worn pieces, bag and fragments all emptied here, the cell and row numbers in a
        // test follow from what that test adds.
        wear(Json::array());
        setBag(Json::array());
        setFrags(Json::array());
    }
    void wear(Json worn) {
        // EquipCount is taken from the array itself, so it cannot disagree with EquipDatas.
        g_Self->kHeroHandler->setHeroData({{"TemplateId", kBagHero}, {"Level", 50}, {"Star", 1}, {"Quality", 2},
                                           {"EquipData", {{"EquipCount", worn.size()}, {"EquipDatas", worn}}}});
    }
    // Replaces the whole list without going through the handler, so a window already open keeps
    // its old rows until it is refreshed.
    void setBag(Json bag) { (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag); }
    void setFrags(Json frags) { (*g_GameData)["BagInfo"]["EquipFragInfo"]["EquipFragList"] = std::move(frags); }
    kqEquipForgeBagWnd& open() {
        kqEquipForgeBagWnd* wnd = nullptr;
        onWndStack([&](kqWndStack& stack) { wnd = dynamic_cast<kqEquipForgeBagWnd*>(kqWnd::showEquipForgeBag(stack)); });
        h.stepFrames(1);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    // A dot is recognised by its texture, not by a tag or name: the texture cache hands out one
    // shared texture per path, so comparing pointers is enough.
    static bool isNotifyDot(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        auto dot = engine::Director::getInstance()->getTextureCache()->addImage(NOTIFY_TAG_PATH);
        return sprite && dot && sprite->getTexture() == dot.get();
    }
    // Red dots of a cell that show.
    static int shownDots(const engine::Node* node) {
        // Stops at a hidden node before looking at its children, since a dot that is itself
        // visible under a hidden parent is not on screen.
        if (!node->isVisible()) return 0;
        int n = isNotifyDot(node) ? 1 : 0;
        for (const auto& c : node->getChildren()) n += shownDots(c.get());
        return n;
    }
};

TEST_F(EquipForgeBagTest, AnEmptySlotListsOnlyTheSeparatorRowAndFourWeaponsStandOnTwoRowsAboveIt) {
    kqEquipForgeBagWnd& wnd = open();
    kqEquipForgeBagList* weapons = wnd.list(EEquipBagTab::Weapon);
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(weapons->separatorRow(), 1);
    // Even with no piece and no fragment the separator keeps a row of its own, so the list is
    // never down to zero rows here.
    ASSERT_EQ(weapons->rowsShown(), 1u);
    EXPECT_EQ(weapons->line(0)->getContentSize().height, 25);
    EXPECT_TRUE(weapons->item(0)->isVisible());
    EXPECT_TRUE(weapons->item(0)->separator()->isVisible());
    EXPECT_FALSE(weapons->item(1)->isVisible());
    EXPECT_FALSE(weapons->item(2)->isVisible());

    setBag(Json::array({bagPiece(21, kWhiteSword, 5), bagPiece(22, kBlueSword, 5), bagPiece(23, kWhiteSword, 9),
                        bagPiece(24, kBlueSword, 1)}));
    // The bag list was assigned behind the window's back; this call makes the open window read it.
    wnd.refresh();
    // Four pieces at three to a row take two rows, the second padded with two fillers, so the
    // separator is the third row and starts at item 6.
    EXPECT_EQ(weapons->separatorRow(), 3);
    ASSERT_EQ(weapons->rowsShown(), 3u);
    EXPECT_EQ(weapons->line(0)->getContentSize().height, 145);
    EXPECT_EQ(weapons->line(1)->getContentSize().height, 145);
    EXPECT_EQ(weapons->line(2)->getContentSize().height, 25);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(weapons->item(i)->showsEquip()) << i;
    EXPECT_FALSE(weapons->item(4)->isVisible()) << "the two fillers";
    EXPECT_FALSE(weapons->item(5)->isVisible());
    EXPECT_TRUE(weapons->item(6)->separator()->isVisible());
    // The blue ones first, the higher level first.
    EXPECT_EQ(weapons->records()[0].equip["ItemId"], 22);
    // The full order is 22 (blue, 5), 24 (blue, 1), 23 (white, 9), 21 (white, 5). A white piece at
    // level 9 standing behind a blue one at level 1 shows that quality is compared before level.
    EXPECT_EQ(weapons->records()[2].equip["ItemId"], 23);
    EXPECT_EQ(weapons->rowsMade(), 3u);

    // Fewer rows later keep the rows made, out of the view.
    setBag(Json::array());
    wnd.refresh();
    EXPECT_EQ(weapons->rowsShown(), 1u);
    EXPECT_EQ(weapons->rowsMade(), 3u);
    // The row object still exists but has no parent, so it is detached and not merely hidden;
    // showing it again means attaching it again.
    EXPECT_EQ(weapons->line(1)->getParent(), nullptr);
}

TEST_F(EquipForgeBagTest, AComposableFragmentStandsFirstPulsingAndAShortOneUnderTheSeparatorGreyAt17Percent) {
    // The counts and percentages below rest on a need of 30 in the shipped tables, so a changed
    // table stops the test here.
    ASSERT_EQ(g_Self->kFragHandler->getEquipComposeNeeds(kPurpleSpear).first, 30);
    // The short fragment comes first in the data, so the order seen on screen has to come from the
    // list's own sorting.
    setFrags(Json::array({{{"TemplateId", kPurpleFan}, {"Count", 5}}, {{"TemplateId", kPurpleSpear}, {"Count", 30}}}));
    setBag(Json::array({bagPiece(21, kWhiteSword, 5)}));
    kqEquipForgeBagWnd& wnd = open();
    kqEquipForgeBagList* weapons = wnd.list(EEquipBagTab::Weapon);
    ASSERT_GE(weapons->records().size(), 6u);
    kqEquipForgeBagItem* full = weapons->item(0);
    ASSERT_TRUE(full->showsFrag());
    EXPECT_EQ(text(full->lbFragRate()), "30/30");
    EXPECT_FLOAT_EQ(full->fragBar()->getPercentage(), 100);
    EXPECT_TRUE(full->canCompose()->isVisible());
    EXPECT_GT(full->canCompose()->getNumberOfRunningActions(), 0u) << "the mark pulses";
    EXPECT_FALSE(full->icon()->isGray());
    EXPECT_FALSE(full->levelBadge()->isVisible());
    EXPECT_FALSE(full->wearLine()->isVisible());
    EXPECT_TRUE(weapons->item(1)->showsEquip()) << "then the piece";
    EXPECT_EQ(weapons->separatorRow(), 2);
    // Row 0 holds the full fragment, the piece and a filler; the separator takes items 3 to 5; so
    // the first cell below it is item 6.
    kqEquipForgeBagItem* shortOne = weapons->item(6);
    ASSERT_TRUE(shortOne->showsFrag());
    EXPECT_EQ(text(shortOne->lbFragRate()), "5/30");
    // 5 of 30 is 16.67 percent, and the bar is set to the whole number 17; cutting off the
    // fraction would give 16.
    EXPECT_FLOAT_EQ(shortOne->fragBar()->getPercentage(), 17);
    EXPECT_FALSE(shortOne->canCompose()->isVisible());
    EXPECT_TRUE(shortOne->icon()->isGray());
    EXPECT_TRUE(shortOne->card()->isGray());
    // Only the weapon tab has a fragment to compose.
    EXPECT_TRUE(wnd.tabDot(EEquipBagTab::Weapon)->isVisible());
    // Walks the tabs by number, which relies on the values from Armor to Magic following one
    // another.
    for (int tab = EEquipBagTab::Armor; tab <= EEquipBagTab::Magic; ++tab)
        EXPECT_FALSE(wnd.tabDot(tab)->isVisible()) << tab;
}

TEST_F(EquipForgeBagTest, AFragmentThatNeedsNothingReadsAFullBarAndHeldOverNothing) {
    setFrags(Json::array({{{"TemplateId", 1999999}, {"Count", 7}}}));
    kqEquipForgeBagWnd& wnd = open();
    // The cell is only borrowed: it is filled by hand below, so the check does not depend on how
    // the list places a fragment of an unknown template.
    kqEquipForgeBagItem* cell = wnd.list(EEquipBagTab::Weapon)->item(0);
    ASSERT_NE(cell, nullptr);
    // No item record: no compose row, so nothing is needed.
    cell->refreshFrag({{"TemplateId", 1999999}, {"Count", 7}});
    // Holding 7 against a need of 0 counts as enough, so the compose mark shows and the bar reads
    // 100 without 7 being divided by 0.
    EXPECT_EQ(text(cell->lbFragRate()), "7/0");
    EXPECT_FLOAT_EQ(cell->fragBar()->getPercentage(), 100);
    EXPECT_TRUE(cell->canCompose()->isVisible());
    // Refilled, the cell's bar is replaced rather than added to.
    cell->refreshFrag({{"TemplateId", kPurpleFan}, {"Count", 0}});
    EXPECT_FLOAT_EQ(cell->fragBar()->getPercentage(), 0);
    int bars = 0;
    // A timer left over from the first fill would make this count 2.
    for (const auto& c : cell->fragProgress()->getChildren()) bars += dynamic_cast<engine::ProgressTimer*>(c.get()) ? 1 : 0;
    EXPECT_EQ(bars, 1);
}

TEST_F(EquipForgeBagTest, TheGemStripShowsTheOpenHolesAndTheNextOnlyFromItsLevelAndNoCellShowsARedDot) {
    const Json holes = Json::array({{{"HoleShape", 1}, {"TemplateId", 0}}, {{"HoleShape", 2}, {"TemplateId", 0}}});
    // With room for four holes, the third one is held back by the piece's level and not by the
    // item's limit.
    ASSERT_EQ(kqModelTables::item(kGoldenSword)->maxGemHole.value_or(0), 4);
    wear(Json::array({bagPiece(11, kGoldenSword, 25, holes)}));
    setBag(Json::array({bagPiece(21, kGoldenSword, 30, holes), bagPiece(22, kBlueSword, 40)}));
    kqEquipForgeBagWnd& wnd = open();
    kqEquipForgeBagList* weapons = wnd.list(EEquipBagTab::Weapon);
    // A hole the cell has not created counts as not shown, so the helper works on cells without a
    // strip too.
    auto shownHoles = [](kqEquipForgeBagItem* cell) {
        int n = 0;
        for (int i = 0; i < kqEquipForgeBagItem::kGemHoles; ++i) n += cell->hole(i) && cell->hole(i)->isVisible();
        return n;
    };
    kqEquipForgeBagItem* worn = weapons->item(0);
    ASSERT_TRUE(worn->gemStrip()->isVisible());
    EXPECT_EQ(shownHoles(worn), 2) << "hole 3 needs level 30";
    // The worn piece leads whatever its level; then the golden one at 30 goes before the blue one
    // at 40, because quality is compared first.
    kqEquipForgeBagItem* bagged = weapons->item(1);
    EXPECT_EQ(shownHoles(bagged), 3) << "at 30 the third shows, unopened";
    EXPECT_FLOAT_EQ(bagged->hole(0)->getScale(), 0.3f);
    EXPECT_FALSE(weapons->item(2)->gemStrip()->isVisible()) << "a blue piece has no strip";
    // The wearer's name, else 400065; level digits.
    EXPECT_EQ(text(worn->lbWearName()), kqModelTables::hero(kBagHero)->name);
    EXPECT_EQ(text(bagged->lbWearName()), getStringTable(kqEquipForgeBagItem::kStrNotWorn));
    EXPECT_EQ(worn->lbLevel()->getString(), "25");
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shownDots(weapons->item(i)), 0) << i;

    // A piece the item table lacks keeps the cell's last look.
    Json unknown = bagPiece(22, kBlueSword, 40);
    // Only the template is changed, so the refresh has an item id and a level but no item record
    // to draw from. The name and the three holes must both stay, which rules out a half-filled
    // cell.
    unknown["TemplateId"] = 1999999;
    bagged->refresh(unknown);
    EXPECT_EQ(text(bagged->lbName()), kqModelTables::item(kGoldenSword)->name);
    EXPECT_EQ(shownHoles(bagged), 3);
}

TEST_F(EquipForgeBagTest, ReopenedAfterTheArmourTabItShowsTheWeaponTabRebuilt) {
    setBag(Json::array({bagPiece(21, kWhiteSword, 5), bagPiece(31, 1002001, 5)}));
    kqEquipForgeBagWnd& wnd = open();
    wnd.selectTab(EEquipBagTab::Armor);
    EXPECT_EQ(wnd.list(EEquipBagTab::Armor)->records()[0].equip["ItemId"], 31);
    wnd.hide();
    // The bag changes while the window is hidden, so the next opening has to rebuild the list to
    // show it.
    setBag(Json::array({bagPiece(21, kWhiteSword, 5), bagPiece(22, kBlueSword, 5)}));
    kqEquipForgeBagWnd& again = open();
    // Reopening reuses the same window object, so the tab chosen earlier would survive if the
    // opening did not reset it.
    EXPECT_EQ(&again, &wnd);
    EXPECT_EQ(wnd.currTab(), EEquipBagTab::Weapon);
    // The blue piece sorts above the white one; a list left from the first opening would still
    // have 21 here.
    EXPECT_EQ(wnd.list(EEquipBagTab::Weapon)->records()[0].equip["ItemId"], 22);
}

TEST_F(EquipForgeBagTest, APieceOpensTheForgeOverTheBagWhichOnlyMarksItsTabsTillTheForgeCloses) {
    wear(Json::array({bagPiece(11, kBlueSword, 25)}));
    setBag(Json::array({bagPiece(21, kWhiteSword, 5)}));
    kqEquipForgeBagWnd& wnd = open();
    kqEquipForgeBagList* weapons = wnd.list(EEquipBagTab::Weapon);
    weapons->item(0)->onTouch();
    h.stepFrames(1);
    auto* forge = scene->getWnd<kqEquipForgeDetailWnd>(kqWnd::EquipForge);
    ASSERT_TRUE(forge && forge->isShow());
    EXPECT_EQ(forge->itemId(), 11);
    EXPECT_EQ(forge->heroTemplateId(), kBagHero);
    EXPECT_FALSE(wnd.visibleState());

    // Goes through the handler and not through setBag, so that the covered bag is told of the
    // change.
    g_Self->kBagHandler->updateBagEquip(bagPiece(22, kBlueSword, 7));
    EXPECT_EQ(weapons->records().size(), 6u) << "not rebuilt while covered";
    // The added piece is a weapon, yet the Armor tab is marked for a rebuild as well.
    EXPECT_TRUE(wnd.refreshTag(EEquipBagTab::Armor));
    forge->hide();
    h.stepFrames(1);
    EXPECT_TRUE(wnd.visibleState());
    ASSERT_GE(weapons->records().size(), 3u);
    // The order is now 11 (worn), 22 (blue), 21 (white); the list from before the forge had 21 in
    // this place.
    EXPECT_EQ(weapons->records()[1].equip["ItemId"], 22) << "rebuilt once the bag is in sight";

    // A bag piece opens the forge for no wearer.
    weapons->item(1)->onTouch();
    h.stepFrames(1);
    EXPECT_EQ(forge->itemId(), 22);
    EXPECT_EQ(forge->heroTemplateId(), 0);
}

TEST_F(EquipForgeBagTest, AFragmentLeadsToItsComposeWhenEnoughAreHeldElseToWhereItIsObtained) {
    setFrags(Json::array({{{"TemplateId", kPurpleSpear}, {"Count", 30}}, {{"TemplateId", kPurpleFan}, {"Count", 5}}}));
    kqEquipForgeBagWnd& wnd = open();
    kqEquipForgeBagList* weapons = wnd.list(EEquipBagTab::Weapon);
    weapons->item(0)->onTouch();
    h.stepFrames(1);
    kqBaseWnd* compose = scene->getWnd(kqWnd::FragCompose);
    ASSERT_TRUE(compose && compose->isShow());
    EXPECT_TRUE(wnd.visibleState()) << "the bag stays";
    compose->hide();
    // The lookup gives null for a window that was not opened, so the first tap led to the compose
    // window alone.
    EXPECT_EQ(scene->getWnd(kqWnd::FragGetWay), nullptr);
    // The full fragment and two fillers make row 0 and the separator row 1, which puts the short
    // fragment at item 6.
    weapons->item(6)->onTouch();
    h.stepFrames(1);
    kqBaseWnd* getWay = scene->getWnd(kqWnd::FragGetWay);
    EXPECT_TRUE(getWay && getWay->isShow());
}

TEST_F(EquipForgeBagTest, TheCatalogueButtonOpensTheCatalogueOverTheBagWhichComesBackWhenItCloses) {
    kqEquipForgeBagWnd& wnd = open();
    // Taps the button on screen instead of calling its handler, so the button's wiring is tested
    // along with the opening.
    h.tapNode(wnd.btnShow());
    h.stepFrames(1);
    kqBaseWnd* show = scene->getWnd(kqWnd::EquipShow);
    ASSERT_TRUE(show && show->isShow());
    EXPECT_FALSE(wnd.visibleState());
    show->hide();
    h.stepFrames(1);
    EXPECT_TRUE(wnd.visibleState());
    EXPECT_TRUE(wnd.isShow());
}

}  // namespace
