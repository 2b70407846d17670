// The new-hero award lesson nothing makes, driven directly over the shipped windows and texts:
// made over, its road from the menu through hero 1004's level-up to the roster's missing
// formation tab, and the lineup drag that places the player's heroes on the campaign lineup.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/Harness.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqHeroListPanel.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideHeroNewAward.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/guide/LessonTestSupport.hpp"

namespace {

using lessontest::Json;
using engine::testing::Harness;

class NewAwardLessonTest : public lessontest::LessonTest {
protected:
    NewAwardLessonTest() {
        setLevel(12);
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        // The campaign lineup is made on entering the game.
        g_Self->kWarPathHandler->onAfterEnterGame();
    }
    void ownHeroes(const std::vector<int>& ids) {
        for (int id : ids) setHero(id, 10);
    }
    kqBaseFormation& lineup() { return *g_Self->kWarPathHandler->curEditFormation(); }
    size_t sentCount(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
    engine::Node* slotNode(int index) {
        auto* editor = kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation);
        return editor ? editor->getFormationSlots().at(index) : nullptr;
    }
    // The guide at its lineup step, through its own operation. The editor's own hero cards
    // hear touches under the overlay too (their priority passes its modal layer) and stand
    // elsewhere in our layout than the lesson's card points: they are put out of the way, so
    // that what lands in the lineup is the lesson's own drop.
    kqGuideHeroNewAward& atLineup() {
        auto& guide = make<kqGuideHeroNewAward>();
        guide.start();
        guide.showGuideHeroFormation();
        if (auto* editor = kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation))
            editor->panelHeroList()->layerContent->setVisible(false);
        return guide;
    }
    // A drag from the hero card under the finger, moved by `by` first, dropped at `to`.
    void drag(engine::Vec2 by, engine::Vec2 to) {
        const engine::Vec2 card = Harness::centerOf(overlay()->btnTouchFunc());
        h.touchDown(card);
        h.touchMove({card.x + by.x, card.y + by.y});
        h.touchMove(to);
        h.touchUp(to);
        h.stepFrames(1);
    }
};

TEST_F(NewAwardLessonTest, TheLessonIsMadeOverWaitsForTheDailyTaskLessonAndHasNoGuideInTheManager) {
    g_Guide->init();
    EXPECT_EQ(g_Guide->getGuideStep(GUIDE_STEP_HERO_NEWAWARD), nullptr);
    auto& guide = make<kqGuideHeroNewAward>();
    EXPECT_TRUE(guide.isOver());
    EXPECT_FALSE(guide.isCanExec());
    EXPECT_EQ(guide.preStepId(), GUIDE_STEP_TASKOPEN_ACTIVITY);
    setHero(1004, 2);
    guide.start();
    EXPECT_FALSE(overlayShown()) << "hero 1004 above level 1";
}

TEST_F(NewAwardLessonTest, TheLessonLevelsHero1004AtEveryTapAndAfterTheLevelUpEndsAtTheRostersMissingFormationTab) {
    ownHeroes({1021});
    setHero(1004, 1);
    auto& guide = make<kqGuideHeroNewAward>();
    guide.start();
    std::optional<engine::Vec2> menu;
    onWndStack([&](kqWndStack& stack) { menu = kqWnd::guideMainMenuPoint(stack, 6); });
    ASSERT_TRUE(menu && overlayShown());
    EXPECT_EQ(finger(), *menu);
    EXPECT_EQ(said(), getStringTable(400156));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::Hero));
    EXPECT_EQ(finger(), kqGuideHelper::getHeroListMousePos(1004));
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::Hero));
    EXPECT_EQ(finger(), (engine::Vec2{357, 180}));
    EXPECT_EQ(said(), getStringTable(400157));
    transport->sent.clear();
    tapTarget();
    // The server refused: no event comes, the finger stays, and the next tap asks again.
    answer(MSG_ID::ErrorCode_Ack, {{"RetCode", 3}});
    h.stepFrames(1);
    EXPECT_EQ(finger(), (engine::Vec2{357, 180}));
    tapTarget();
    EXPECT_EQ(sentCount(MSG_ID::HeroUpgrade_Req), 2u);
    EXPECT_EQ(lastSentMsg()["TemplateId"], 1004);
    answer(MSG_ID::ErrorCode_Ack, {{"RetCode", 3}});
    h.stepFrames(1);
    event(kqGameEvent::Event_HeroAddExp);
    tick();
    EXPECT_FALSE(shows(kqWnd::HeroDetail));
    EXPECT_TRUE(shows(kqWnd::Hero));
    EXPECT_EQ(finger(), (engine::Vec2{820, 110}));
    EXPECT_EQ(said(), getStringTable(400158));
    tapTarget();
    EXPECT_TRUE(h.logged("no formation tab"));
    EXPECT_FALSE(shows(kqWnd::Formation));
}

TEST_F(NewAwardLessonTest, TheDragPlacesEachHeroOnTheFirstEmptyCellAndADropBesideTheSlotsPlacesNothing) {
    ownHeroes({1021, 1001, 1002});
    lineup().clearShortcutFormation();
    auto& guide = atLineup();
    ASSERT_TRUE(shows(kqWnd::Formation));
    ASSERT_EQ(guide.drag().herolist().size(), 3u);
    EXPECT_EQ(guide.drag().heroIndex(), 1);
    EXPECT_EQ(guide.drag().heroPosIndex(), 2);
    EXPECT_EQ(finger(), (engine::Vec2{210, 130}));
    const int first = guide.drag().herolist()[0];

    // A move of 5 points or less is no drag yet.
    const engine::Vec2 card = Harness::centerOf(overlay()->btnTouchFunc());
    h.touchDown(card);
    h.touchMove({card.x + 3, card.y + 4});
    EXPECT_FALSE(overlay()->editingAnimation()->isVisible());
    h.touchMove({card.x + 4, card.y + 4});
    EXPECT_TRUE(overlay()->editingAnimation()->isVisible());
    EXPECT_EQ(overlay()->editingAnimation()->heroTemplateId, first);
    EXPECT_EQ(finger(), (engine::Vec2{kqGuideLineupDrag::cellPoint(2).x - 50, 420}));
    const engine::Vec2 cell5 = Harness::centerOf(slotNode(5));
    h.touchMove(cell5);
    for (int index = 1; index <= 9; ++index) {
        auto* slot = dynamic_cast<kqFormationSlot*>(slotNode(index));
        ASSERT_TRUE(slot && slot->spriteFormatinTip());
        EXPECT_EQ(slot->spriteFormatinTip()->isVisible(), index == 5) << index;
    }
    h.touchUp(cell5);
    h.stepFrames(1);
    EXPECT_EQ(lineup().slots[4], first);
    EXPECT_EQ(kqGameCore::Instance().getConfigValue(lineup().storeKey()), "0,0,0,0," + std::to_string(first) + ",0,0,0,0,0,0,0")
        << "saved";
    EXPECT_EQ(guide.drag().heroIndex(), 2);
    EXPECT_EQ(guide.drag().heroPosIndex(), 2);
    EXPECT_EQ(finger(), (engine::Vec2{328, 130}));

    drag({10, 10}, {20, 620});
    EXPECT_EQ(lineup().getWorkingHeroCount(), 1) << "dropped beside every slot";
    EXPECT_EQ(guide.drag().heroIndex(), 2);
    EXPECT_EQ(finger(), (engine::Vec2{328, 130})) << "the same hero offered again";
}

TEST_F(NewAwardLessonTest, WithFiveHeroesWorkingTheCloseFingerShowsAtOnceAndItsTapClosesTheEditor) {
    struct Case {
        const char* what;
        std::vector<int> owned;
        std::vector<int> placed;
    };
    for (const Case& c : {Case{"six heroes, five placed", {1021, 1001, 1002, 1003, 1015, 2007}, {1021, 1001, 1002, 1003, 1015}},
                          Case{"every hero placed", {1021, 1001}, {1021, 1001}}}) {
        SCOPED_TRACE(c.what);
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        ownHeroes(c.owned);
        lineup().clearShortcutFormation();
        for (size_t i = 0; i < c.placed.size(); ++i) lineup().replace(static_cast<int>(i) + 1, c.placed[i]);
        auto& guide = atLineup();
        ASSERT_TRUE(shows(kqWnd::Formation));
        EXPECT_EQ(finger(), (engine::Vec2{1022, 595}));
        tapTarget();
        EXPECT_TRUE(guide.isOver());
        EXPECT_FALSE(shows(kqWnd::Formation));
    }
}

}  // namespace
