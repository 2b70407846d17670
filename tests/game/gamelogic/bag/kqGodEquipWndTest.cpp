// The god-equipment carousel and detail over the shipped layouts, tables and texts: owned and
// unowned cells and their description, turning round both ends; the detail's arrows, skills by
// quality, exp need past the table, skill values, the part slots by what the bag and the
// fragments hold, the quality-up's red dot, refusal and top, and the slot's long press.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipDetailWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipViewWnd.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "native/kqCircleScrollView.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The defaults give a fresh record with nothing fitted. The fixed attributes matter to the skill
// text: 10^1.6 is about 39.8, so 0.1 x (100 + 39.8 + 10) is 14.98, shown as 15.0.
Json god(int id, int quality, int level = 1, double exp = 0, Json parts = Json::array()) {
    return {{"TemplateId", id}, {"Level", level}, {"Exp", exp}, {"Quality", quality}, {"Force", 100},
            {"Intelligence", 10}, {"Tili", 10}, {"FightValue", 500}, {"EquipPartsInfo", {{"EquipPartList", parts}}}};
}
// The slot counts from 1, so a recipe's part k goes with slot k + 1.
Json fitted(int slot, int part) { return {{"PartType", slot}, {"TemplateId", part}, {"AttrType", 1}, {"AttrValue", 5}}; }

// Each test first puts its records and bag into g_GameData and then opens a window. To change a
// window that is already open, it replaces the data and raises an event.
class GodEquipWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 120;
        // Both lists start empty, so a part or fragment that a slot or dot reacts to was put there
        // by the test itself.
        setBag(Json::array(), Json::array());
    }
    // The length is taken from the list, so the two cannot disagree. An open window is not told of
    // the change; the caller raises the event.
    void setGods(Json list) {
        (*g_GameData)["GodEquipsInfo"] = {{"TemplateId", 0}, {"GodEquipListLen", list.size()}, {"GodEquipList", list}};
    }
    // Both lists are replaced, not added to: a test that passes only a bag clears the fragments
    // too.
    void setBag(Json bag, Json frags) {
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag);
        (*g_GameData)["BagInfo"]["EquipFragInfo"]["EquipFragList"] = std::move(frags);
    }
    // The frame lets the window open before it is looked up by its id.
    kqGodEquipViewWnd& carousel() {
        kqScreens::show(kqShowGodEquip{});
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqGodEquipViewWnd>(kqWnd::GodEquip);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // A detail that was built before keeps the owned list it took then, so a test that changes who
    // is owned must free the window before calling this again.
    kqGodEquipDetailWnd& detail(int id) {
        onWndStack([id](kqWndStack& stack) { kqWnd::showGodEquipDetail(stack, id); });
        h.stepFrames(1);
        auto* wnd = scene->getWnd<kqGodEquipDetailWnd>(kqWnd::GodEquipDetail);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    static std::string text(engine::Node* cell, int tag) {
        auto* l = dynamic_cast<engine::Label*>(cell ? cell->getChildByTag(tag) : nullptr);
        return l ? l->getString() : "<none>";
    }
    static const rvGodEquipRecord& record(int id) { return *kqTables::get<kqGodEquipTable>().getRecord(id); }
    // The ids come in slot order, the part of slot 1 first. The recipe must exist for that
    // quality, since the result is dereferenced unchecked.
    std::vector<int> parts(int id, int quality) {
        std::vector<int> out;
        for (double p : **record(id).partsToLeaveGrade(quality)) out.push_back(static_cast<int>(p));
        return out;
    }
    gametest::RecordingBubble* bubble = nullptr;
};

// Three kinds of cell are compared: 1 is neither owned nor tied to a place to win it, 6 is not
// owned but tells where it is won, 2 is owned and shows its level.
TEST_F(GodEquipWndTest, TheCarouselShowsEveryGodEquipmentOwnedOrWhereItIsWonAndTurnsRoundBothEnds) {
    setGods(Json::array({god(2, 3, 7)}));
    kqGodEquipViewWnd& wnd = carousel();
    // Six cells for one owned record: the carousel is built from the table, not from the player's
    // list. Cell k holds god equipment k + 1.
    ASSERT_EQ(wnd.circleItems().size(), 6u);
    EXPECT_TRUE(wnd.arrow(true, false)->isVisible());
    // Centre: god equipment 1, not owned and won from the start: neither the way nor the level.
    EXPECT_EQ(wnd.godEquipTemplateId(), 1);
    EXPECT_TRUE(wnd.circleItems()[0]->icon()->isGray());
    EXPECT_FALSE(wnd.lbWay()->isVisible());
    EXPECT_FALSE(wnd.layerActive()->isVisible());
    EXPECT_EQ(wnd.lbName()->getString(), record(1).name);
    wnd.touchOnItem();
    // Null shows that the detail was not even built, as no test step has opened it yet.
    EXPECT_EQ(scene->getWnd(kqWnd::GodEquipDetail), nullptr) << "a tap on one not owned opens nothing";
    // The left turn from the first reaches the last, the right turn from there the first.
    wnd.onLeft();
    // The turn gets fifteen frames before the centre is read or the next turn starts.
    h.stepFrames(15);
    EXPECT_EQ(wnd.godEquipTemplateId(), 6);
    EXPECT_EQ(wnd.lbWay()->getString(), getStringTable(400466) +
                                             kqGodEquipHandler::getMapName(static_cast<int>(record(6).mapId.value_or(0))) +
                                             getStringTable(400467));
    EXPECT_TRUE(wnd.lbWay()->isVisible());
    EXPECT_FALSE(wnd.notifyTag()->isVisible());
    // Two right turns from 6 pass over the end: 6 to 1, then 1 to 2.
    wnd.onRight();
    h.stepFrames(15);
    wnd.onRight();
    h.stepFrames(15);
    ASSERT_EQ(wnd.godEquipTemplateId(), 2);
    EXPECT_FALSE(wnd.circleItems()[1]->icon()->isGray());
    EXPECT_TRUE(wnd.layerActive()->isVisible());
    // For an owned one the level takes the place of the way to win it, the reverse of cell 6.
    EXPECT_FALSE(wnd.lbWay()->isVisible());
    EXPECT_EQ(wnd.lbLevel()->getString(), "7");
    // Every part of its recipe in the bag lights the dot at the next refresh.
    Json bag = Json::array();
    // Each entry needs an id of its own, as ItemId tells bag entries apart.
    long long itemId = 900;
    // The recipe is that of the record's quality, 3. The parts lie in the bag and none is fitted,
    // which is already enough for the carousel's dot.
    for (int p : parts(2, 3)) bag.push_back({{"ItemId", itemId++}, {"TemplateId", p}, {"Count", 1}});
    setBag(bag, Json::array());
    sendGameEvent(kqGameEvent::Event_GodEquip_refresh);
    EXPECT_TRUE(wnd.notifyTag()->isVisible());
    wnd.touchOnItem();
    auto* shown = scene->getWnd<kqGodEquipDetailWnd>(kqWnd::GodEquipDetail);
    ASSERT_TRUE(shown && shown->isShow());
    EXPECT_EQ(shown->godTemplateId(), 2);
}

// Level 102 lies one past the table's last level, 101, so the bar must fall back to that level's
// need and not to zero.
TEST_F(GodEquipWndTest, TheDetailsArrowsWrapItsSkillsOpenByQualityAndTheNeedPastTheTableIsTheLastLevels) {
    setGods(Json::array({god(1, 2, 102, 40)}));
    kqGodEquipDetailWnd& one = detail(1);
    // With a single owned record there is nowhere to turn to, so both arrows are hidden.
    EXPECT_FALSE(one.leftArrow()->isVisible());
    EXPECT_FALSE(one.rightArrow()->isVisible());
    EXPECT_EQ(one.lblexp()->getString(), "40/100198") << "level 102 takes the need of 101";
    EXPECT_EQ(one.lbLevel()->getString(), "102");
    EXPECT_EQ(one.lblwuli()->getString(), "100");
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        engine::Node* cell = one.skillCell(i);
        // The number of open skills equals the quality: at quality 2 cells 1 and 2 show their
        // text, cells 3 and 4 the lock naming the quality they wait for.
        const bool open = i <= 2;
        EXPECT_EQ(cell->getChildByTag(kqGodEquipDetailWnd::kTagSkillDesc)->isVisible(), open);
        EXPECT_EQ(cell->getChildByTag(kqGodEquipDetailWnd::kTagSkillLock)->isVisible(), !open);
        if (!open)
            EXPECT_EQ(text(cell, kqGodEquipDetailWnd::kTagSkillLock),
                      getStringTable(400459) + kqUtil::getNumberBig(i) + getStringTable(400460));
    }
    // Skill 111: 0.1 x (100 + 10^1.6 + 10).
    EXPECT_NE(text(one.skillCell(1), kqGodEquipDetailWnd::kTagSkillDesc).find(" 15.0 "), std::string::npos)
        << text(one.skillCell(1), kqGodEquipDetailWnd::kTagSkillDesc);
    one.hide();
    // The owned list is taken when the window is built: a new one for three.
    scene->freeWnd(kqWnd::GodEquipDetail);
    // The new list must be set after the old window is freed and before the next one is built, or
    // the arrows would still know one record.
    setGods(Json::array({god(1, 1), god(3, 1), god(5, 1)}));
    kqGodEquipDetailWnd& three = detail(1);
    EXPECT_TRUE(three.leftArrow()->isVisible());
    // Places 0, 1 and 2 hold 1, 3 and 5. Left from place 0 wraps to 5, the first right wraps back
    // to 1 and the second reaches 3 at place 1.
    three.onLeft();
    EXPECT_EQ(three.godTemplateId(), 5);
    three.onRight();
    three.onRight();
    EXPECT_EQ(three.godTemplateId(), 3);
    three.refresh(4);
    EXPECT_EQ(three.godTemplateId(), 4);
    // The window shows 4, but the place stays on 3 because 4 is not in the owned list.
    EXPECT_EQ(three.curIndex(), 1) << "one not owned leaves the place";
}

// The four slots cover the four states in order: fitted, held in the bag, 20 of 20 fragments, 19
// of 20.
TEST_F(GodEquipWndTest, SlotsShowHeldComposableAndFittedPartsAndTheQualityUpWaitsForAllOfThem) {
    const std::vector<int> need = parts(1, 2);  // blue parts: 20 fragments each
    setGods(Json::array({god(1, 2, 5, 0, Json::array({fitted(1, need[0])}))}));
    setBag(Json::array({{{"ItemId", 901}, {"TemplateId", need[1]}, {"Count", 1}}}),
           Json::array({{{"TemplateId", need[2]}, {"Count", 20}}, {{"TemplateId", need[3]}, {"Count", 19}}}));
    kqGodEquipDetailWnd& wnd = detail(1);
    const auto& slots = wnd.slots();
    // The recipe has four parts, so a slot past the fourth must stay hidden.
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i]->isVisible(), i < 4) << i;
    EXPECT_TRUE(slots[0]->equiped());
    EXPECT_FALSE(slots[0]->hint()->isVisible());
    EXPECT_FALSE(slots[1]->lbCount()->isVisible()) << "held: it can be fitted";
    EXPECT_FALSE(slots[1]->hint()->isGray());
    EXPECT_EQ(slots[2]->lbCount()->getString(), "20/20");
    // Coloured at 20 of 20 and grey at 19 of 20: the hint changes exactly where composing becomes
    // possible.
    EXPECT_FALSE(slots[2]->hint()->isGray());
    EXPECT_EQ(slots[3]->lbCount()->getString(), "19/20");
    EXPECT_TRUE(slots[3]->hint()->isGray());
    EXPECT_FALSE(wnd.notifyTag()->isVisible());
    // One part fitted and one held do not make a full recipe, so the press only bubbles the
    // refusal.
    wnd.onUpgrade();
    EXPECT_EQ(bubble->infos.back(), getStringTable(500169));
    // The part answer fits the rest: the dot lights and the confirmation opens.
    setGods(Json::array({god(1, 2, 5, 0, Json::array({fitted(1, need[0]), fitted(2, need[1]), fitted(3, need[2]),
                                                      fitted(4, need[3])}))}));
    // The data is replaced first, because the event makes the window read it again.
    sendGameEvent(kqGameEvent::Event_GodEquip_PartListChanged);
    EXPECT_TRUE(wnd.notifyTag()->isVisible());
    EXPECT_TRUE(wnd.isCanUpgrade());
    // At the top: grey, disabled, no dot, the slots of the last recipe.
    setGods(Json::array({god(1, 4)}));
    // Quality 4 is the top and this record has no part fitted, so the button is off for the
    // quality, whatever the parts.
    sendGameEvent(kqGameEvent::Event_GodEquip_refresh);
    EXPECT_FALSE(wnd.btnUpgrade()->isEnabled());
    EXPECT_FALSE(wnd.notifyTag()->isVisible());
    // There is no next quality, yet the slots still need parts to show: they keep the recipe of
    // quality 4.
    EXPECT_EQ(wnd.needParts(), parts(1, 4));
}

// Both presses call the same three handlers on the same slot; only the frames between the first
// two differ.
TEST_F(GodEquipWndTest, ASlotHeldShowsThePartsTipAndOpensNothingATapOpensThePartWindow) {
    const std::vector<int> need = parts(1, 1);
    setGods(Json::array({god(1, 1)}));
    kqGodEquipDetailWnd& wnd = detail(1);
    kqGodEquipSlot& slot = *wnd.slots()[0];
    slot.onTouchDown();
    // Twelve frames are enough to make the press a long one. The touch handler still runs
    // afterwards and must then open nothing.
    h.stepFrames(12);
    slot.onTouch();
    slot.onTouchEnd();
    EXPECT_EQ(scene->getWnd(kqWnd::GodEquipStove), nullptr) << "a long press shows the tip only";
    // No frame runs inside this press, so it is a tap. It also shows that the long press before it
    // left no mark on the slot.
    slot.onTouchDown();
    slot.onTouch();
    slot.onTouchEnd();
    kqBaseWnd* stove = scene->getWnd(kqWnd::GodEquipStove);
    ASSERT_NE(stove, nullptr);
    EXPECT_TRUE(stove->isShow());
    EXPECT_EQ(slot.itemTemplateId(), need[0]);
}

}  // namespace
