// The formation editor over a small hand-made player: eight heroes, learnt formations and
// partner sciences as each case needs. Heroes are dragged with touches as a player does.
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamecore/city/kqCityTables.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"

#include <functional>
#include <gtest/gtest.h>

#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Scale9Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqFormationListPanel.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqFormationTips.hpp"
#include "game/gamelogic/battle/kqHeroListPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "native/kqGameCore.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/battle/LineupWndTestSupport.hpp"

namespace {

using playertest::Json;

// Shared by all the editor cases: the constructor fills the player data and the hero and tech
// tables, and each test then adds its own sciences and lineup.
class FormationWndTest : public lineupwndtest::LineupWndTest {
protected:
    FormationWndTest() {
        // Below the comeOutLevel of 30 given to the sciences, so a partner slot opens here through
        // a learnt science and not through the player's level.
        data()["BaseInfo"]["Level"] = 20;
        // 1008 is the strongest; hero types alternate so the sort by type shows.
        for (int id = 1001; id <= 1008; ++id) {
            // Power rises with the id, from 10010 for 1001 to 10080 for 1008, so the order by
            // strength can be read off the ids.
            data()["HeroList"]["HeroDataList"].push_back({{"TemplateId", id}, {"FightValue", 10 * id}, {"Level", 10}});
            rvHeroRecord& r = hero(id, id % 2 ? EHeroType::EHeroType_Tili : EHeroType::EHeroType_Force);
            r.name = "H" + std::to_string(id);
            r.country = 1;
            r.gender = ESex::ESex_Male;
        }
        config->put<kqTechTable>();
        for (int id : {2001, 2002, 2007, 4001, 4002, 4003}) {
            kqTechRecord& r = config->edit<kqTechTable>().records[id];
            r.templateId = id;
            // Ids below 4000 are formations; 4001, 4002 and 4003 are the partner sciences behind
            // slots 10, 11 and 12.
            r.type = id < 4000 ? 3 : 4;
            r.isFormation = id < 4000;
            r.comeOutLevel = 30;
            r.name = "T" + std::to_string(id);
        }
    }
    ~FormationWndTest() override {
        if (g_MainScene) g_MainScene->free();
    }
    // Each call replaces the whole science list, so a formation or partner position left out
    // counts as not learnt.
    void learn(std::initializer_list<std::pair<int, int>> sciences) {
        Json list = Json::array();
        for (auto [id, level] : sciences) list.push_back({{"ScienceId", id}, {"Level", level}});
        data()["ScienceInfo"]["ScienceInfoList"] = list;
    }
    // The expectation does not stop the test, so a null window can be returned; callers that go on
    // to use it assert first.
    kqFormationWnd* open(int type) {
        kqWnd::showFormationEdit(*scene, type);
        auto* wnd = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
        EXPECT_TRUE(wnd && wnd->isShow());
        return wnd;
    }
    // Slots are counted from 1 here, while the lineup's slots array counts from 0: slot 5 on
    // screen is slots[4]. Slots 1 to 9 are the cells, 10 to 12 the partner positions.
    kqFormationSlot* slot(kqFormationWnd* wnd, int index) { return wnd->panelFormationSlots()->slot(index); }
    // Goes through the halfway point, so the window sees the finger travel before it arrives. No
    // frame is stepped in between, which makes this a quick jump out of the hero list.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        h.touchDown(from);
        h.touchMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
        h.touchMove(to);
        h.touchUp(to);
    }
    engine::Vec2 at(const engine::Node* node) { return engine::testing::Harness::centerOf(node); }
    // Null when the hero is not in the list, for instance when a trial's limits leave him out.
    kqHeroListCard* card(kqFormationWnd* wnd, int templateId) {
        for (kqHeroListCard* c : wnd->panelHeroList()->listed())
            if (c->templateId() == templateId) return c;
        return nullptr;
    }
};

// Reduces the nine cells to taken or free, the form in which the formation table stores its
// shapes. The partner positions are left out because they are no part of a shape.
std::array<int, 9> cellsOf(const kqBaseFormation& lineup) {
    std::array<int, 9> out{};
    for (int i = 0; i < 9; ++i) out[i] = lineup.slots[i] ? 1 : 0;
    return out;
}

TEST_F(FormationWndTest, AutoFormationWalksTheLearntFormationsAndSkipsAClosedPartnerPosition) {
    // 4002 is missing, which keeps the second partner position closed.
    learn({{2001, 1}, {2002, 1}, {2007, 1}, {4001, 1}, {4003, 1}});
    kqFormationWnd* wnd = open(FormationType_WarPath);
    ASSERT_TRUE(wnd);
    struct Press {
        int formation;
    };
    // The fourth press expects 2001 again: after the last learnt formation the walk starts over.
    for (Press p : {Press{2001}, Press{2002}, Press{2007}, Press{2001}}) {
        SCOPED_TRACE(p.formation);
        wnd->onAutoFormation();
        const kqBaseFormation& lineup = *wnd->getCurFormation();
        EXPECT_EQ(cellsOf(lineup), kqCombatDefine::FormationSlots().at(p.formation));
        EXPECT_EQ(lineup.techId, p.formation);
        // Reserves 1 and 3 (the sixth and eighth strongest); the defence position is closed.
        EXPECT_EQ(lineup.slots[9], 1003);
        // The closed position stays empty, and the seventh strongest, 1002, is not moved up into
        // the third one.
        EXPECT_EQ(lineup.slots[10], 0);
        EXPECT_EQ(lineup.slots[11], 1001);
        // Kept on the device at once.
        EXPECT_EQ(kqDefaultFormation::create()->slots, lineup.slots);
    }
    // The five strongest, the sturdy (odd ids) first: 1007, 1005, 1008, 1006, 1004 on 2001's cells.
    EXPECT_EQ(wnd->getCurFormation()->slots, (std::array<int, 12>{0, 1007, 0, 1005, 1008, 1006, 0, 1004, 0, 1003, 0, 1001}));
}

// The power shown counts the current god equipment: choosing another one changes it at once.
TEST_F(FormationWndTest, ThePowerShownFollowsTheGodEquipmentChosen) {
    data()["GodEquipsInfo"]["GodEquipList"] = Json::parse(R"([{"TemplateId": 1, "FightValue": 20}, {"TemplateId": 2, "FightValue": 0}])");
    g_Self->kGodEquipHandler->setCurGodEquipId(1);
    kqDefaultFormation::create()->replaceSlots({0, 1001, 0, 1002, 0, 0, 0, 0, 0, 0, 0, 0});
    kqFormationWnd* wnd = open(FormationType_WarPath);
    ASSERT_TRUE(wnd);
    // The window's own lineup is set as well, so the sum below rests on these two heroes whatever
    // the editor loaded.
    wnd->getCurFormation()->replaceSlots({0, 1001, 0, 1002, 0, 0, 0, 0, 0, 0, 0, 0});
    engine::LabelAtlas* power = wnd->panelFormationSlots()->lbCombatPower;
    ASSERT_TRUE(power);
    wnd->panelFormationSlots()->refreshHeroCount();
    // Two heroes and the equipment: 10010 + 10020 + 20 = 30050.
    EXPECT_EQ(power->getString(), std::to_string(10010 + 10020 + 20));
    g_Self->kGodEquipHandler->setCurGodEquipId(2);
    // No refreshHeroCount call this time: the event alone has to bring the new sum, now without
    // the 20.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Embattle_GodEquipChange);
    EXPECT_EQ(power->getString(), std::to_string(10010 + 10020));
}

TEST_F(FormationWndTest, AfterAnAutoFormationTheSlotsAppearOneAfterAnother) {
    // With all three partner sciences learnt, eight slots are filled: the five cells of 2001 and
    // the three partners.
    learn({{2001, 1}, {4001, 1}, {4002, 1}, {4003, 1}});
    kqFormationWnd* wnd = open(FormationType_WarPath);
    ASSERT_TRUE(wnd);
    wnd->onAutoFormation();
    // The first hero shows at 0.1 s and each next one 0.15 s later, in slot order. Empty slots
    // take no time: slot 4 follows slot 2 at 0.25 s.
    const std::vector<std::pair<int, double>> expected = {{2, 0.1},   {4, 0.25}, {5, 0.4},  {6, 0.55},
                                                          {8, 0.7},   {10, 0.85}, {11, 1.0}, {12, 1.15}};
    std::map<int, double> seen;
    const double step = 1.0 / 30;
    // 45 frames of 1/30 s make 1.5 s, enough for the last slot at 1.15 s. Only the first frame in
    // which a slot is seen gets recorded.
    for (int frame = 1; frame <= 45; ++frame) {
        h.stepFrames(1);
        for (auto [index, when] : expected)
            if (!seen.count(index) && slot(wnd, index)->spriteHeroOn()->isVisible()) seen[index] = frame * step;
    }
    for (auto [index, when] : expected) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(seen.count(index));
        // A hero can be noticed up to one frame late, so the tolerance is one step plus a little
        // for rounding.
        EXPECT_NEAR(seen[index], when, step + 1e-6);
    }
    for (int empty : {1, 3, 7, 9}) EXPECT_FALSE(slot(wnd, empty)->spriteHeroOn()->isVisible());
}

TEST_F(FormationWndTest, ALineupThatMayBeEmptyLetsItsLastFighterGoButNotToAPartnerSlot) {
    learn({{4001, 1}});
    kqFormationWnd* wnd = open(FormationType_LegionBattleFight1);
    ASSERT_TRUE(wnd);
    kqBaseFormation* lineup = wnd->getCurFormation();
    // The premise of this case: zero required heroes is what lets the lineup be emptied.
    ASSERT_EQ(lineup->leastHero, 0);
    lineup->replaceSlots({0, 0, 0, 0, 1005, 0, 0, 0, 0, 0, 0, 0});
    // Slot 10 is open through 4001, so the refusal comes from moving the last fighter off the
    // cells and not from a locked slot.
    drag(at(slot(wnd, 5)), at(slot(wnd, 10)));
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500127));
    EXPECT_EQ(lineup->slots[4], 1005);
    EXPECT_EQ(lineup->slots[9], 0);

    drag(at(slot(wnd, 5)), at(wnd->layerGarbages()[0]));
    EXPECT_EQ(lineup->getWorkingHeroCount(), 0);
    // A newly created lineup loads what is stored, so equal slots show that the empty lineup was
    // saved.
    EXPECT_EQ(kqLegionBattleFormation1::create()->slots, lineup->slots);

    // The campaign lineup keeps its last fighter.
    kqFormationWnd* campaign = open(FormationType_WarPath);
    kqBaseFormation* kept = campaign->getCurFormation();
    kept->replaceSlots({0, 0, 0, 0, 1005, 0, 0, 0, 0, 0, 0, 0});
    // Both refusals use the same text, 500127; without clearing, the one from the first half could
    // pass for this one.
    g_Bubble->clearLastBubbleText();
    drag(at(slot(wnd, 5)), at(wnd->layerGarbages()[1]));
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500127));
    EXPECT_EQ(kept->slots[4], 1005);
}

TEST_F(FormationWndTest, PlacedHeroesSwapAndAFullLineupRefusesAPartnerOnAnEmptyCell) {
    learn({{4001, 1}});
    kqFormationWnd* wnd = open(FormationType_WarPath);
    kqBaseFormation* lineup = wnd->getCurFormation();
    // Five fighters stand on the cells and 1006 waits in the first partner slot. Moving him to
    // empty cell 1 would make six fighters.
    lineup->replaceSlots({0, 1001, 0, 1002, 1003, 1004, 0, 1005, 0, 1006, 0, 0});
    drag(at(slot(wnd, 10)), at(slot(wnd, 1)));
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500156));
    EXPECT_EQ(lineup->slots[9], 1006);
    // Onto an occupied cell: the two swap.
    drag(at(slot(wnd, 10)), at(slot(wnd, 2)));
    // The swap is accepted because the number on the cells stays at five: 1006 comes in and 1001
    // goes to the partner slot.
    EXPECT_EQ(lineup->slots[1], 1006);
    EXPECT_EQ(lineup->slots[9], 1001);
    // A tap changes nothing.
    const auto before = lineup->slots;
    h.tap(at(slot(wnd, 4)));
    EXPECT_EQ(lineup->slots, before);
    // A locked partner slot says when it opens.
    h.tap(at(slot(wnd, 11)));
    // Slot 11 belongs to 4002, which is not learnt; the 30 in the text is that science's
    // comeOutLevel.
    EXPECT_EQ(g_Bubble->lastBubbleText(), kqUtil::formatString(getStringTable(500154), {30}));
}

TEST_F(FormationWndTest, HeroCardsKeepTheTrialLimits) {
    learn({{4001, 1}});
    // The embattle window prepares a trial lineup; its limit is the lineup's.
    auto* embattle = scene->getOrMakeWnd<kqEmbattleWnd>(kqWnd::Embattle);
    ASSERT_TRUE(embattle);
    scene->setWnd(kqWnd::Embattle, embattle);
    embattle->refreshHeroTrial(6, 1);
    // Set after refreshHeroTrial, which prepares the lineup, so that this limit is the one in
    // force when the editor opens.
    embattle->tmpFormation()->E_Formation_Limite = E_Formation_Limite::E_SAME_COUNTRY;
    embattle->tmpFormation()->replaceSlots({0, 0, 0, 0, 1001, 0, 0, 0, 0, 0, 0, 0});
    // 1002 now differs in country from 1001, who already stands on cell 5, so the two may not
    // fight together.
    config->edit<kqHeroTable>().records[1002].country = 2;
    kqFormationWnd* wnd = open(FormationType_HeroTrial);
    // The editor works on the embattle window's own object, not on a copy, which is how the limit
    // reaches it.
    ASSERT_EQ(wnd->getCurFormation(), embattle->tmpFormation().get());
    kqHeroListCard* other = card(wnd, 1002);
    ASSERT_TRUE(other);
    struct Case {
        int target;
        bool accepted;
    };
    // Any other cell is refused; the lone fighter's own cell takes him.
    for (Case c : {Case{4, false}, Case{10, false}, Case{5, true}}) {
        SCOPED_TRACE(c.target);
        // An accepted drop must leave no text at all, so the refusal of the previous round has to
        // go first.
        g_Bubble->clearLastBubbleText();
        drag(at(other), at(slot(wnd, c.target)));
        // Cell 5 comes last since it is the one drop that changes the lineup: 1002 takes 1001's
        // place, and with a single fighter left there is one country again.
        EXPECT_EQ(wnd->getCurFormation()->slots[c.target - 1] == 1002, c.accepted);
        EXPECT_EQ(g_Bubble->lastBubbleText(), c.accepted ? "" : getStringTable(400437));
    }
    // 1001 was replaced and not pushed to another cell.
    EXPECT_EQ(wnd->getCurFormation()->getWorkingHeroCount(), 1);
    wnd->onCloseWnd();

    // The women's trial lists its women only.
    for (int id : {1003, 1006}) config->edit<kqHeroTable>().records[id].gender = ESex::ESex_Female;
    embattle->refreshHeroTrial(1, 1);
    wnd = open(FormationType_HeroTrial);
    std::vector<int> listed;
    for (kqHeroListCard* c : wnd->panelHeroList()->listed()) listed.push_back(c->templateId());
    // Comparing whole vectors checks the order too: 1006 stands before 1003.
    EXPECT_EQ(listed, (std::vector<int>{1006, 1003}));
}

TEST_F(FormationWndTest, TheSecondCityDefenceLineupGoesToTheServerOnlyWhenChanged) {
    // The world handler's lineups, as entering the game makes them.
    kqWorldHandler& world = *g_Self->kWorldHandler;
    world.onAfterEnterGame();
    // The three numbers come back in the message below as FormationType 2, NodeId 201 and
    // GodEquipId 1.
    kqWnd::showCityDefenceFormation(*scene, 2, 201, 1);
    auto* wnd = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
    ASSERT_TRUE(wnd && wnd->isShow());
    wnd->onCloseWnd();
    EXPECT_FALSE(wnd->isShow());
    // Opened and closed without a change, so no request goes out.
    EXPECT_TRUE(sent->envelopes.empty());

    kqWnd::showCityDefenceFormation(*scene, 2, 201, 1);
    drag(at(card(wnd, 1008)), at(slot(wnd, 5)));
    ASSERT_EQ(wnd->getCurFormation()->slots[4], 1008);
    wnd->onCloseWnd();
    // Exactly one request, sent on closing; the drag itself sends none, or there would be more.
    ASSERT_EQ(sent->envelopes.size(), 1u);
    const Json& msg = sent->envelopes[0]["Msg"];
    EXPECT_EQ(sent->envelopes[0]["Header"]["MsgID"], MSG_ID::SetCityFormation_Req);
    EXPECT_EQ(msg["FormationType"], 2);
    EXPECT_EQ(msg["NodeId"], 201);
    EXPECT_EQ(msg["GodEquipId"], 1);
    // Cell 5 is the fifth entry of the layout. All twelve slots are sent, with 0 for an empty one.
    EXPECT_EQ(msg["LayOut"], Json::parse("[0,0,0,0,1008,0,0,0,0,0,0,0]"));
}

TEST_F(FormationWndTest, AnEmptiedArenaDefenceIsRestoredFromTheServerAndNothingIsSent) {
    kqArenaHandler& arena = *g_Self->kArenaHandler;
    // The device holds the server's lineup, as the arena window's reload leaves it.
    auto held = kqArenaShieldFormation::create();
    // Saved before the handler builds its lineups, so that they start from what the device holds.
    held->replaceSlots({0, 0, 0, 0, 1004, 0, 0, 0, 0, 0, 0, 0});
    held->save();
    // The arena handler's defence lineup, and its copy, as entering the game makes them, then
    // the server's defence as the arena's info answer brings it.
    arena.onAfterEnterGame();
    // FormationIndex counts from 1, so 1004 belongs in slots[4]. Hero 1999 is not among the eight
    // owned and would otherwise land in slots[1].
    arena.updateArenaFormationInfoData(Json::parse(R"({"FormationId": 2, "FormationHeroInfo": {"HeroList": [
        {"TemplateId": 1004, "FormationIndex": 5}, {"TemplateId": 1999, "FormationIndex": 2}]}})"));
    kqWnd::showArenaShieldFormation(*scene);
    auto* wnd = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
    ASSERT_TRUE(wnd);
    // The editor holds the handler's own lineup, so the reset below empties that object itself.
    ASSERT_EQ(wnd->getCurFormation(), arena.curShieldFormation().get());
    wnd->getCurFormation()->reset();
    // Closing an emptied defence puts the server's lineup back and says so in a bubble, in place
    // of sending an empty one.
    wnd->onCloseWnd();
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500164));
    EXPECT_TRUE(sent->envelopes.empty());
    // The hero no longer owned stays out.
    EXPECT_EQ(wnd->getCurFormation()->slots, (std::array<int, 12>{0, 0, 0, 0, 1004, 0, 0, 0, 0, 0, 0, 0}));
    // The restored lineup is stored on the device as well.
    EXPECT_EQ(kqArenaShieldFormation::create()->slots, wnd->getCurFormation()->slots);
}

TEST_F(FormationWndTest, TheExpeditionHasNoAutoFormationAndLosesItsFallenHeroesForGood) {
    // A CurHp of 0 marks 1002 as fallen; 1003 has no entry and counts as alive.
    g_Self->kYuanZhengHandler->updateYuanZhengHeroStateListInfo(Json{{"HeroStateListInfo",
        Json::parse(R"({"HeroStateList": [{"HeroTemplateId": 1002, "CurHp": 0, "CurMp": 30}]})")}});
    auto lineup = kqYuanZhengFormation::create();
    lineup->replaceSlots({0, 1002, 0, 0, 1003, 0, 0, 0, 0, 0, 0, 0});
    // The fallen hero is saved into the stored lineup first, so opening the editor has something
    // to remove.
    lineup->save();
    kqFormationWnd* wnd = open(FormationType_Yuanzheng);
    EXPECT_FALSE(wnd->btnAutoFormation()->isVisible());
    // Taken out by opening the window, before any touch.
    EXPECT_EQ(wnd->getCurFormation()->slots[1], 0);
    EXPECT_TRUE(card(wnd, 1002)->dieHero());
    EXPECT_FALSE(card(wnd, 1003)->dieHero());
    // Saved too: the stored lineup is the one shown.
    EXPECT_EQ(kqYuanZhengFormation::create()->slots[1], 0);
}

TEST_F(FormationWndTest, TheBadgePlaysWhenTheLineupComesToMatchALearntFormation) {
    learn({{2001, 2}});
    kqFormationWnd* wnd = open(FormationType_WarPath);
    kqBaseFormation* lineup = wnd->getCurFormation();
    // Four of the five cells of 2001 are filled; cell 8 is still missing, so no shape matches yet.
    lineup->replaceSlots({0, 1001, 0, 1002, 1003, 1004, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(wnd->badge()->isVisible());
    // replace counts slots from 1: slot 8 is slots[7], the last cell 2001 needs.
    lineup->replace(8, 1005);
    EXPECT_TRUE(wnd->badge()->isVisible());
    EXPECT_EQ(wnd->lastShape(), 2001);
    lineup->remove(8);
    // Breaking the shape sets the remembered one back to 0, which lets the same formation play its
    // badge again when it is completed anew.
    EXPECT_EQ(wnd->lastShape(), 0);
    lineup->replace(8, 1005);
    EXPECT_TRUE(wnd->badge()->isVisible());
    // 2002 is not learnt: no badge.
    h.stepSeconds(3);
    // The three seconds before this let the running badge end; otherwise it would still be visible
    // and hide what this lineup does.
    lineup->replaceSlots({1001, 0, 0, 1002, 1003, 0, 0, 1004, 1005, 0, 0, 0});
    // The lineup recognises the shape from its cells even when the formation is not learnt; the
    // badge also needs the learnt science.
    EXPECT_EQ(lineup->techId, 2002);
    EXPECT_FALSE(wnd->badge()->isVisible());
}

TEST_F(FormationWndTest, TheEmbattleFormationButtonEditsItsLineupAndLeadsBack) {
    kqEmbattleWnd* embattle = kqWnd::showEmbattleLevel(*scene, 1, 1, 10001);
    ASSERT_TRUE(embattle);
    h.tapNode(embattle->btnFormation());
    auto* wnd = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
    ASSERT_TRUE(wnd && wnd->isShow());
    EXPECT_EQ(wnd->editType(), FormationType_Embattle);
    // Both windows share one lineup object, so an edit here needs no copying back.
    EXPECT_EQ(wnd->getCurFormation(), embattle->tmpFormation().get());
    EXPECT_FALSE(embattle->isVisible());
    drag(at(card(wnd, 1008)), at(slot(wnd, 5)));
    // Checked while the editor is still open: the hidden embattle window follows the change at
    // once and does not wait for the close.
    EXPECT_EQ(embattle->shownHero(5), 1008);
    h.tapNode(wnd->btnClose());
    EXPECT_FALSE(wnd->isShow());
    EXPECT_TRUE(embattle->isVisible());
    EXPECT_EQ(embattle->shownHero(5), 1008);
}

// A finger that moves slowly, first inside the hero list (which scrolls under it) and only then
// out of it onto a cell, lifts the hero and places it, as a quick jump out of the list does.
TEST_F(FormationWndTest, ASlowDragThatScrollsTheListFirstStillLiftsTheHeroOntoTheCell) {
    kqEmbattleWnd* embattle = kqWnd::showEmbattleLevel(*scene, 1, 1, 10001);
    ASSERT_TRUE(embattle);
    h.tapNode(embattle->btnFormation());
    auto* wnd = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
    ASSERT_TRUE(wnd && wnd->isShow());
    kqHeroListCard* lifted = card(wnd, 1008);
    ASSERT_TRUE(lifted);
    // Both points are taken before the list scrolls, because the card moves with it and its centre
    // would no longer be where the finger went down.
    const engine::Vec2 from = at(lifted), to = at(slot(wnd, 5));
    h.touchDown(from);
    // Three points a frame along the list, well past where the list takes the move as its own:
    // the list scrolls under the finger.
    engine::ScrollView* list = nullptr;
    // Walks the window's tree depth first and keeps the last visible scroll view under the finger,
    // so a nested one wins over the one around it.
    std::function<void(engine::Node*)> find = [&](engine::Node* n) {
        if (auto* v = dynamic_cast<engine::ScrollView*>(n); v && v->isVisibleInTree() && v->getViewRectInWorld().containsPoint(from))
            list = v;
        for (auto& c : n->getChildren()) find(c.get());
    };
    find(wnd);
    ASSERT_TRUE(list);
    const engine::Vec2 before = list->getContentOffset();
    engine::Vec2 p = from;
    // Thirty points to the left in ten frames, with a frame stepped after each move so the list
    // can react.
    for (int i = 0; i < 10; ++i) {
        p.x -= 3;
        h.touchMove(p);
        h.stepFrames(1);
    }
    // Without this the test could pass with a drag the list never took over, which is the easy
    // case.
    EXPECT_NE(list->getContentOffset().x, before.x) << "the list scrolled";
    // Twenty even steps in a straight line from where the scroll ended to the cell, again one per
    // frame.
    for (int i = 1; i <= 20; ++i) {
        h.touchMove({p.x + (to.x - p.x) * i / 20, p.y + (to.y - p.y) * i / 20});
        h.stepFrames(1);
    }
    h.touchUp(to);
    EXPECT_EQ(embattle->shownHero(5), 1008);
}

TEST_F(FormationWndTest, TheInputScriptsOperationsOpenTheEditorByName) {
    // An unknown name is reported as false and not treated as an error.
    EXPECT_FALSE(kqWnd::runOperation(*scene, "showNothing"));
    EXPECT_TRUE(kqWnd::runOperation(*scene, "showPataFormation"));
    auto* wnd = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
    ASSERT_TRUE(wnd && wnd->isShow());
    EXPECT_EQ(wnd->editType(), FormationType_Pata);
}

// ---- the tips ----------------------------------------------------------------------------------

class FormationTipsTest : public FormationWndTest {
protected:
    // Only collects the record; installFates hands it to the table. The digit in the name runs
    // from F9 down to F0, so one owner can have at most ten fates here.
    void fate(int owner, std::vector<double> condition, int attr = EFateAttrType::EFateAttrType_Attack) {
        kqFateRecord f;
        f.templateId = owner;
        f.fateType = EFateType::EFateAttr_Hero;
        // Names falling in the order made, so the table's order is the order made.
        f.fateName = "F" + std::to_string(9 - fates[owner].size());
        f.fateAttr = attr;
        // A fraction: 0.15 is shown as +15%.
        f.growthPercent = 0.15;
        f.fateCondition = std::move(condition);
        fates[owner].push_back(f);
    }
    // Copies the collected lists into the table, so it has to run after the last fate call; a fate
    // added later would not be seen.
    void installFates() {
        config->put<kqFateTable>();
        for (auto& [owner, list] : fates) config->edit<kqFateTable>().records[owner] = list;
    }
    std::map<int, std::vector<kqFateRecord>> fates;
};

TEST_F(FormationTipsTest, TheFateTipSizesItselfByItsRows) {
    fate(1001, {1002});
    // 1999 is not owned and never enters the lineup, so this fate stays unfulfilled.
    fate(1003, {1999});
    installFates();
    kqFormationWnd* wnd = open(FormationType_WarPath);
    kqFormationFateTip& tip = *wnd->fateTip();
    kqDefaultFormation empty;
    tip.show(&empty);
    EXPECT_EQ(tip.fateNum, 0);
    // With no rows what remains is the margin: 50 wide and 70 high.
    EXPECT_EQ(tip.background->getContentSize(), engine::Size(50, 70));

    // 1002 stands only in a partner slot: the fate counts.
    empty.replaceSlots({0, 1001, 0, 1003, 0, 0, 0, 0, 0, 0, 0, 1002});
    tip.show(&empty);
    ASSERT_EQ(tip.fateNum, 2);
    EXPECT_EQ(tip.rows[0].text, "[color=0x61E23E]H1001[/color]: " + fateAttrName(1) + "+15%[color=0xCD7CF6](H1002)[/color]");
    // A placed hero whose fate is not fulfilled still gets a row, with the text 400065 in place of
    // a bonus.
    EXPECT_EQ(tip.rows[1].text, "[color=0x61E23E]H1003[/color]: " + getStringTable(400065));
    // Each row adds 30, so two rows give 70 + 60 = 130.
    EXPECT_EQ(tip.background->getContentSize().height, 70 + 30 * 2);
    EXPECT_EQ(tip.background->getContentSize().width, tip.maxWidth + 50);
    // One set of names for every tip.
    for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(getStringTable(600422 + kind), getStringTable(600308 + kind));
}

TEST_F(FormationTipsTest, TheHeroTipShowsFourFatesInTheirOwnersColours) {
    // 1009 gets a table record for its name but no entry in the player's hero list, which makes it
    // the hero not owned.
    config->edit<kqHeroTable>().records[1009].id = 1009;
    config->edit<kqHeroTable>().records[1009].name = "H1009";
    // Six fates, two more than the tip shows, to prove that it stops at four.
    for (double other : {1002.0, 1003.0, 1009.0, 1004.0, 1005.0, 1006.0}) fate(1001, {other});
    installFates();
    kqFormationWnd* wnd = open(FormationType_WarPath);
    wnd->getCurFormation()->replaceSlots({0, 1001, 0, 0, 1002, 0, 0, 0, 0, 0, 0, 0});
    kqFormationHeroTip& tip = *wnd->heroTip();
    tip.show(1001);
    EXPECT_EQ(tip.fateRows, 4);
    EXPECT_EQ(tip.background->getContentSize(), engine::Size(470, 245));
    // The first four in entry order: in the lineup green, owned yellow, not owned red.
    EXPECT_EQ(tip.names[0].text, "[color=0x61E23E]H1002[/color]");
    EXPECT_EQ(tip.names[1].text, "[color=0xFEF970]H1003[/color]");
    EXPECT_EQ(tip.names[2].text, "[color=0xFF0000]H1009[/color]");
    EXPECT_EQ(tip.names[3].text, "[color=0xFEF970]H1004[/color]");
    // And they are drawn so, one character at a time in the owner's colour.
    ASSERT_TRUE(tip.names[0].rich && tip.names[0].rich->renderTexture());
    std::string drawn;
    // Joins the text of the draw commands, so both the spelling and the colour of each piece are
    // checked.
    for (const auto& c : tip.names[0].rich->renderTexture()->picture().commands) {
        drawn += c.text;
        EXPECT_EQ(std::make_tuple(c.color.r, c.color.g, c.color.b), std::make_tuple(0x61, 0xE2, 0x3E)) << c.text;
    }
    EXPECT_EQ(drawn, "H1002");
    EXPECT_TRUE(tip.names[0].rich->renderTexture()->getSprite()->getParent()) << "the picture shows on the label";
    EXPECT_EQ(tip.titles[0]->getString(), fateAttrName(EFateAttrType::EFateAttrType_Attack) + "+15%");
    // A hero with no fate: no rows, moved down by four.
    const engine::Vec2 place = tip.position;
    // Without rows the background is 120 lower, 245 to 125, which is four rows of 30; the node
    // moves down by the same amount.
    tip.show(1008);
    EXPECT_EQ(tip.fateRows, 0);
    EXPECT_EQ(tip.background->getContentSize(), engine::Size(470, 125));
    EXPECT_EQ(tip.node->getPosition(), engine::Vec2(place.x, place.y - 120));
}

TEST_F(FormationTipsTest, TheBlessTipListsTheRunningBlessings) {
    // The tip finds its parts by tag, so a bare node with a background and five rows of two labels
    // stands in for the laid-out one.
    auto node = engine::Node::create();
    auto bg = engine::Scale9Sprite::create("image/common/tip_bg.png");
    bg->setTag(kqFormationBlessTip::kTagBg);
    node->addChild(bg.get());
    for (int i = 0; i < 5; ++i) {
        auto row = engine::Node::create();
        row->setTag(kqFormationBlessTip::kTagFirstRow + i);
        for (int tag : {kqFormationBlessTip::kTagAttr, kqFormationBlessTip::kTagTime}) {
            auto label = engine::Label::create("", "Arial", 18);
            label->setTag(tag);
            row->addChild(label.get());
        }
        node->addChild(row.get());
    }
    kqFormationBlessTip tip(node.get());
    const double now = g_Self->kSeasonHandler->getServerTime();
    // LeftTm is an end time that lies TIME_DELT behind server time. The first entry has 600 s to
    // go and the third 60 s, while the second ended 5 s ago.
    data()["LegionBlessInfo"] = {{"BlessBuffList", Json::array({{{"AttrType", 1}, {"Level", 1}, {"LeftTm", now - TIME_DELT + 600}},
                                                               {{"AttrType", 2}, {"Level", 1}, {"LeftTm", now - TIME_DELT - 5}},
                                                               {{"AttrType", 3}, {"Level", 2}, {"LeftTm", now - TIME_DELT + 60}}})}};
    tip.show();
    EXPECT_EQ(tip.rowsShown, 2);
    // The running blessings close up: the third entry takes the second row, and no gap is left for
    // the ended one.
    EXPECT_TRUE(tip.rows[1]->isVisible());
    EXPECT_FALSE(tip.rows[2]->isVisible());
    // The height is 30 plus 30 a row: 90 for two rows and 60 for the single one below.
    EXPECT_EQ(tip.background->getContentSize(), engine::Size(320, 90));

    data()["LegionBlessInfo"]["BlessBuffList"] = Json::array();
    tip.show();
    // An empty list still takes one row, which says there is none; with no blessing data at all,
    // further down, the whole tip hides.
    EXPECT_EQ(tip.rowsShown, 1);
    EXPECT_EQ(tip.attrs[0]->getString(), getStringTable(400065));
    EXPECT_EQ(tip.background->getContentSize(), engine::Size(320, 60));

    data().erase("LegionBlessInfo");
    tip.show();
    EXPECT_FALSE(tip.node->isVisible());
}

TEST_F(FormationTipsTest, TheFormationTipWindowShowsTheBonusesOfTheLearntLevel) {
    learn({{2001, 3}});
    kqTechRecord& r = config->edit<kqTechTable>().records[2001];
    // Base 1 plus growth 5 at the learnt level 3 gives 1 + 5 * 3 = 16. The second bonus is left
    // unset, so its line stays hidden.
    r.attrType1 = 13;
    r.attrBase1 = 1;
    r.attrGrowth1 = 5;
    kqWnd::showFormationTip(*scene, 2001);
    auto* tip = scene->getWnd<kqFormationTipWnd>(kqWnd::FormationTip);
    ASSERT_TRUE(tip && tip->isShow());
    EXPECT_EQ(tip->level()->getString(), "Lv.3");
    // rfind from position 0 matches at the start alone, so this checks that the text begins with
    // the 600427 string.
    EXPECT_EQ(tip->desc1()->getString().rfind(getStringTable(600427), 0), 0u);
    EXPECT_NE(tip->desc1()->getString().find("+16"), std::string::npos);
    EXPECT_FALSE(tip->desc2()->isVisible());
    kqWnd::hideFormationTip(*scene);
    EXPECT_FALSE(tip->isShow());
}

}  // namespace
