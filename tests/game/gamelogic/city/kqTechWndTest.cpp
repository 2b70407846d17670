// The academy over the shipped science tables: the menu's level gates and red dots, the
// science window's tabs, items and detail, the required-level and price rules, the upgrade
// button's refusals and the upgrade answer; and the VIP-limit pop-up's titles and taps.
#include <gtest/gtest.h>
#include "game/gamecore/city/kqCityTables.hpp"

#include <string>

#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/shop/kqLimitVipPopWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqTechWnd_New.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Tests start from a lord at level 12 with 500 food and science 1001 at level 7. A test that needs
// another state changes the game data with setLevel and learn, usually before opening the window.
class TechWndTest : public roletest::RoleTest {
protected:
    TechWndTest() {
        (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = 500;
        setLevel(12);
        learn({{1001, 7}});
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    // Writes the game data and tells no one. An open window shows the change after frame(), a
    // refresh or a tab selection.
    void setLevel(int level) { (*g_GameData)["BaseInfo"]["Level"] = level; }
    // Replaces the whole science list instead of adding to it, so a science left out counts as not
    // learnt. The fight value goes back to 100 as well, which the upgrade test relies on.
    void learn(const std::vector<std::pair<int, int>>& list) {
        Json entries = Json::array();
        for (auto [id, level] : list) entries.push_back({{"ScienceId", id}, {"Level", level}});
        (*g_GameData)["ScienceInfo"] = Json{{"FightValue", 100}, {"ScienceInfoList", entries}};
    }
    kqTechWnd_New& openTech() {
        kqWnd::showTech_New(*scene);
        tech = scene->getWnd<kqTechWnd_New>(kqWnd::Tech);
        EXPECT_NE(tech, nullptr);
        return *tech;
    }
    // Tabs count from 1 here, while notify() is indexed from 0. The panel keeps ownership of the
    // item, so the pointer must not be used after the window is freed. An id that is not on the
    // tab gives null.
    kqTechItem* item(kqTechWnd_New& w, int tab, int id) {
        for (const auto& i : w.panel(tab)->items())
            if (i->id() == id) return i.get();
        return nullptr;
    }
    // Needs an id that the table holds, since the record is dereferenced unchecked. The test of an
    // unknown science therefore goes through the detail panel instead.
    const kqTechRecord& record(int id) { return *config->get<kqTechTable>().getRecord(id); }
    static std::string textOf(const engine::Label* label) { return label ? label->getString() : "<none>"; }
    // Built from the string table, so the expected text follows the shipped wording and the test
    // fixes just the number in it.
    std::string needLevel(int level) {
        return getStringTable(400703) + std::to_string(level) + getStringTable(400405);
    }
    // Steps the engine and then runs the windows' own update for a thirtieth of a second. Tests
    // use it to see a change of game data reach the window without any call to refresh.
    void frame() {
        h.stepFrames(1);
        scene->updateWnds(1.0 / 30);
    }

    kqTechWnd_New* tech = nullptr;
};

TEST_F(TechWndTest, TheRequiredLevelOfTheNextLevel) {
    // level is the science's present level and player the lord's. required belongs to the
    // science's next level, and rises tells whether the lord has reached it and a next level
    // exists.
    struct Case { int id; double level, player, required; bool rises; };
    const Case cases[] = {
        {1001, 7, 80, 8, true},    {1001, 7, 7, 8, false},   {3006, 1, 80, 21, true}, {3006, 2, 80, 27, true},
        {3006, 9, 80, 69, true},   {3006, 9, 68, 69, false}, {3006, 10, 80, 15, false},
        // Not out yet: the level it comes out at.
        {1002, 1, 9, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.level));
        // 3006 at level 9 needs 69, so a lord at 80 may raise it and one at 68 may not. At level
        // 10 there is nothing left to raise: canRise is false at 80 although the level returned is
        // 15.
        EXPECT_EQ(record(c.id).requiredLevel(c.level, c.player), c.required);
        EXPECT_EQ(record(c.id).canRise(c.level, c.player), c.rises);
    }
}

TEST_F(TechWndTest, TheWindowOpensOnTheHeroTabWithEveryTabsItemsOnce) {
    kqTechWnd_New& w = openTech();
    ASSERT_TRUE(w.isShow());
    EXPECT_EQ(w.currTab(), ETechTab::Hero);
    EXPECT_TRUE(w.layerBackGround() && !w.layerBackGroundShowHead() && !w.layerBackGroundShowRes());
    // Items on tabs 1 to 4. The same numbers are checked again after the window is made anew,
    // where items listed twice would give larger counts.
    const size_t counts[] = {5, 3, 8, 3};
    for (int tab = 1; tab <= 4; ++tab) EXPECT_EQ(w.panel(tab)->items().size(), counts[tab - 1]) << tab;
    EXPECT_EQ(w.techItemDetail()->id(), 1001);
    // 1001 at 7, lord at 12: raisable; its item shows the arrow and its tab the red dot.
    EXPECT_TRUE(item(w, 1, 1001)->spriteUpHint()->isVisible());
    EXPECT_EQ(item(w, 1, 1001)->lbLevel()->getString(), "7");
    EXPECT_FALSE(item(w, 1, 1002)->lbLevel()->isVisible()) << "not learnt";
    EXPECT_TRUE(item(w, 1, 1002)->spriteIcon()->isGray());
    // Index 0 is the dot of tab 1 and index 2 that of tab 3, one less than the tab number.
    EXPECT_TRUE(w.notify()[0]->isVisible());
    EXPECT_FALSE(w.notify()[2]->isVisible());
    // The hero totals: 1001 gives 7 x 3 physical attack.
    auto* hero = dynamic_cast<kqTechWnd_Hero*>(w.panel(1));
    ASSERT_TRUE(hero && hero->totals()[0]);
    // The text is searched for its number alone, so the attribute's name in front of it may
    // change.
    EXPECT_NE(hero->totals()[0]->getString().find(" +21"), std::string::npos) << hero->totals()[0]->getString();

    // Freed for a battle, made again: each tab lists its own items, once.
    w.hide();
    // Entering a fight frees the hidden window, so w and everything reached through it is dangling
    // from here on; the rest works on the new window.
    scene->enterFightState();
    EXPECT_EQ(scene->getWnd(kqWnd::Tech), nullptr);
    kqTechWnd_New& again = openTech();
    for (int tab = 1; tab <= 4; ++tab) EXPECT_EQ(again.panel(tab)->items().size(), counts[tab - 1]) << tab;
}

TEST_F(TechWndTest, AtLevelFourteenTheFormationTabIsRefusedAndItsDotNeverShows) {
    setLevel(14);
    learn({{1001, 7}, {2001, 1}});
    kqTechWnd_New& w = openTech();
    // A refused selection must leave both the current tab and its content alone, so the bubble and
    // the tab are checked together.
    w.selectTab(ETechTab::Formation);
    EXPECT_EQ(lastBubble(), getStringTable(400706));
    EXPECT_EQ(w.currTab(), ETechTab::Hero);
    setLevel(15);
    // The gate reads the lord's level at the moment of the call: the same open window lets the tab
    // through once the level is 15.
    w.selectTab(ETechTab::Formation);
    EXPECT_EQ(w.currTab(), ETechTab::Formation);
    // Changing the tab also moves the detail to a science of that tab; otherwise the upgrade
    // button would still act on the hero science.
    EXPECT_EQ(w.techItemDetail()->id(), 2001);
    frame();
    // Read after a frame update, so a dot switched on by the window's own update would be caught
    // as well.
    EXPECT_FALSE(w.notify()[ETechTab::Formation - 1]->isVisible());
}

TEST_F(TechWndTest, ALearntScienceAtTheLordsLevelWaitsForTheNextLevel) {
    learn({{1001, 12}});
    kqTechWnd_New& w = openTech();
    kqTechItemDetail& d = *w.techItemDetail();
    // At science level 12 the next level needs lord level 13, and the lord is at 12, so refresh
    // reports that it cannot be raised.
    EXPECT_FALSE(d.refresh(1001));
    EXPECT_TRUE(d.lbLevelLimit()->isVisible());
    EXPECT_EQ(textOf(d.lbLevelLimit()), needLevel(13));
    EXPECT_EQ(d.lbLevelLimit()->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_FALSE(d.btnUp()->isEnabled());
    // Called directly, past the disabled button: onLevelUp checks the level itself and does not
    // rely on the button being off.
    d.onLevelUp();
    EXPECT_EQ(lastBubble(), getStringTable(500247));
    EXPECT_TRUE(sentIds().empty());
}

TEST_F(TechWndTest, ScoutingAtItsLastLevelHidesTheLimitThePriceAndTheButton) {
    setLevel(80);
    learn({{3006, 10}});
    kqTechWnd_New& w = openTech();
    kqTechItemDetail& d = *w.techItemDetail();
    // The detail takes any science by id, so 3006 is shown here without first changing to its tab.
    d.refresh(3006);
    EXPECT_FALSE(d.lbLevelLimit()->isVisible());
    EXPECT_FALSE(d.lbPrice()->isVisible());
    EXPECT_FALSE(d.btnUp()->isVisible());
    EXPECT_FALSE(d.canUp());
    // At 9 it needs 69 and costs the scouting column's 9th level.
    learn({{3006, 9}});
    // The lord's 80 is above the 69 needed, so the same science one level lower is raisable again,
    // which shows that the hidden parts belong to the last level.
    EXPECT_TRUE(d.refresh(3006));
    // The cost is looked up by the present level, 9, not by the level being bought. It is a double
    // and is cut to a whole number, as the label shows no decimals.
    EXPECT_EQ(textOf(d.lbPrice()), std::to_string(static_cast<long long>(getTechUpgradeCost(3006, 9))));
}

TEST_F(TechWndTest, ASupportScienceBeforeAndFromItsLevel) {
    setLevel(29);
    kqTechWnd_New& w = openTech();
    w.selectTab(ETechTab::Support);
    kqTechItemDetail& d = *w.techItemDetail();
    EXPECT_EQ(d.id(), 4001);
    kqTechItem* it = item(w, ETechTab::Support, 4001);
    // A support science that is not learnt shows "0", whereas the hero tab hides the level label
    // of one that is not learnt.
    EXPECT_EQ(it->lbLevel()->getString(), "0");
    EXPECT_TRUE(it->spriteIcon()->isGray());
    EXPECT_TRUE(d.lbLevelLimit()->isVisible());
    EXPECT_EQ(textOf(d.lbLevelLimit()), needLevel(30));
    EXPECT_EQ(d.lbLevelLimit()->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_FALSE(d.btnUp()->isEnabled());

    setLevel(30);
    // The items follow the lord's new level through the frame update alone; the detail is
    // refreshed by hand below.
    frame();
    EXPECT_FALSE(it->spriteIcon()->isGray());
    EXPECT_TRUE(it->spriteUpHint()->isVisible());
    EXPECT_FALSE(d.refresh(4001)) << "not learnt: false, though the button is on";
    EXPECT_EQ(textOf(d.lbPrice()), "10");
    // refresh returned false just above while the button is enabled, so its result must not be
    // used as the button's state. It answers for a learnt science.
    EXPECT_TRUE(d.btnUp()->isEnabled());
    EXPECT_FALSE(d.lbLevelLimit()->isVisible());

    // Food short: refused, nothing sent.
    (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = 9;
    // Food 9 against a price of 10 is one short. The button was enabled before the food dropped,
    // so onLevelUp has to compare the food again at the tap.
    d.onLevelUp();
    EXPECT_EQ(lastBubble(), getStringTable(400715));
    EXPECT_TRUE(sentIds().empty());
    (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = 10;
    // Food equal to the price is enough, so the comparison must let the exact amount through.
    d.onLevelUp();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::UpgradeScience_Req});
    // The request carries the science's id under the key ScienceType, not ScienceId as in the game
    // data.
    EXPECT_EQ(lastSentMsg()["ScienceType"], 4001);
}

TEST_F(TechWndTest, ThePriceFollowsTheFoodWithoutATouch) {
    kqTechWnd_New& w = openTech();
    kqTechItemDetail& d = *w.techItemDetail();
    const double cost = getTechUpgradeCost(1001, 7);
    // Keeps cost - 1 above zero, so the food set below is a real amount and not an empty or
    // negative one.
    ASSERT_GT(cost, 1);
    EXPECT_EQ(d.lbPrice()->getColor(), (engine::Color3B{255, 255, 255}));
    (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = cost - 1;
    // No refresh is called between the change of food and the check, so the colour has to come
    // from the window's update. One food below the cost turns it red and the exact cost turns it
    // white.
    frame();
    EXPECT_EQ(d.lbPrice()->getColor(), (engine::Color3B{255, 0, 0}));
    (*g_GameData)["BaseInfo"]["Wealth"]["Food"] = cost;
    frame();
    EXPECT_EQ(d.lbPrice()->getColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(TechWndTest, TheTotalGainTexts) {
    struct Case { int id; double level; std::string text; };
    // 1001 at level 7 gives 7 x 3 = 21, and a science with two attributes joins both into one
    // text. A whole number is written without decimals, "2", while a half keeps them, "0.5". 3006
    // has no total to show.
    const Case cases[] = {
        {1001, 7, getItemPropStr(5) + " +21"},
        {2001, 2, getItemPropStr(13) + " +10 " + getItemPropStr(9) + " +4"},
        {4001, 5, getStringTable(600313) + " +1%"},
        {3003, 4, getStringTable(600316) + "2" + getStringTable(600318)},
        {3002, 1, getStringTable(600317) + "0.5" + getStringTable(600318)},
        {3006, 3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(kqTechItemDetail::totalGainText(record(c.id), c.level), c.text) << c.id;
}

TEST_F(TechWndTest, AScienceWithoutRecordIsRefused) {
    kqTechWnd_New& w = openTech();
    kqTechItemDetail& d = *w.techItemDetail();
    // An id without a record must be survived by refresh, and then refused by onLevelUp before
    // anything is sent.
    d.refresh(9999);
    d.onLevelUp();
    EXPECT_EQ(lastBubble(), getStringTable(500246));
    EXPECT_TRUE(sentIds().empty());
}

TEST_F(TechWndTest, TheUpgradeAnswerRaisesTheScienceAndShowsTheFightPower) {
    kqTechWnd_New& w = openTech();
    w.techItemDetail()->onLevelUp();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::UpgradeScience_Req});
    // A copy, so changing its food leaves the live data alone until the answer is handled. The
    // answer carries the whole wealth object and not just the field that changed.
    Json wealth = (*g_GameData)["BaseInfo"]["Wealth"];
    wealth["Food"] = 400;
    net().HandlerMsg(nettest::answerText(
        MSG_ID::UpgradeScience_Ack,
        nettest::retMsg(0, {{"FightValue", 110}, {"ScienceInfo", {{"ScienceId", 1001}, {"Level", 8}}}, {"Wealth", wealth}})));
    // No frame runs between the answer and these checks, so the handling of the answer itself has
    // to update both the detail and the item on the list.
    EXPECT_EQ(textOf(w.techItemDetail()->lbLevel()), "8");
    EXPECT_EQ(item(w, 1, 1001)->lbLevel()->getString(), "8");
    // The fixture set 100 and the answer brings 110; this rise is what the fight power window is
    // shown for.
    EXPECT_EQ((*g_GameData)["ScienceInfo"]["FightValue"], 110);
    ASSERT_NE(scene->getWnd(kqWnd::FightPower), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::FightPower)->isShow());
    // A refusal leaves the window as it was.
    net().HandlerMsg(nettest::answerText(MSG_ID::ErrorCode_Ack, Json{{"RetCode", 3}}));
    EXPECT_TRUE(w.isShow());
    EXPECT_EQ(textOf(w.techItemDetail()->lbLevel()), "8");
}

TEST_F(TechWndTest, TheMenusLevelGatesAndRedDots) {
    // Each gate is tried one level below and exactly at its level: 5 and 6 for the sciences, 15
    // and 16 for the training.
    struct Case { int level; bool train; std::string bubble; bool opened; };
    const Case cases[] = {
        {5, false, getStringTable(400193) + "6" + getStringTable(400704), false},
        {6, false, "", true},
        {15, true, getStringTable(400193) + "16" + getStringTable(400705), false},
        {16, true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.train ? " train" : " tech"));
        setLevel(c.level);
        // Cleared in every round, or the refusal of the round before would still be read as this
        // round's bubble.
        g_Bubble->clearLastBubbleText();
        kqWnd::showTechMenuWnd(*scene);
        auto* menu = scene->getWnd<kqTechMenuWnd>(kqWnd::TechMenu);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->layerBackGround() && menu->layerBackGroundShowHead() && menu->layerBackGroundShowRes());
        c.train ? menu->onShowTrain() : menu->onShowTech();
        EXPECT_EQ(lastBubble(), c.bubble);
        // The menu gives way when the target opens and stays up when it is refused.
        EXPECT_EQ(menu->isShow(), !c.opened);
        kqBaseWnd* target = scene->getWnd(c.train ? kqWnd::HeroTrainNew : kqWnd::Tech);
        // The target may never have been made, so a null window counts as not opened.
        EXPECT_EQ(target && target->isShow(), c.opened);
        scene->hideAll();
    }
    g_Self->kNotifyHandler->setEvent(ENoticeEvent::HeroSkillUpgrade, true);
    kqWnd::showTechMenuWnd(*scene);
    auto* menu = scene->getWnd<kqTechMenuWnd>(kqWnd::TechMenu);
    EXPECT_TRUE(menu->notifyHeroTrain()->isVisible());
    // Compared with the handler's event rather than a fixed value, since the test sets the
    // training event alone and leaves this one as the game data makes it.
    EXPECT_EQ(menu->notifyTech()->isVisible(), g_Self->kNotifyHandler->getEvent(ENoticeEvent::TechUpgrade));
}

// ---- the VIP-limit pop-up --------------------------------------------------------------------

class LimitVipPopTest : public roletest::RoleTest {
protected:
    // A frame name missing from the cache gives false, so a wrong name fails the test instead of
    // comparing against null.
    bool shows(kqLimitVipPopWnd& w, const char* frame) {
        auto* f = director()->getSpriteFrameCache()->getSpriteFrameByName(frame);
        return f && w.title_sp()->isFrameDisplayed(f);
    }
};

TEST_F(LimitVipPopTest, TheTitleFollowsTheKindOfEachCall) {
    kqWnd::showLimitVipPopWnd(*scene, E_VipHint::E_Reset);
    auto* w = scene->getWnd<kqLimitVipPopWnd>(kqWnd::LimitVipPop);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(shows(*w, "goldenTouch_title4.png"));
    EXPECT_FALSE(w->sure()->isVisible());
    kqWnd::showLimitVipPopWnd(*scene, E_VipHint::E_Food);
    // The window is reused, not made again, so the title must be set on every call; otherwise the
    // first kind's title would stay.
    EXPECT_EQ(scene->getWnd<kqLimitVipPopWnd>(kqWnd::LimitVipPop), w);
    EXPECT_TRUE(shows(*w, "goldenTouch_title1.png"));
    struct Case { E_VipHint hint; const char* frame; };
    const Case cases[] = {{E_VipHint::E_Gold, "goldenTouch_title2.png"}, {E_VipHint::E_SkillPoint, "goldenTouch_title3.png"},
                          {E_VipHint::E_Junling, "goldenTouch_title5.png"}};
    for (const Case& c : cases) {
        w->refresh(c.hint);
        EXPECT_TRUE(shows(*w, c.frame)) << c.frame;
    }
}

TEST_F(LimitVipPopTest, ATapOnTheContentKeepsItATapBesideClosesItAndVipLeadsToThePrivileges) {
    kqWnd::showLimitVipPopWnd(*scene, E_VipHint::E_Gold);
    auto* w = scene->getWnd<kqLimitVipPopWnd>(kqWnd::LimitVipPop);
    ASSERT_NE(w, nullptr);
    engine::Node* content = w->title_sp()->getParent();
    // The point is given in the content's own coordinates and turned into screen coordinates,
    // which keeps the tap inside wherever the content is placed.
    const engine::Vec2 inside = content->convertToWorldSpace({10, 10});
    h.tap(inside);
    EXPECT_TRUE(w->isShow());
    // The same numbers as plain screen coordinates lie near the corner of the screen, beside the
    // content.
    h.tap({10, 10});
    EXPECT_FALSE(w->isShow());

    // The tap beside the content closed the window, so it is shown again before the VIP button is
    // tried.
    kqWnd::showLimitVipPopWnd(*scene, E_VipHint::E_Gold);
    h.tapNode(w->btn_vip());
    EXPECT_FALSE(w->isShow());
    auto* vip = scene->getWnd<kqVipRechargeWnd>(kqWnd::VipRecharge);
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(vip->isShow());
    // Opening the recharge window is not enough: it has to arrive on its privileges part.
    EXPECT_TRUE(vip->vipSpecialShown());
}

}  // namespace
