// Where the lessons put their finger, over the shipped city, windows and layouts, at the design
// frame and at a 4:3 one: each lesson is led step by step as the player meets it (the city
// turned as the lesson turns it, each window as its step opens it), and at every step with a
// point the fingertip and the centre of the tap ring under it lie inside the control the step
// names, and the adviser's bubble and figure cover neither the control nor the finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamelogic/arena/kqArenaWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqBuilding.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/city/kqMainWnd_Shortcut.hpp"
#include "game/gamelogic/guide/kqGuideArena.hpp"
#include "game/gamelogic/guide/kqGuideBuilding.hpp"
#include "game/gamelogic/guide/kqGuideDecompose.hpp"
#include "game/gamelogic/guide/kqGuideTask.hpp"
#include "game/gamelogic/guide/kqGuideHeroTrain.hpp"
#include "game/gamelogic/growth/kqHeroTrainNewWnd.hpp"
#include "game/gamelogic/growth/kqHeroTrainSelectWnd.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamelogic/growth/kqDecomposeListWnd.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/guide/GuideCityTestSupport.hpp"

namespace {

using guidetest::Json;

// Each test runs once per frame size. The helpers read the finger's point from the overlay and
// compare it in world coordinates with the control's real area, so a layout change that moves a
// button away from its finger fails here.
class FingerPlaceTest : public guidetest::GuideCityTest, public testing::WithParamInterface<engine::Size> {
protected:
    // The base class gets the frame size first and the layout is created after it, then lent out
    // through g_Layout.
    FingerPlaceTest() : GuideCityTest(GetParam()) {
        layout.reset(createLayout());
        g_Layout = layout.get();
    }
    // Clears the borrowed pointer before the unique_ptr frees the layout behind it.
    ~FingerPlaceTest() override { g_Layout = nullptr; }

    // The fingertip and the middle of the ring under it (50 below the finger's point), in the
    // world, lie inside the control.
    void expectOn(const std::string& what, const engine::Node* control) {
        // The assertions below leave only this helper, not the calling test, so the trace with the
        // step's name tells which step failed.
        SCOPED_TRACE(what);
        ASSERT_TRUE(overlayShows());
        ASSERT_TRUE(control) << "no control";
        const engine::Vec2 point = finger();
        const engine::Node* layer = overlay()->layer();
        // Two points are tested for each step: for a finger at (300, 200) they are (300, 200) and
        // (300, 150), so a control reached only by the tip or only by the ring fails.
        for (engine::Vec2 design : {point, engine::Vec2{point.x, point.y - 50}}) {
            // The finger's point is given in the overlay layer's own coordinates, the control's
            // area in the world's. On the 4:3 frame the two need not agree, so the point is
            // converted first.
            const engine::Vec2 p = layer->convertToWorldSpace(design);
            EXPECT_TRUE(kqUtil::PointInCtrl(control, p.x, p.y))
                << "design (" << design.x << ", " << design.y << ") outside " << box(control);
        }
        // The adviser's bubble and figure leave the control and the finger in sight.
        for (bool left : {true, false}) {
            // Both sides are checked, but a hidden bubble or figure, or one without a picture,
            // covers nothing and is passed over.
            for (const engine::Node* shown : {overlay()->layerDlg(left), overlay()->layerNpc(left)}) {
                const engine::Node* picture = shown->getChildByTag(0);
                if (!shown->isVisible() || !picture) continue;
                // The picture's box is measured and not its layer's, since the layer's own size
                // says nothing about what the player sees covered.
                const engine::Rect covers = picture->getWorldBoundingBox();
                EXPECT_FALSE(covers.intersects(control->getWorldBoundingBox())) << "the adviser's " << (shown == overlay()->layerDlg(left) ? "bubble" : "figure") << " covers the control";
                EXPECT_FALSE(covers.intersects(overlay()->fingerArea())) << "the adviser's " << (shown == overlay()->layerDlg(left) ? "bubble" : "figure") << " covers the finger";
            }
        }
    }
    // The control's world box as whole numbers, for the failure message only.
    static std::string box(const engine::Node* control) {
        const engine::Rect r = control->getWorldBoundingBox();
        return "[" + std::to_string(static_cast<int>(r.minX())) + ".." + std::to_string(static_cast<int>(r.maxX())) +
               "] x [" + std::to_string(static_cast<int>(r.minY())) + ".." + std::to_string(static_cast<int>(r.maxY())) + "]";
    }
    // The building's touch area under the fingertip and the ring, and no other building's.
    void expectOnBuilding(const std::string& what, int type) {
        expectOn(what, building(type));
        kqMainWnd* city = scene->mainWnd();
        // A failed assertion in expectOn returns here, so the overlay and the city are tested
        // again before they are used.
        if (!overlayShows() || !city || !city->mainScene() || !city->mainScene()->buildingHandler()) return;
        for (const auto& b : city->mainScene()->buildingHandler()->buildings()) {
            // The building meant is left out, and so are those without a touch area, which can't
            // take the tap.
            if (b->buildingType() == type || !b->btnTouch()) continue;
            // The same two points as in expectOn, the tip and 50 below it: overlapping touch areas
            // would let a neighbour answer the tap.
            for (float below : {0.f, 50.f}) {
                const engine::Vec2 p = overlay()->layer()->convertToWorldSpace({finger().x, finger().y - below});
                EXPECT_FALSE(kqUtil::PointInCtrl(b->btnTouch(), p.x, p.y)) << what << " shares the point with building " << b->buildingType();
            }
        }
    }
    // The touch area of a building of the city.
    engine::Node* building(int type) const {
        // Gives null while the city isn't built or when no building has this type. expectOn then
        // reports "no control" instead of crashing.
        kqMainWnd* city = scene->mainWnd();
        if (!city || !city->mainScene() || !city->mainScene()->buildingHandler()) return nullptr;
        for (const auto& b : city->mainScene()->buildingHandler()->buildings())
            if (b->buildingType() == type) return b->btnTouch();
        return nullptr;
    }
    // The shown buttons of a window that carry a title.
    static std::vector<const engine::ControlButton*> titledButtons(const engine::Node* node) {
        std::vector<const engine::ControlButton*> out;
        // A hidden node ends the search for its whole branch, so a button marked visible inside a
        // hidden panel isn't counted.
        if (!node->isVisible()) return out;
        // Buttons without a title for the normal state are left out, but their children are still
        // searched.
        if (const auto* b = dynamic_cast<const engine::ControlButton*>(node); b && !b->getTitleForState(engine::ControlState::Normal).empty())
            out.push_back(b);
        for (const auto& c : node->getChildren())
            for (const engine::ControlButton* b : titledButtons(c.get())) out.push_back(b);
        return out;
    }
    // The city's turn (run on the overlay's finger layer) played out.
    void turned() {
        // The turn is an action that advances with the frames, so it is played out one frame at a
        // time before a building's place is read. Read earlier, the building would still be on its
        // way.
        for (int i = 0; i < 30; ++i) h.stepFrames(1);
    }

    std::unique_ptr<kqLayout> layout;
};

TEST_P(FingerPlaceTest, TheArenaLessonPointsAtTheDefenceButton) {
    setLevel(13);
    Json& list = (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
    for (int id : {1001, 1002, 1005, 1006}) list.push_back({{"TemplateId", id}, {"Level", 10}, {"FightValue", 100}, {"Star", 1}, {"Quality", 3}});
    // The clock is fixed before the city is entered, so the arena doesn't depend on the day the
    // test runs.
    g_Self->kSeasonHandler->setServerTime(1800000000);
    enterCity();
    kqArenaHandler& arena = *g_Self->kArenaHandler;
    arena.updateArenaRoleInfoData(Json{{"Rank", 120}, {"BestRank", 100}, {"HeadIconId", 1001}, {"GodEquipId", 0}});
    arena.updateArenaCombatData(Json{{"CombatCount", 0}, {"MaxCombatCount", 5}, {"LastCombatTm", 0}, {"ResetCount", 0}});
    // With 4 challengers and then with 1, the last card stands in different places, so a finger
    // fixed to one card would fail one of the rounds.
    for (int n : {4, 1}) {
        SCOPED_TRACE(std::to_string(n) + " challengers");
        Json ranks = Json::array();
        for (int i = 0; i < n; ++i)
            ranks.push_back({{"ArenaBaseInfo", {{"PlayerId", 2 + i}, {"Level", 13}, {"Rank", 100 + i}, {"FightValue", 900}, {"HeadIconId", 1003}, {"RoleName", "Tào Tháo"}}},
                             {"FormationHeroInfo", {{"HeroList", {{{"FormationIndex", 5}, {"TemplateId", 1016}, {"Level", 12}}}}}}});
        arena.updateArenaPlayersInfoData(Json{{"RankList", ranks}});
        // Resets the mark, as the round before went through the same lesson.
        kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + "arena", 0);
        kqGuideBuildingArena& g = make<kqGuideBuildingArena>();
        g.start();
        tapTarget();
        tick();
        turned();
        // Whatever was sent up to here is dropped, so a message found after the tap is the one
        // this tap caused.
        clearSent();
        tapTarget();
        // Answered only if the tap did ask the server. Either way the arena window has to be open
        // after the tick.
        if (!sent().empty()) answerOk(MSG_ID::ArenaInfo_Ack);
        tick();
        auto* wnd = scene->getWnd<kqArenaWnd>(kqWnd::Arena);
        ASSERT_TRUE(wnd && wnd->isShow());
        expectOn("the defence button", wnd->btnFormation());
        // The editor's one-key lineup, then its close: the finger on the last challenger's card.
        tapTarget();
        tick();
        auto* editor = scene->getWnd<kqFormationWnd>(kqWnd::Formation);
        ASSERT_TRUE(editor && editor->isShow());
        tapTarget();
        clearSent();
        // Closing the editor may save the new lineup, and such a request is answered before the
        // lesson's next point is checked.
        editor->onCloseWnd();
        if (!sent().empty()) answerOk(MSG_ID::SaveArenaFormation_Ack);
        ASSERT_TRUE(wnd->isShow());
        // rankIndex() counts from 1 and the list from 0: with a single challenger, index 1 leads
        // to entry 0.
        expectOn("the last challenger's card", wnd->challengers()[g.rankIndex() - 1]->btnBody());
        g.stop();
        scene->setWndListHide();
    }
}

TEST_P(FingerPlaceTest, TheCityLessonsPointAtTheirBuildingOnceTheCityHasTurned) {
    struct Case {
        const char* what;
        int level;
        // A pointer to the create function of the row's lesson, so that one loop can make lessons
        // of different types.
        std::unique_ptr<kqGuideBase> (*make)();
        int building;
    };
    const Case cases[] = {
        {"the academy", 6, &kqGuideBase::create<kqGuideBuildingSchool>, EBuildingType_School},
        {"the drill ground", 18, &kqGuideBase::create<kqGuideBuildingBattleDrill>, EBuildingType_BattleDrill},
        {"the arena", 13, &kqGuideBase::create<kqGuideBuildingArena>, EBuildingType_Arena},
    };
    (*g_GameData)["ScienceInfo"] = Json{{"FightValue", 0}, {"ScienceInfoList", Json::array({{{"ScienceId", 1001}, {"Level", 1}}})}};
    enterCity();
    for (const Case& c : cases) {
        // Each lesson belongs to its own level, so the level is set before the lesson is made.
        setLevel(c.level);
        made = c.make();
        made->start();
        tapTarget();
        tick();
        // The tap sends the city turning. Checked without this wait, the finger and the building
        // would be compared in mid-turn.
        turned();
        expectOnBuilding(c.what, c.building);
        // Stopped, and its windows hidden, before the next row's lesson takes its place.
        made->stop();
        scene->setWndListHide();
    }
}

TEST_P(FingerPlaceTest, TheDecompositionLessonsPointAtTheSmithyThenAtTheirEntryOfItsMenu) {
    struct Case {
        const char* what;
        int level;
        std::unique_ptr<kqGuideBase> (*make)();
        // A pointer to the getter of the menu's button for this row. It can be called only once
        // the menu exists, which is why the table holds the getter and not the button.
        engine::ControlButton* (kqDecomposeListWnd::*entry)() const;
        kqWndId wnd;
        const char* section;
    };
    const Case cases[] = {
        {"equipment decomposition", 21, &kqGuideBase::create<kqGuideDecomposeEquip>, &kqDecomposeListWnd::equipButton, kqWnd::EquipDecompose, "equipdecompose"},
        {"gem composition", 22, &kqGuideBase::create<kqGuideDecomposeBaoshi>, &kqDecomposeListWnd::gemButton, kqWnd::GemsDecompose, "baoshi"},
        {"the soul exchange", 23, &kqGuideBase::create<kqGuideDecomposeSoal>, &kqDecomposeListWnd::heroButton, kqWnd::HeroDecompose, "soaldecompose"},
    };
    setLevel(21);
    enterCity();
    for (const Case& c : cases)
        for (bool periodOpen : {true, false}) {
            // The three lessons each run with the reset period open and over, six rounds in all,
            // since the finger must hit its entry in both states of the menu. The trace names the
            // round that failed.
            SCOPED_TRACE(std::string(c.what) + (periodOpen ? ", reset period open" : ", reset period over"));
            setLevel(c.level);
            (*g_GameData)["HeroResetState"] = Json{{"IsOpen", periodOpen ? 1 : 0}, {"StartTime", "2026-12-01 10:30:00"},
                                                   {"EndTime", "2027-12-31 22:00:00"}};
            // The mark is set back for every round, as each lesson runs twice.
            kqGameCore::Instance().setConfigValue(kqGuideBase::getPrefixSectionKey() + c.section, 0);
            made = c.make();
            made->start();
            tapTarget();
            tick();
            turned();
            expectOnBuilding("the smithy", EBuildingType_Smithy);
            tapTarget();
            tick();
            auto* menu = scene->getWnd<kqDecomposeListWnd>(kqWnd::DecomposeList);
            ASSERT_TRUE(menu && menu->isShow());
            // Calls the row's getter on the menu that has just opened.
            expectOn("the menu's entry", (menu->*c.entry)());
            // The closing line names the window's buttons: its bubble hides none of them.
            tapTarget();
            tick();
            kqBaseWnd* wnd = scene->getWnd(c.wnd);
            ASSERT_TRUE(wnd && wnd->isShow());
            // The bubble stands on one of two sides. The side in use is asked first, and only that
            // one is measured.
            const bool left = overlay()->leftShow();
            ASSERT_TRUE(overlay()->layerDlg(left)->isVisible());
            const engine::Rect bubble = overlay()->layerDlg(left)->getChildByTag(0)->getWorldBoundingBox();
            // Only shown buttons with a title are compared, as those are what the closing line
            // talks about. One bubble may be tested against several of them.
            for (const engine::ControlButton* b : titledButtons(wnd))
                EXPECT_FALSE(bubble.intersects(b->getWorldBoundingBox()))
                    << "the closing line's bubble hides \"" << b->getTitleForState(engine::ControlState::Normal) << "\"";
            made->stop();
            scene->setWndListHide();
        }
}

TEST_P(FingerPlaceTest, TheTrainingLessonPointsAtRoomOneThenAtHero1021sCardOfThePicker) {
    setLevel(16);
    // Hero 1021 in the second row of the picker, so both its column and its row are put to the test.
    Json& list = (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
    // Hero 1021 gets a fight value of 100 against 900 for the other four, which puts it behind
    // them, as the fifth card.
    for (int id : {1001, 1002, 1005, 1006, 1021})
        list.push_back({{"TemplateId", id}, {"Level", 16}, {"FightValue", id == 1021 ? 100 : 900}, {"Star", 1}, {"Quality", 2}});
    (*g_GameData)["TrainRoomInfo"] = {{"FreeRoomInfo", Json::array()}, {"TrainingRoomInfo", {{"TrainingRoomList", Json::array()}}}};
    enterCity();
    made = kqGuideBase::create<kqGuideHeroTrain>();
    made->start();
    // Its first line has no target: a tap anywhere on the frame goes on.
    h.tap({30, 30});
    // The tap goes to a bare point of the frame and not through tapTarget(), so a frame is stepped
    // by hand before the tick.
    h.stepFrames(1);
    tick();
    turned();
    expectOnBuilding("the academy", EBuildingType_School);
    tapTarget();
    tick();
    tapTarget();
    tick();
    auto* rooms = scene->getWnd<kqHeroTrainNewWnd>(kqWnd::HeroTrainNew);
    ASSERT_TRUE(rooms && rooms->isShow() && rooms->item(1));
    expectOn("room 1's open button", rooms->item(1)->openButton());
    clearSent();
    tapTarget();
    (*g_GameData)["TrainRoomInfo"]["FreeRoomInfo"] = Json::array({1});
    // Room 1 is entered as free in the shared data first, and the answer then carries a copy of
    // that data, so the two can't disagree.
    answerOk(MSG_ID::OpenTrainRoom_Ack, {{"Index", 1}, {"TrainRoomInfo", (*g_GameData)["TrainRoomInfo"]}});
    h.stepFrames(1);
    // The event is handed to the lesson directly. It moves the lesson on from opening the room to
    // filling it.
    made->performEventNotify(kqGameEvent::Event_HeroTrainOpen);
    // The same room as before but another of its buttons: once the room is open, the finger has to
    // rest on the one that adds a hero.
    expectOn("room 1, open and free", rooms->item(1)->addButton());
    tapTarget();
    tick();
    auto* picker = scene->getWnd<kqHeroTrainSelectWnd>(kqWnd::SelHeroTrain);
    ASSERT_TRUE(picker && picker->isShow() && picker->list(1));
    const kqHeroTrainCard* card = nullptr;
    // Cards that aren't visible are skipped, even if they still hold a template id. The card is
    // found by hero and not by position, so the test doesn't assume the picker's order.
    for (const auto& c : picker->list(1)->items())
        if (c->isVisible() && c->templateId() == 1021) card = c.get();
    ASSERT_TRUE(card) << "hero 1021 among the picker's cards";
    expectOn("hero 1021's card", card->button());
}

TEST_P(FingerPlaceTest, TheDailyLessonPointsAtTheCitysDailyButton) {
    setLevel(8);
    enterCity();
    made = kqGuideBase::create<kqGuideTaskDay>();
    made->start();
    tapTarget();
    tick();
    expectOn("the daily button", scene->mainWnd()->mainShortcut()->btnDaily());
}

// The design frame and a 4:3 one. A new frame shape is covered by adding its size here.
INSTANTIATE_TEST_SUITE_P(Frames, FingerPlaceTest, testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768}),
                         [](const testing::TestParamInfo<engine::Size>& info) {
                             // The cast to int matters: a float turned into text gives
                             // "1136.000000", and test names may not contain a dot. The suffixes
                             // come out as 1136x640 and 1024x768.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
