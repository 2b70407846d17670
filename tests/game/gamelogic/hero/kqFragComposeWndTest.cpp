// The two fragment compose windows with the shipped tables: exactly the fragments needed send
// one request, one fewer bubbles and sends nothing (the tutorial's call as a tap), a price of
// no gold hides the price, and the answers close the windows.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqFragComposeWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "engine/Director.hpp"

namespace {

using roletest::Json;

// Hero 1003 starts at 2 stars: 20 fragments and 5000 gold; hero 1 at 1 star: 10 and no gold.
// Equipment 1001002 is white: 5 fragments and 1000 gold.
constexpr int kPaidHero = 1003, kFreeHero = 1, kEquip = 1001002;

// Plays a role that has entered the game against two reused windows and judges them by label
// texts, visibility and the ids of the messages sent. The hero window reads its held count from
// the bag data in g_GameData, so a case writes that first and then opens the window; the equipment
// window is handed its count in the entry passed to the opener. A tap or a direct onCompose()
// either sends a request or leaves a bubble text, and the closing answer is played by sending the
// game event by hand.
class FragComposeTest : public roletest::RoleTest {
protected:
    // The hero list is emptied last, so no hero is owned and composing one is a recruit, which is
    // what getNewHeroTemplateId() is later checked for.
    FragComposeTest() {
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
    }
    // Replaces the whole list, so one hero at a time has fragments, and tells no window about it:
    // a case shows the window again to see the new count.
    static void setHeroFrags(int id, int count) {
        (*g_GameData)["BagInfo"]["HeroFragInfo"]["HeroFragList"] = Json::array({{{"TemplateId", id}, {"Count", count}}});
    }
    // Adds the bool of each comparison, so the result is how often that id went out, and 0 proves
    // that no such request was sent.
    size_t sent(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
    kqFragHeroComposeWnd* heroWnd() { return scene->getWnd<kqFragHeroComposeWnd>(kqWnd::FragHeroCompose); }
    kqFragComposeWnd* equipWnd() { return scene->getWnd<kqFragComposeWnd>(kqWnd::FragCompose); }
};

TEST_F(FragComposeTest, AHeroWithExactlyTheFragmentsNeededIsRecruitedWithOneRequestAndOneFewerIsRefused) {
    setHeroFrags(kPaidHero, 19);
    kqWnd::showFragHeroCompose(*scene, kPaidHero);
    kqFragHeroComposeWnd* wnd = heroWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->count()->getString(), "19/20");
    EXPECT_EQ(wnd->price()->getString(), "5000");
    EXPECT_TRUE(wnd->price()->isVisible());
    EXPECT_TRUE(wnd->priceIcon()->isVisible());
    EXPECT_EQ(wnd->resultName()->getString(), kqTables::get<kqHeroTable>().getRecord(kPaidHero)->name);

    h.tapNode(wnd->btnCompose());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(kqFragHeroComposeWnd::kStrShort));
    // Goes past the button, so the shortage has to be refused inside onCompose() itself and not by
    // a button that takes no tap.
    wnd->onCompose();  // as the tutorial calls it
    EXPECT_EQ(sent(MSG_ID::UpgradeHeroStar_Req), 0u);
    EXPECT_EQ(g_Self->kHeroHandler->getNewHeroTemplateId(), 0);

    setHeroFrags(kPaidHero, 20);
    // Shown again without a hide; wnd still points to the same window, which now holds 20 of 20.
    kqWnd::showFragHeroCompose(*scene, kPaidHero);
    EXPECT_EQ(wnd->count()->getString(), "20/20");
    h.tapNode(wnd->btnCompose());
    ASSERT_EQ(sent(MSG_ID::UpgradeHeroStar_Req), 1u);
    EXPECT_EQ(lastSentMsg()["TemplateId"], kPaidHero);
    EXPECT_EQ(g_Self->kHeroHandler->getNewHeroTemplateId(), kPaidHero) << "the answer is then a new hero";
    // Sending must not close the window by itself; the event sent next does.
    EXPECT_TRUE(wnd->isShow());
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_HeroFragInfo);
    EXPECT_FALSE(wnd->isShow()) << "the answer's fragment change closes the window";
}

TEST_F(FragComposeTest, AHeroComposedForNoGoldShowsNoPriceCaptionOrIcon) {
    setHeroFrags(kFreeHero, 10);
    kqWnd::showFragHeroCompose(*scene, kFreeHero);
    kqFragHeroComposeWnd* wnd = heroWnd();
    EXPECT_EQ(wnd->count()->getString(), "10/10");
    EXPECT_FALSE(wnd->price()->isVisible());
    EXPECT_FALSE(wnd->priceCaption()->isVisible());
    EXPECT_FALSE(wnd->priceIcon()->isVisible());
    // The same window for a paid hero shows them again.
    kqWnd::showFragHeroCompose(*scene, kPaidHero);
    // The hiding done for hero 1 has to be undone here, since the same widgets serve both heroes.
    EXPECT_TRUE(wnd->priceCaption()->isVisible());
}

TEST_F(FragComposeTest, EquipmentComposesAtItsQualitysNeedAndClosesOnTheAnswer) {
    // One short of the need of 5, with the count coming from this entry and not from the bag data.
    kqWnd::showFragCompose(*scene, Json{{"TemplateId", kEquip}, {"Count", 4}});
    kqFragComposeWnd* wnd = equipWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->count()->getString(), "4/5");
    EXPECT_EQ(wnd->price()->getString(), "1000");
    h.tapNode(wnd->btnCompose());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(kqFragComposeWnd::kStrShort));
    EXPECT_EQ(sent(MSG_ID::EquipFragCompose_Req), 0u);

    kqWnd::showFragCompose(*scene, Json{{"TemplateId", kEquip}, {"Count", 5}});
    h.tapNode(wnd->btnCompose());
    ASSERT_EQ(sent(MSG_ID::EquipFragCompose_Req), 1u);
    EXPECT_EQ(lastSentMsg()["TemplateId"], kEquip);
    // The equipment window closes on its own compose event, where the hero window waits for the
    // fragment change.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_EquipFragCompose_Ack);
    EXPECT_FALSE(wnd->isShow());
}

TEST_F(FragComposeTest, ATouchOutsideThePanelClosesAndOneOnItDoesNot) {
    kqWnd::showFragCompose(*scene, Json{{"TemplateId", kEquip}, {"Count", 5}});
    kqFragComposeWnd* wnd = equipWnd();
    // This point lies off the panel; the count label tapped further down lies on it.
    h.tap({20, 20});
    EXPECT_FALSE(wnd->isShow());
    kqWnd::showFragCompose(*scene, Json{{"TemplateId", kEquip}, {"Count", 5}});
    h.tapNode(wnd->count());
    EXPECT_TRUE(wnd->isShow());
    h.tapNode(wnd->btnClose());
    EXPECT_FALSE(wnd->isShow());
}

TEST_F(FragComposeTest, AnEntryWithoutARecordKeepsTheLastTextsAndSendsNothing) {
    kqWnd::showFragCompose(*scene, Json{{"TemplateId", kEquip}, {"Count", 5}});
    kqFragComposeWnd* wnd = equipWnd();
    // A count of 50 would cover the need of 5, so the refusal comes from the absent record; the
    // label still reads 5/5 from the entry before.
    kqWnd::showFragCompose(*scene, Json{{"TemplateId", 1}, {"Count", 50}});
    EXPECT_EQ(wnd->count()->getString(), "5/5");
    h.tapNode(wnd->btnCompose());
    EXPECT_EQ(sent(MSG_ID::EquipFragCompose_Req), 0u) << "an item without a record needs nothing and is not ours to send";
}

}  // namespace

namespace {

// As the tour judges the window: a name of any length or mark keeps clear of the glow, the
// count and the price, with or without a price.
TEST_F(FragComposeTest, EveryShippedHerosNameKeepsClearOfTheGlowAndTheCounts) {
    for (const auto& [id, record] : kqTables::get<kqHeroTable>().records) {
        // 999 gives a held count of three digits, a wide text for the name to keep clear of.
        setHeroFrags(id, 999);
        kqWnd::showFragHeroCompose(*scene, id);
        kqFragHeroComposeWnd* wnd = heroWnd();
        ASSERT_NE(wnd, nullptr);
        h.stepFrames(1);
        for (const std::string& fault : e2etest::layoutFaults(h.draw(), wnd, engine::Director::getInstance()->getWinSize()))
            ADD_FAILURE() << record.name << ": " << fault;
        // Closed in each round, so the next hero is judged from a new opening.
        wnd->hide();
    }
}

}  // namespace
