// The hero picker with the shipped hero table: who each use offers and in what order, the
// tabs by hero kind, the hidden pad card of an odd list, the return to the All tab after a hero
// change while hidden, and what a pick sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/hero/kqHeroSelectWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// In the hero table: 1016, 1021 and 1043 physical heroes of kind force, starting at 2 stars;
// 1015 physical of kind stamina; 1003 and 1014 magic of kind intelligence.
class HeroSelectWndTest : public roletest::RoleTest {
protected:
    HeroSelectWndTest() {
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    static Json hero(int id, int quality, int level = 10, int star = 2, int skillPoint = 0) {
        return {{"TemplateId", id}, {"Level", level}, {"Star", star}, {"Quality", quality}, {"Exp", 0},
                {"SkillPoint", skillPoint}, {"FightValue", 500},
                {"EquipData", {{"EquipCount", 0}, {"EquipDatas", Json::array()}}}};
    }
    static void setHeroes(Json list) { (*g_GameData)["HeroList"]["HeroDataList"] = std::move(list); }
    kqHeroSelectWnd* picker() { return scene->getWnd<kqHeroSelectWnd>(kqWnd::SelHero); }
    kqHeroSelectWnd* open(int usefor) {
        kqWnd::showHeroSelectWnd(*scene, usefor);
        h.stepFrames(1);
        return picker();
    }
    // The template ids of the current tab's visible cards, in order.
    std::vector<int> shown() {
        std::vector<int> ids;
        kqHeroListSelect* list = picker()->list(picker()->currTab());
        for (const auto& card : list->items())
            if (card->isVisible() && card->getParent() && card->getParent()->getParent()) ids.push_back(card->heroDesc().heroTemplateId);
        return ids;
    }
    int lineCount() {
        int n = 0;
        for (const auto& line : picker()->list(picker()->currTab())->lines()) n += line->getParent() != nullptr;
        return n;
    }
    size_t sentOf(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
};

TEST_F(HeroSelectWndTest, HeroesOfEqualQualityFollowTheirTemplateIdsAfterHigherQualities) {
    setHeroes(Json::array({hero(1043, 5), hero(1021, 5), hero(1006, 4), hero(1016, 5), hero(1027, 6)}));
    open(E_HEROSELWND_USEFOR::E_EAT_EXP);
    EXPECT_EQ(picker()->currTab(), EHeroTab::All);
    EXPECT_EQ(shown(), (std::vector<int>{1027, 1016, 1021, 1043, 1006}));
    // Five heroes: three lines, the last card of the last line hidden.
    EXPECT_EQ(lineCount(), 3);
    const auto& items = picker()->list(EHeroTab::All)->items();
    ASSERT_GE(items.size(), 6u);
    EXPECT_TRUE(items[4]->isVisible());
    EXPECT_FALSE(items[5]->isVisible());
    EXPECT_TRUE(picker()->list(EHeroTab::All)->heroList()[5].isEmpty);
}

TEST_F(HeroSelectWndTest, AnEquipmentSwapOffersOnlyOtherHeroesOfTheSourcesAttackKind) {
    setHeroes(Json::array({hero(1016, 5), hero(1021, 5), hero(1043, 5), hero(1003, 5), hero(1014, 5)}));
    kqNetMsgHero::setSwapSourceHero(1021);
    open(E_HEROSELWND_USEFOR::E_SWAP_EQUIP);
    EXPECT_EQ(shown(), (std::vector<int>{1016, 1043}));
    EXPECT_EQ(lineCount(), 1);
    // No magic hero in any tab, the intelligence tab left empty.
    for (int tab = EHeroTab::All; tab <= EHeroTab::Magic; ++tab) {
        picker()->selectTab(tab);
        for (int id : shown()) EXPECT_TRUE(id != 1003 && id != 1014 && id != 1021) << tab << " " << id;
    }
    picker()->selectTab(EHeroTab::Strategy);
    EXPECT_TRUE(shown().empty());
    // The pick hides the picker and gives the picked hero the source's equipment.
    picker()->selectTab(EHeroTab::All);
    picker()->list(EHeroTab::All)->items()[1]->onTouch();
    EXPECT_FALSE(picker()->isShow());
    ASSERT_EQ(sentOf(MSG_ID::SwapHeroAllEquip_Req), 1u);
    EXPECT_EQ(lastSentMsg()["SrcHero"], 1021);
    EXPECT_EQ(lastSentMsg()["DstHero"], 1043);
}

TEST_F(HeroSelectWndTest, ASwapWithoutAKnownSourceOffersNobody) {
    setHeroes(Json::array({hero(1016, 5), hero(1021, 5)}));
    kqNetMsgHero::setSwapSourceHero(999999);
    open(E_HEROSELWND_USEFOR::E_SWAP_EQUIP);
    EXPECT_TRUE(shown().empty());
}

TEST_F(HeroSelectWndTest, RebirthOffersAHeroWithSomethingToGiveBack) {
    struct Case {
        const char* what;
        Json hero;
        bool offered;
    };
    // 1016 starts at 2 stars; its skills stand at their free start, so the points are its own.
    const Case cases[] = {
        {"level 1, start stars, 4 points", hero(1016, 5, 1, 2, 4), false},
        {"level 1, start stars, 5 points", hero(1016, 5, 1, 2, 5), true},
        {"level 2", hero(1016, 5, 2, 2, 0), true},
        {"one star above the start", hero(1016, 5, 1, 3, 0), true},
    };
    for (const Case& c : cases) {
        setHeroes(Json::array({c.hero}));
        kqWnd::showHeroSelectWnd(*scene, E_HEROSELWND_USEFOR::E_HERO_BACK);
        h.stepFrames(1);
        EXPECT_EQ(!shown().empty(), c.offered) << c.what;
        picker()->hide();
        h.stepFrames(1);
    }
}

TEST_F(HeroSelectWndTest, TheStrategyTabShowsOnlyIntelligenceHeroesForEveryUse) {
    setHeroes(Json::array({hero(1016, 5, 3, 3, 9), hero(1003, 5, 3, 3, 9), hero(1015, 5, 3, 3, 9), hero(1014, 5, 3, 3, 9)}));
    kqNetMsgHero::setSwapSourceHero(1003);
    const struct {
        int usefor;
        std::vector<int> ids;
    } cases[] = {{E_HEROSELWND_USEFOR::E_EAT_EXP, {1003, 1014}},
                 {E_HEROSELWND_USEFOR::E_SWAP_EQUIP, {1014}},
                 {E_HEROSELWND_USEFOR::E_HERO_BACK, {1003, 1014}}};
    for (const auto& c : cases) {
        open(c.usefor);
        picker()->selectTab(EHeroTab::Strategy);
        EXPECT_EQ(shown(), c.ids) << c.usefor;
    }
}

TEST_F(HeroSelectWndTest, AHeroChangeWhileHiddenSendsTheNextOpeningToTheAllTab) {
    setHeroes(Json::array({hero(1016, 5), hero(1015, 5)}));
    open(E_HEROSELWND_USEFOR::E_EAT_EXP);
    picker()->selectTab(EHeroTab::Physic);
    EXPECT_EQ(shown(), (std::vector<int>{1016}));
    picker()->hide();
    // Without a change the picker opens on the tab last used.
    open(E_HEROSELWND_USEFOR::E_EAT_EXP);
    EXPECT_EQ(picker()->currTab(), EHeroTab::Physic);
    picker()->hide();
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_Hero);
    EXPECT_TRUE(picker()->refreshTag());
    open(E_HEROSELWND_USEFOR::E_EAT_EXP);
    EXPECT_EQ(picker()->currTab(), EHeroTab::All);
    EXPECT_EQ(shown(), (std::vector<int>{1015, 1016}));
}

TEST_F(HeroSelectWndTest, WhileShownTheCardsFollowAHeroChangeInPlace) {
    setHeroes(Json::array({hero(1016, 5, 10), hero(1021, 5, 10)}));
    open(E_HEROSELWND_USEFOR::E_EAT_EXP);
    kqHeroSelectCard* card = picker()->list(EHeroTab::All)->items()[0].get();
    EXPECT_EQ(card->level()->getString(), "10");
    (*g_GameData)["HeroList"]["HeroDataList"][0]["Level"] = 11;
    (*g_GameData)["HeroList"]["HeroDataList"][0]["Exp"] = 3;
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_Hero);
    EXPECT_EQ(picker()->list(EHeroTab::All)->items()[0].get(), card);
    EXPECT_EQ(card->level()->getString(), "11");
    EXPECT_EQ(card->expText()->getString().rfind("3/", 0), 0u) << card->expText()->getString();
}

TEST(HeroSelectExpPercent, IsTheShareOfTheLevelsNeedRoundedUpAndCapped) {
    EXPECT_EQ(heroSelectExpPercent(0, 100), 0);
    EXPECT_EQ(heroSelectExpPercent(1, 300), 1);
    EXPECT_EQ(heroSelectExpPercent(150, 100), 100);
}

}  // namespace
