// The equipment lessons over the shipped windows, tables and texts: the equip lesson's start
// tests, its road from the city through the roster, the hero's detail and the picker to the
// swap and the upgrade-all button, a swap left unanswered, and the lessons nothing queues.
#include <gtest/gtest.h>

#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideEquip.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/guide/LessonTestSupport.hpp"

namespace {

using lessontest::Json;

// Builds one bag entry for an equipment piece. Quality and subtype are looked up in the item table
// by template, with 1 and 0 standing in when the template or the column is missing, so piece(71,
// 1001001, 1) carries the shipped values of 1001001 under item id 71.
Json piece(long long itemId, int templateId, int level) {
    const rvItemRecord* r = kqModelTables::item(templateId);
    return {{"ItemId", itemId}, {"TemplateId", templateId}, {"Count", 1}, {"Level", level},
            {"Quality", static_cast<int>(r ? r->quality.value_or(1) : 1)}, {"ItemType", EItemType::EItemType_Equip},
            {"ItemSubType", static_cast<int>(r ? r->subClass.value_or(0) : 0)}, {"MainAttributeValue", 10},
            {"GemListLen", 0}, {"GemList", Json::array()}};
}

class EquipLessonTest : public lessontest::LessonTest {
protected:
    // The state each test starts from, and changes where it needs to: level 3, hero 1021, and two
    // pieces of one template that differ only in id. The pair lets the swap test see that the
    // first one, 71, is the piece sent.
    EquipLessonTest() {
        setLevel(3);
        setHero(1021, 3);
        setBag(Json::array({piece(71, 1001001, 1), piece(72, 1001001, 1)}));
    }
    // Replaces the whole list, so no piece of an earlier case stays behind.
    void setBag(Json bag) { (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag); }
    // Gathers the bodies of the swap requests among everything sent so far, in sending order. The
    // count adds up over a test: a repeated request makes it 2, not 1 again.
    std::vector<Json> swapsSent() const {
        std::vector<Json> swaps;
        for (size_t i = 0; i < transport->sent.size(); ++i)
            if (transport->msgIdOf(i) == MSG_ID::SwapEquip_Req) swaps.push_back(transport->envelope(i)["Msg"]);
        return swaps;
    }
    // The lesson from its start to the picker's piece, tapped: the panel's equip step.
    kqGuideEquipHero& toEquipStep() {
        auto& guide = make<kqGuideEquipHero>();
        guide.start();
        tapAside();
        tick();
        // Three rounds of tap and tick: the heroes item of the main menu, hero 1021 in the roster,
        // then the slot in the hero's detail, which opens the picker.
        for (int step = 0; step < 3; ++step) {
            tapTarget();
            tick();
        }
        // The fourth tap picks the piece. No tick follows, as the lesson moves on to the equip
        // step within the tap itself.
        tapTarget();
        return guide;
    }
};

TEST_F(EquipLessonTest, TheStartEndsAtOnceWithoutTheSwordOrTheHeroAndStoresOneForAWeaponRaisedAlready) {
    // One row of the start test. An empty storedAfter means that no mark is expected, whether the
    // key is missing or holds an empty string.
    struct Case {
        const char* what;
        Json bag;
        bool hero;
        int storedBefore;
        std::optional<std::string> storedAfter;
        bool shows;
    };
    const std::vector<Case> cases = {
        {"no sword", Json::array({piece(71, 1002001, 1)}), true, 0, std::nullopt, false},
        {"no hero 1021", Json::array({piece(71, 1001001, 1)}), false, 0, std::nullopt, false},
        {"a best weapon at level 2", Json::array({piece(71, 1001001, 1), piece(73, 1001001, 2)}), true, 0, "1", false},
        {"taught before", Json::array({piece(71, 1001001, 1)}), true, 1, "1", false},
        {"a first lesson", Json::array({piece(71, 1001001, 1)}), true, 0, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store("equiphero", c.storedBefore);
        // store with 0 leaves the text "0" behind, which would read as a stored value at the end
        // of the row. Blanking the key makes a value found later the lesson's own doing.
        if (c.storedBefore == 0) kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "equiphero", "");
        setBag(c.bag);
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
        // The list was emptied just before, so the hero put there by the constructor can't slip
        // into the "no hero 1021" row.
        if (c.hero) setHero(1021, 3);
        // An overlay left open by the row before would make overlayShown() true for the wrong
        // lesson. There may be none yet, hence the test for null.
        if (overlay()) overlay()->hide();
        auto& guide = make<kqGuideEquipHero>();
        // This holds in every row, even without the sword or the hero: those conditions, and the
        // stored mark, are weighed by start() and not by isCanExec().
        ASSERT_TRUE(guide.isCanExec());
        guide.start();
        EXPECT_EQ(guide.isOver(), !c.shows);
        EXPECT_EQ(overlayShown(), c.shows);
        const std::optional<std::string> value = stored("equiphero");
        // A missing key and an empty one are folded into nullopt before the comparison, to match
        // the table's meaning of "nothing stored".
        EXPECT_EQ(value && !value->empty() ? value : std::nullopt, c.storedAfter);
    }
    setLevel(4);
    EXPECT_FALSE(make<kqGuideEquipHero>().isCanExec()) << "only at level 3";
}

TEST_F(EquipLessonTest, TheLessonLeadsFromTheCityToTheSwapOfTheFirstSwordThenPointsAtUpgradeAll) {
    auto& guide = make<kqGuideEquipHero>();
    guide.start();
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(said(), getStringTable(600057));
    EXPECT_FALSE(overlay()->layerFinger()->isVisible()) << "the first tap may land anywhere";
    tapAside();
    tick();

    // The heroes item of the main menu.
    std::optional<engine::Vec2> menu;
    // The menu's point is asked of the window stack and not written as a number, so the test
    // follows the menu's layout. The optional stays empty if the menu gives no point, and the
    // assertion after it stops the test there.
    onWndStack([&](kqWndStack& stack) { menu = kqWnd::guideMainMenuPoint(stack, 6); });
    ASSERT_TRUE(menu);
    EXPECT_EQ(finger(), *menu);
    EXPECT_FALSE(adviserShown());
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::Hero));
    EXPECT_EQ(finger(), kqGuideHelper::getHeroListMousePos(1021));
    tapTarget();
    tick();
    ASSERT_TRUE(shows(kqWnd::HeroDetail));
    // The roster is still a running window while the detail covers it: isShow() stays true and
    // only visibleState() turns false. The detail keeps it as its previous window.
    const kqBaseWnd* roster = kqWndStack::runningWnd(kqWnd::Hero);
    EXPECT_TRUE(roster->isShow() && !roster->visibleState()) << "the roster steps aside, not closed";
    EXPECT_EQ(kqWndStack::runningWnd(kqWnd::HeroDetail)->prevWnd(), roster);
    EXPECT_EQ(finger(), (engine::Vec2{155, 490}));
    tapTarget();
    tick();
    ASSERT_TRUE(shows(kqWnd::EquipSelect));
    EXPECT_EQ(finger(), (engine::Vec2{605, 495}));
    EXPECT_TRUE(overlay()->isShow());
    tapTarget();
    // Read without a tick in between, unlike the steps that wait for a window to open.
    EXPECT_EQ(finger(), (engine::Vec2{315, 150})) << "the piece's detail follows at once";
    EXPECT_EQ(said(), getStringTable(600058));
    EXPECT_TRUE(swapsSent().empty());

    tapTarget();
    const std::vector<Json> swaps = swapsSent();
    ASSERT_EQ(swaps.size(), 1u);
    // Of the two equal swords the first in the bag goes out, 71 and not 72. The source is the
    // normal bag, the target the equipment of hero 1021, named by template id in BagParam.
    EXPECT_EQ(swaps[0]["SrcSlot"], Json({{"BagType", EBagType::EBagType_NormalBag}, {"BagParam", -1}, {"ItemId", 71}}));
    EXPECT_EQ(swaps[0]["DstSlot"], Json({{"BagType", EBagType::EBagType_HeroEquip}, {"BagParam", 1021}, {"ItemId", -1}}));
    // The equip tap only sends the request. The mark must not be there yet, or a refused swap
    // would count as taught.
    EXPECT_FALSE(stored("equiphero") && *stored("equiphero") == "1");

    // Two things happen here in order: the acknowledgement with the hero's data is delivered, then
    // the event the lesson waits for is handed to it directly. The mark is stored within that
    // call, before the next tick.
    answer(MSG_ID::SwapEquip_Ack, {{"RetData", {{"HeroData", *g_Self->kHeroHandler->getHeroByTemplateId(1021)}}}});
    guide.performEventNotify(kqGameEvent::Event_SwapEquip_Ack);
    EXPECT_EQ(stored("equiphero"), "1") << "taught once the swap is answered";
    tick();
    EXPECT_FALSE(shows(kqWnd::EquipSelect)) << "the picker closed on the answer";
    EXPECT_TRUE(shows(kqWnd::HeroDetail));
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(finger(), (engine::Vec2{135, 180}));
    EXPECT_EQ(said(), getStringTable(600059));
    EXPECT_FALSE(guide.isOver());

    // Nothing of the hero's can be raised (the answer held no worn piece): the bubble, and over.
    tapTarget();
    EXPECT_TRUE(guide.isOver());
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(500179));
}

TEST_F(EquipLessonTest, AnUnansweredSwapIsSentAgainByATapOnTheTargetAndATapBesideItEndsTheLesson) {
    kqGuideEquipHero& guide = toEquipStep();
    ASSERT_EQ(finger(), (engine::Vec2{315, 150}));
    // Before the equip tap, a tap beside the target only calls the player's eye to it.
    tapAside();
    // Compare the end of this test: the same tap aside ends the lesson once the swap has been
    // sent.
    EXPECT_FALSE(guide.isOver());
    tapTarget();
    ASSERT_EQ(swapsSent().size(), 1u);
    // The server refused: no event comes.
    answer(MSG_ID::ErrorCode_Ack, {{"RetCode", 3}});
    // A refusal brings the lesson no event, so it stays on the equip step with the picker open and
    // its target still live.
    h.stepFrames(1);
    EXPECT_TRUE(shows(kqWnd::EquipSelect));
    tapTarget();
    EXPECT_FALSE(guide.isOver());
    EXPECT_EQ(swapsSent().size(), 2u) << "the tap on the target sends it again";
    answer(MSG_ID::ErrorCode_Ack, {{"RetCode", 3}});
    // The second request was refused as well, and the player now taps elsewhere. This is the way
    // out of a lesson whose swap never succeeds, and it leaves the mark unset so the lesson isn't
    // counted as taught.
    tapAside();
    EXPECT_TRUE(guide.isOver());
    EXPECT_FALSE(stored("equiphero") && *stored("equiphero") == "1") << "nothing is stored";
}

TEST_F(EquipLessonTest, WithNoWeaponLeftWhenThePickerIsDueTheLessonCountsAsTaughtAndThePickerStaysShut) {
    auto& guide = make<kqGuideEquipHero>();
    guide.start();
    tapAside();
    tick();
    tapTarget();
    tick();
    tapTarget();
    tick();
    // The bag is emptied only now, with the hero's detail already open. Done earlier, start()
    // would have found no sword and ended the lesson before it showed anything.
    setBag(Json::array());
    tapTarget();
    tick();
    EXPECT_TRUE(guide.isOver());
    EXPECT_EQ(stored("equiphero"), "1");
    EXPECT_FALSE(shows(kqWnd::EquipSelect));
    EXPECT_TRUE(shows(kqWnd::HeroDetail));
}

TEST_F(EquipLessonTest, TheSecondEquipLessonStoresOnItsEquipTapAndStaysThereAsNoEventReachesIt) {
    setHero(2007, 3);
    // Its lesson goes through the weapon slot as the first one's does, with the horse 1003001
    // shown in the picker's panel.
    setBag(Json::array({piece(71, 1001001, 1), piece(81, 1003001, 1)}));
    auto& guide = make<kqGuideEquipHeroSecond>();
    ASSERT_TRUE(guide.isCanExec()) << "the city shows with nothing over it";
    guide.start();
    EXPECT_EQ(said(), getStringTable(600057));
    // This lesson's first line takes a tap on its target, where the first equip lesson is led on
    // by a tap beside it.
    tapTarget();
    tick();
    EXPECT_EQ(finger(), kqGuideHelper::getHeroListMousePos(2007));
    tapTarget();
    tick();
    tapTarget();
    tick();
    EXPECT_EQ(finger(), (engine::Vec2{605, 515}));
    tapTarget();
    EXPECT_EQ(finger(), (engine::Vec2{322, 100}));
    tapTarget();
    // Stored by the tap itself, with no answer given. The first equip lesson waits for the
    // acknowledgement before it stores.
    EXPECT_EQ(stored("equipherosecond"), "1");
    EXPECT_FALSE(guide.isOver());
    // Guards the index below: with nothing sent, size() - 1 would wrap round to a huge unsigned
    // number.
    ASSERT_FALSE(transport->sent.empty());
    EXPECT_EQ(transport->msgIdOf(transport->sent.size() - 1), MSG_ID::SwapEquip_Req);
}

TEST_F(EquipLessonTest, TheForgeLessonOpensTheForgeOnlyForAWeaponAtLevelOneAndTheFragmentLessonEndsAtItsStart) {
    setBag(Json::array({piece(71, 1001001, 1)}));
    auto& forge = make<kqGuideEquipForge>();
    forge.start();
    EXPECT_TRUE(shows(kqWnd::NewFuncOpen));
    EXPECT_EQ(said(), getStringTable(600054));
    EXPECT_EQ(finger(), (engine::Vec2{570, 340}));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::EquipForgeBag));
    EXPECT_FALSE(shows(kqWnd::NewFuncOpen));
    EXPECT_EQ(finger(), (engine::Vec2{255, 525}));
    tapTarget();
    tick();
    EXPECT_TRUE(shows(kqWnd::EquipForge));
    EXPECT_EQ(finger(), (engine::Vec2{635, 200}));
    EXPECT_EQ(said(), getStringTable(600055));
    tapTarget();
    // The mark is there before the server answers, so the refusal that follows comes too late to
    // hold it back.
    EXPECT_EQ(stored("forge"), "1");
    answer(MSG_ID::ErrorCode_Ack, {{"RetCode", 3}});

    // A weapon already raised opens no forge: the tap has nothing to press and ends the lesson.
    setBag(Json::array({piece(71, 1001001, 2)}));
    // The first run stored its mark. It is blanked so that the second run meets the level 2 weapon
    // as an untaught lesson.
    kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "forge", "");
    // Closes the forge left open by the first run, which would otherwise still be showing when the
    // test expects it shut.
    onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
    auto& again = make<kqGuideEquipForge>();
    again.start();
    tapTarget();
    tick();
    tapTarget();
    tick();
    EXPECT_FALSE(shows(kqWnd::EquipForge));
    tapTarget();
    EXPECT_TRUE(again.isOver());

    onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
    store("equipfrag", 0);
    auto& frag = make<kqGuideEquipFrag>();
    EXPECT_FALSE(frag.isOver());
    frag.start();
    EXPECT_TRUE(frag.isOver());
    EXPECT_EQ(stored("equipfrag"), "0") << "its value turns 1 without being stored";
    store("equipfrag", 1);
    // A fresh object is needed here: the stored mark is seen when the lesson is made, before any
    // start().
    EXPECT_TRUE(make<kqGuideEquipFrag>().isOver()) << "over from its making once taught";
}

}  // namespace
