// The fate tab of the hero detail window: the order of a hero's fates, an equipment fate worn,
// in the bag or lacking, the presses that walk a hero fate's heroes, a condition hero without a
// figure, and the rows kept or rebuilt from hero to hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Fate.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Heroes of the hero table given fates of the test's own: 1016 six, 1021 six, 1043 five and
// 1044 none. The equipment 1001001 and 1003001 are in the item table.
constexpr int kSix = 1016, kSixToo = 1021, kFive = 1043, kNone = 1044;
// Each id stands for one state: kWorn goes into the EquipDatas of kSix alone, kInBag into the
// bag's equipment list, and kLacking into neither.
constexpr int kWorn = 1003001, kInBag = 1001001, kLacking = 1002001;

// Each test opens the window through open(), which returns the fate tab, then reads the rows or
// calls onGoto() on them directly. The fates are put into the config table in the constructor, so
// they are in place before a window reads them.
class HeroFateTest : public roletest::RoleTest {
protected:
    HeroFateTest() {
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
        auto& fates = g_DataConfig->edit<kqFateTable>().records;
        // The table order A, C, B, D, E, F differs from the expected display order and mixes both
        // kinds, so a tab that listed the fates unsorted would fail.
        fates[kSix] = {hero("A", {1002, 1021, 1043, 1044}), hero("C", {1015}), equip("B", kWorn), hero("D", {1002}),
                       equip("E", kInBag), hero("F", {1005})};
        fates[kSixToo] = fates[kSix];
        // The last fate, F, gives way to an equipment fate. The count stays at six, which the
        // row-keeping test relies on, and G sorts before E and B.
        fates[kSixToo].back() = equip("G", kLacking);
        fates[kFive] = {hero("A", {1002}), hero("B", {1015}), hero("C", {1005}), hero("D", {1006}), hero("E", {1014})};
        // Having no entry at all, rather than an empty list, is the case that must lead to the
        // hint.
        fates.erase(kNone);
        (*g_GameData)["HeroList"]["HeroDataList"] =
            Json::array({heroRecord(kSix, kWorn), heroRecord(kSixToo, 0), heroRecord(kFive, 0), heroRecord(kNone, 0),
                         heroRecord(1002, 0)});
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"ItemId", 77}, {"TemplateId", kInBag}, {"Count", 1}}});
    }
    // A growth of 0.32 is expected on the row as "+32%".
    static kqFateRecord hero(const char* name, std::vector<double> ids) {
        kqFateRecord r;
        r.fateType = EFateType::EFateAttr_Hero;
        r.fateName = name;
        r.fateCondition = std::move(ids);
        r.fateAttr = EFateAttrType::EFateAttrType_Attack;
        r.growthPercent = 0.32;
        return r;
    }
    // Starts from a hero fate and overrides the type, attribute and growth, so the two kinds
    // differ in their text: 0.25 shows as "+25%". The cast is needed because a braced list of
    // doubles refuses a narrowing int.
    static kqFateRecord equip(const char* name, int id) {
        kqFateRecord r = hero(name, {static_cast<double>(id)});
        r.fateType = EFateType::EFateAttr_Equip;
        r.fateAttr = EFateAttrType::EFateAttrType_HP;
        r.growthPercent = 0.25;
        return r;
    }
    // A worn id of 0 gives a hero without equipment. EquipCount is taken from the array, so the
    // two cannot disagree.
    static Json heroRecord(int id, int worn) {
        Json equips = Json::array();
        if (worn) equips.push_back({{"ItemId", 9}, {"TemplateId", worn}, {"ItemSubType", 3}, {"Level", 1}});
        return {{"TemplateId", id}, {"Level", 10}, {"Star", 2}, {"Quality", 5}, {"Exp", 0}, {"FightValue", 500},
                {"EquipData", {{"EquipCount", equips.size()}, {"EquipDatas", equips}}}};
    }
    kqHeroDetailWnd* detail() { return scene->getWnd<kqHeroDetailWnd>(kqWnd::HeroDetail); }
    // Answers the window's request with the hero's own record before the tab is chosen. Calling it
    // again moves on to another hero, and rows fetched earlier may then be refilled or replaced,
    // so fetch them again. The cast gives null if the panel is of another type.
    kqHeroDetailWnd_Fate* open(int id) {
        kqWnd::showHeroDetail(*scene, id);
        answer(MSG_ID::GetHeroData_Ack, {{"RetData", *g_Self->kHeroHandler->getHeroByTemplateId(id)}});
        h.stepFrames(1);
        detail()->selectTab(EHeroDetailTab::Fate);
        h.stepFrames(1);
        return dynamic_cast<kqHeroDetailWnd_Fate*>(detail()->panel(EHeroDetailTab::Fate));
    }
    // Keeps the order of the tab's rows, so comparing the result with a list checks the sorting
    // too.
    std::vector<std::string> names(const kqHeroDetailWnd_Fate& tab) {
        std::vector<std::string> out;
        for (const auto& row : tab.items()) out.push_back(row->name()->getString());
        return out;
    }
    // A window that does not exist counts as not shown, so this can be asked before anything has
    // opened it.
    bool shown(kqWndId id) {
        const kqBaseWnd* wnd = scene->getWnd<kqBaseWnd>(id);
        return wnd && wnd->isShow();
    }
    // Lets the next press prove itself: without the hide, shown() would still be true from the
    // press before.
    void closeWnd(kqWndId id) {
        if (kqBaseWnd* wnd = scene->getWnd<kqBaseWnd>(id); wnd && wnd->isShow()) wnd->hide();
        h.stepFrames(1);
    }
};

TEST_F(HeroFateTest, EquipmentFatesComeFirstEachGroupByNameDescending) {
    kqHeroDetailWnd_Fate* tab = open(kSix);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(names(*tab), (std::vector<std::string>{"E", "B", "F", "D", "C", "A"}));
    EXPECT_EQ(tab->items()[0]->attr()->getString(), EFateAttrTypeName(EFateAttrType::EFateAttrType_HP) + "+25%");
    EXPECT_EQ(tab->items()[2]->attr()->getString(), EFateAttrTypeName(EFateAttrType::EFateAttrType_Attack) + "+32%");
    EXPECT_FALSE(tab->hint()->isVisible());
}

TEST_F(HeroFateTest, AWornPieceIsActiveOneInTheBagLeadsNowhereAndALackingOneToWhereItIsFound) {
    kqHeroDetailWnd_Fate* tab = open(kSix);
    ASSERT_NE(tab, nullptr);
    // The indexes follow the sorted order E, B, F, D, C, A.
    kqHeroDetailWnd_Fate_Sub* bag = tab->items()[0].get();   // E: in the bag
    kqHeroDetailWnd_Fate_Sub* worn = tab->items()[1].get();  // B: worn
    EXPECT_TRUE(worn->activeShown());
    EXPECT_FALSE(worn->inactiveShown());
    EXPECT_FALSE(bag->activeShown());
    EXPECT_TRUE(bag->inactiveShown());
    bag->onGoto();
    h.stepFrames(1);
    EXPECT_FALSE(shown(kqWnd::FragGetWay));
    worn->onGoto();
    h.stepFrames(1);
    EXPECT_FALSE(shown(kqWnd::FragGetWay));

    // The second hero wears nothing and the bag holds only kInBag, so G's piece is lacking.
    // FragGetWay was not shown up to here, so seeing it below is the work of this press.
    tab = open(kSixToo);
    kqHeroDetailWnd_Fate_Sub* lacking = tab->items()[0].get();  // G
    ASSERT_EQ(lacking->name()->getString(), "G");
    EXPECT_TRUE(lacking->inactiveShown());
    lacking->onGoto();
    h.stepFrames(1);
    EXPECT_TRUE(shown(kqWnd::FragGetWay));
}

TEST_F(HeroFateTest, AFourHeroFateWalksItsHeroesInTurnAndStartsAgain) {
    kqHeroDetailWnd_Fate* tab = open(kSix);
    // A is the lowest name in the hero group, which comes second, so it is the last row.
    kqHeroDetailWnd_Fate_Sub* row = tab->items().back().get();  // A: 1002, 1021, 1043, 1044
    ASSERT_EQ(row->conditionHeroes(), (std::vector<int>{1002, 1021, 1043, 1044}));
    for (int press = 1; press <= 5; ++press) {
        row->onGoto();
        h.stepFrames(1);
        EXPECT_TRUE(shown(kqWnd::NewHeroGetWay)) << press;
        // The count starts at 1 and names the next hero to show. Presses 1 to 4 leave 2, 3, 4 and
        // 5; the fifth finds 5 past the four heroes, shows the first again and leaves 2.
        EXPECT_EQ(row->pressCount(), press == 5 ? 2 : press + 1) << press;
        closeWnd(kqWnd::NewHeroGetWay);
    }
    // A refresh starts the walk again.
    tab->refresh(&detail()->hero());
    // The walk stood at 2 after the fifth press. The row pointer still holds because a refresh
    // with the same number of fates keeps its rows.
    EXPECT_EQ(row->pressCount(), 1);
}

TEST_F(HeroFateTest, AConditionHeroWithoutAFigureBubblesItsNameAndThePressMovesOn) {
    auto& heroes = g_DataConfig->edit<kqHeroTable>().records;
    // The table is edited in place through a reference, so the real id is kept here to be put back
    // at the end.
    const std::optional<double> avatar = heroes[1015].avatarId;
    heroes[1015].avatarId = 987654;
    kqHeroDetailWnd_Fate* tab = open(kSix);
    kqHeroDetailWnd_Fate_Sub* row = tab->items()[4].get();  // C: 1015
    ASSERT_EQ(row->name()->getString(), "C");
    row->onGoto();
    h.stepFrames(1);
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(kqHeroDetailWnd_Fate_Sub::kStrNoAvatar) + heroes[1015].name +
                                              getStringTable(kqHeroDetailWnd_Fate_Sub::kStrNoAvatarEnd));
    EXPECT_FALSE(shown(kqWnd::NewHeroGetWay));
    // The press counts although no window opened, so a hero without a figure cannot hold up the
    // walk.
    EXPECT_EQ(row->pressCount(), 2);
    heroes[1015].avatarId = avatar;
}

TEST_F(HeroFateTest, RowsAreKeptForTheSameFateCountRebuiltForAnotherAndAHeroWithoutFatesShowsTheHint) {
    kqHeroDetailWnd_Fate* tab = open(kSix);
    // Kept to compare identity: the same address with the new name G below means the row was
    // refilled, not made anew.
    const kqHeroDetailWnd_Fate_Sub* first = tab->items()[0].get();
    tab = open(kSixToo);
    ASSERT_EQ(tab->items().size(), 6u);
    EXPECT_EQ(tab->items()[0].get(), first);
    EXPECT_EQ(tab->items()[0]->name()->getString(), "G");
    tab = open(kFive);
    ASSERT_EQ(tab->items().size(), 5u);
    EXPECT_NE(tab->items()[0].get(), first);
    tab = open(kNone);
    EXPECT_TRUE(tab->items().empty());
    EXPECT_TRUE(tab->hint()->isVisible());
}

}  // namespace
