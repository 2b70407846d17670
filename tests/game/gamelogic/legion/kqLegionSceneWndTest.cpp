// The legion scene over the shipped layouts, tables and texts: the head panel, the buildings'
// locks by the legion's level and the refusal of a locked tap, the red dots, the drag and its
// bound, the notice, and the events that hide or refresh the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionContributeWnd.hpp"
#include "game/gamelogic/legion/kqLegionSceneWnd.hpp"
#include "game/gamelogic/legion/kqLegionSignatureChangeWnd.hpp"
#include "game/gamelogic/legion/kqLegion_LegionInfo_Item.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace E_LegionBuilding;

// Each test fills the legion handler with hold(), opens the scene with open(), then calls the
// window's own handlers or taps through h. Filling the handler does not redraw an open window: the
// drawing changes when refresh(), a frame update or an event reaches it, so a test that changes
// data after opening also picks the trigger it is about.
class LegionSceneWndTest : public roletest::RoleTest {
protected:
    // gtest builds a new fixture for each test, so the recorder is in place before the test body
    // opens a window. Refusals are then read from infos.
    LegionSceneWndTest() { bubble = gametest::RecordingBubble::install(); }
    // A second call within a test is how the level, experience, office or donation count changes
    // under a window that is already open.
    void hold(int level, double exp, int office = 0, int donations = 0) {
        g_Self->kLegionHandler->updateLegionReqData(Json{
            {"LegionInfo",
             {{"LegionId", 7}, {"LegionName", "Thục Hán"}, {"LegionLvl", level}, {"LegionExp", exp}, {"LegionIconId", 3},
              {"LegionSignature", "Phục hưng Hán thất"}}},
            {"MyMemberInfo", {{"PlayerId", 100001}, {"LegionOffice", office}, {"DonationTimes", donations}}},
            {"MemberList", Json::array()}});
    }
    // The window is looked up only after a frame has run. A test may call this again and go on
    // using its first reference, so reopening has to show the same window object.
    kqLegionSceneWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showLegionSceneWnd(stack); });
        h.stepFrames(1);
        kqLegionSceneWnd* wnd = scene->getWnd<kqLegionSceneWnd>(kqWnd::LegionScene);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Counts from the start of the test, so a second request of the same kind is expected as 2,
    // not 1. Each comparison adds 0 or 1.
    size_t sentCount(int id) const {
        size_t n = 0;
        for (int sent : sentIds()) n += sent == id;
        return n;
    }
    // A missing label gives "?" and so fails the comparison with the expected text instead of
    // crashing the run.
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    // A null node counts as hidden. A false result therefore does not prove that the node exists;
    // where that matters the test asserts the pointer first.
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    // Builds the expected text from the shipped string, so a changed wording does not break the
    // tests. The string must contain %d, since replacing at npos throws; %s is optional, as in
    // 600176, which is filled with the level alone.
    static std::string filled(int id, int level, const std::string& name = "") {
        std::string t = getStringTable(id);
        t.replace(t.find("%d"), 2, std::to_string(level));
        if (auto at = t.find("%s"); at != std::string::npos) t.replace(at, 2, name);
        return t;
    }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(LegionSceneWndTest, TheHeadPanelShowsTheLegionAndItsExperienceAgainstTheLevelsMaximum) {
    hold(3, 300);
    kqLegionSceneWnd& w = open();
    EXPECT_EQ(text(w.legionName()), "Thục Hán");
    ASSERT_TRUE(w.level());
    EXPECT_EQ(w.level()->getString(), "3");
    EXPECT_EQ(text(w.exp()), "300/600");
    // The level's maximum comes from the upgrade table: 300 of 600 at level 3 is 50 percent.
    EXPECT_FLOAT_EQ(w.barPercent(), 50);
    ASSERT_TRUE(w.emblem() && w.emblem()->icon()->getTexture());
    EXPECT_NE(w.emblem()->icon()->getTexture()->getKey().find("head3.jpg"), std::string::npos);
    hold(3, 1200);
    // 1200 of 600 would be 200 percent. Only the bar is held at 100; the label keeps the true
    // number.
    w.refresh();
    EXPECT_FLOAT_EQ(w.barPercent(), 100) << "more than the level's maximum fills the bar";
    EXPECT_EQ(text(w.exp()), "1200/600");
    // A level the upgrade table lacks leaves the bar as it stood.
    hold(25, 10);
    // This step leans on the one before: 100 is what the bar was left at, while 10 experience
    // would give a far lower value. Without a maximum the label drops the slash and shows the
    // experience alone.
    w.refresh();
    EXPECT_FLOAT_EQ(w.barPercent(), 100);
    EXPECT_EQ(text(w.exp()), "10");
}

TEST_F(LegionSceneWndTest, ALegionOfLevelOneLocksSixBuildingsByTheirLevelsAndALockedTapIsRefused) {
    hold(1, 0);
    kqLegionSceneWnd& w = open();
    // The opening levels are written out here as expectations against the shipped tables, so a
    // change of a building's level there has to be repeated here.
    struct Case {
        int building;
        int opensAt;  // 0: always open
    };
    const Case cases[] = {{E_YiShiTing, 0},  {E_Legion_Door, 4}, {E_JiangXingTai, 0},     {E_KeJiGuan, 0},
                          {E_CangBaoLieGu, 3}, {E_ShouLan, 3},     {E_ShuXinWenQuan, 7},   {E_LiaoWangTai, 2},
                          {E_XunLianChang, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        kqLegionScene_Item* b = w.building(c.building);
        ASSERT_NE(b, nullptr);
        // The legion is of level 1 and the lowest opening level in the list is 2, so every
        // building with a level is locked and opensAt > 0 is the whole test for it.
        EXPECT_EQ(shown(b->lock()), c.opensAt > 0);
        EXPECT_EQ(shown(b->openLabel()), c.opensAt > 0);
        if (c.opensAt > 0) EXPECT_EQ(text(b->openLabel()), filled(600176, c.opensAt));
    }
    EXPECT_FALSE(shown(w.building(E_HouShanKuangDong)->name())) << "the mine is inactive";
    // The gate refuses with its level and the name on its plate, and asks nothing.
    kqLegionScene_Item* gate = w.building(E_Legion_Door);
    // Calls the building's handler directly, so the outcome does not depend on where the gate lies
    // on the screen or on what covers it.
    gate->onBuildingTouch();
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], filled(400560, 4, text(gate->name())));
    EXPECT_EQ(sentCount(MSG_ID::LegionJumpTreasureState_Req), 0u);
    // At the gate's level the tap acts, though the lock stays until the next refresh.
    hold(4, 0);
    // The tap reads the level from the handler at that moment, while the lock is a node set by the
    // last refresh. That is why the request goes out with the lock still drawn.
    gate->onBuildingTouch();
    EXPECT_EQ(sentCount(MSG_ID::LegionJumpTreasureState_Req), 1u);
    EXPECT_TRUE(shown(gate->lock()));
    w.refresh();
    EXPECT_FALSE(shown(gate->lock()));
}

TEST_F(LegionSceneWndTest, TheInactiveMineTakesNoTapAndAsksNothing) {
    // Its buttons took taps, and a tap said it was still to come.
    hold(7, 0);
    kqLegionSceneWnd& w = open();
    kqLegionScene_Item* mine = w.building(E_HouShanKuangDong);
    ASSERT_TRUE(mine && mine->btnTouch() && mine->btnPicture());
    EXPECT_FALSE(mine->btnTouch()->isEnabled());
    EXPECT_FALSE(mine->btnPicture()->isEnabled());
    // Taken after opening, so that requests sent by the opening itself do not count against the
    // tap.
    const size_t sent = sentIds().size();
    // Its lower left, clear of the shop button over its top.
    const engine::Rect box = mine->btnTouch()->getWorldBoundingBox();
    // Guards the choice of point: if the layout moved the shop button over it, the tap would reach
    // the shop and the checks below would say nothing about the mine.
    ASSERT_FALSE(w.btnShop()->getWorldBoundingBox().containsPoint({box.minX() + 20, box.minY() + 20}));
    h.tap({box.minX() + 20, box.minY() + 20});
    h.stepFrames(1);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(bubble->infos.empty()) << bubble->infos.front();
    EXPECT_EQ(sentIds().size(), sent);
    EXPECT_FALSE(shown(mine->lock()));
    EXPECT_FALSE(shown(mine->openLabel()));
}

TEST_F(LegionSceneWndTest, TheTrainingGroundRefusesBelowItsLevelAndOpensTheLegionsRoomsFromIt) {
    hold(1, 0);
    kqLegionSceneWnd& w = open();
    kqLegionScene_Item* ground = w.building(E_XunLianChang);
    ground->onBuildingTouch();
    h.stepFrames(1);
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], filled(400560, 2, text(ground->name())));
    // Before its first opening the window does not exist, so null shows that the refused tap
    // opened nothing.
    EXPECT_EQ(scene->getWnd(kqWnd::LegionHeroTrain), nullptr);
    hold(2, 0);
    ground->onBuildingTouch();
    h.stepFrames(1);
    ASSERT_NE(scene->getWnd(kqWnd::LegionHeroTrain), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::LegionHeroTrain)->isShow());
    // Still the one refusal from level 1: the accepted tap adds no bubble.
    EXPECT_EQ(bubble->infos.size(), 1u);
}

TEST_F(LegionSceneWndTest, TheBuildingsTapsOpenTheirFeatures) {
    // Level 7 is the highest opening level among the buildings, so no tap below is refused for its
    // level.
    hold(7, 0);
    kqLegionSceneWnd& w = open();
    answer(MSG_ID::LegionJumpTreasureState_Ack, nettest::retMsg(0, Json::object()));
    // Each request is counted and then answered before the next building is tapped, which keeps
    // the features apart from one another.
    w.building(E_ShuXinWenQuan)->onBuildingTouch();
    EXPECT_EQ(sentCount(MSG_ID::LegionDinnerState_Req), 1u);
    answer(MSG_ID::LegionDinnerState_Ack, nettest::retMsg(0, Json{{"LegionDinnerState", Json::object()}}));
    w.building(E_CangBaoLieGu)->onBuildingTouch();
    EXPECT_EQ(sentCount(MSG_ID::LegionBossList_Req), 1u);
    answer(MSG_ID::LegionBossList_Ack, nettest::retMsg(0, Json::object()));
    h.stepFrames(1);
    // This building opens its window within a frame of the tap, with no answer supplied in
    // between.
    w.building(E_KeJiGuan)->onBuildingTouch();
    h.stepFrames(1);
    ASSERT_NE(scene->getWnd(kqWnd::LegionContribute), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::LegionContribute)->isShow());
}

TEST_F(LegionSceneWndTest, TheRedDotsFollowDonationsTheTreasureStateAndTheApplications) {
    hold(5, 0, 0, 2);
    kqLegionSceneWnd& w = open();
    // The main scene runs the scene's frame while it exists.
    w.onFrameUpdate(0);
    // Asserted first because shown() takes a missing dot for a hidden one.
    ASSERT_NE(w.building(E_KeJiGuan)->notifyRed(), nullptr);
    EXPECT_TRUE(shown(w.building(E_KeJiGuan)->notifyRed())) << "two donations of three";
    EXPECT_FALSE(shown(w.building(E_Legion_Door)->notifyRed())) << "the treasure state never asked for";
    EXPECT_FALSE(shown(w.building(E_YiShiTing)->notifyRed()));
    hold(5, 0, 0, 3);
    g_Self->kLegionHandler->setLegionJumpTreasureState(Json{{"OpenCount", 4}});
    // The notice flag alone does not light the council's dot; the application list set further
    // down is needed as well.
    g_Self->kNotifyHandler->setEvent(ENoticeEvent::LegionJoin, true);
    w.onFrameUpdate(0);
    EXPECT_FALSE(shown(w.building(E_KeJiGuan)->notifyRed()));
    EXPECT_TRUE(shown(w.building(E_Legion_Door)->notifyRed()));
    EXPECT_FALSE(shown(w.building(E_YiShiTing)->notifyRed())) << "no application list yet";
    g_Self->kLegionHandler->updateApplyListData(Json{{"JoinList", {{{"PlayerId", 5}}}}});
    // The gate's dot showed at 4 opens and goes out at 5, the edge of the day's count. The new
    // value has no effect on the dot until the frame update below.
    g_Self->kLegionHandler->setLegionJumpTreasureState(Json{{"OpenCount", 5}});
    w.onFrameUpdate(0);
    EXPECT_TRUE(shown(w.building(E_YiShiTing)->notifyRed()));
    EXPECT_FALSE(shown(w.building(E_Legion_Door)->notifyRed())) << "no opens left";
}

TEST_F(LegionSceneWndTest, TheDragReachesBothEndsOfTheFrontLayer) {
    // left and right are the front layer's edges when the container is at zero; lower and upper
    // bound the container's position, not the layer's.
    struct Case {
        float frame, left, right;
        float lower, upper;
    };
    // The shipped ground (1500 wide about 700) in the 1136 frame; a layer narrower than the frame.
    const Case cases[] = {{1136, -50, 1450, -104.667f, 16.667f}, {1136, 0, 1000, 0, 0}, {960, -50, 1450, -163.333f, 16.667f}};
    for (const Case& c : cases) {
        // The front layer moves three units for one of the container. With edges -50 and 1450 in a
        // frame of 1136, lower is (1136 - 1450) / 3 = -104.667 and upper is 50 / 3 = 16.667. For
        // the layer 1000 wide the first sum would be positive, and both bounds are 0 instead, so
        // it does not move.
        const auto [lower, upper] = kqLegionSceneWnd::dragBounds(c.frame, c.left, c.right);
        EXPECT_NEAR(lower, c.lower, 0.01) << c.frame << " " << c.right;
        EXPECT_NEAR(upper, c.upper, 0.01) << c.frame << " " << c.left;
    }
}

TEST_F(LegionSceneWndTest, ADragMovesTheLayersAtTheirRatesAndAStepPastABoundIsDroppedWhole) {
    hold(3, 0);
    kqLegionSceneWnd& w = open();
    EXPECT_FLOAT_EQ(w.containerX(), -5);
    const auto [lower, upper] = w.dragBounds();
    EXPECT_NEAR(lower, -104.667, 0.01) << "the ground's right edge at the frame's";
    EXPECT_NEAR(upper, 16.667, 0.01) << "its left edge at the frame's";
    // The layers have starting places of their own, so their travel is measured from here and not
    // from zero.
    const float front = w.frontX(), back = w.backX();
    w.onTouchDown({600, 300});
    // 100 to the left at 0.3 moves the container by -30, from -5 to -35. The change in height
    // plays no part.
    w.onTouchMove({500, 320});
    EXPECT_FLOAT_EQ(w.containerX(), -35);
    EXPECT_NEAR(w.frontX() - front, -90, 1e-3) << "0.9 of the finger's way";
    EXPECT_NEAR(w.backX() - back, -30, 1e-3) << "0.3 of it";
    // Once the drag stopped some 85 along: the whole scene lies beyond.
    w.onTouchMove({320, 0});
    // From 500 to 320 is -180, times 0.3 is -54, and -35 - 54 = -89, still above the lower bound.
    EXPECT_FLOAT_EQ(w.containerX(), -89);
    w.onTouchMove({140, 0});
    // Another -54 would give -143, below -104.667, so the container does not move at all.
    EXPECT_FLOAT_EQ(w.containerX(), -89) << "past the lower bound: dropped, not clamped";
    w.onTouchMove({90, 0});
    // From 140 to 90 is -15 for the container, giving -104, just inside the bound. Measured from
    // 320, the last accepted point, it would be -69 and dropped again, so a dropped move must
    // still record the finger's place.
    EXPECT_NEAR(w.containerX(), -104, 1e-4) << "the move is measured from the last point";
    w.onTouchMove({620, 0});
    // 530 to the right is +159 and would give 55, above 16.667.
    EXPECT_NEAR(w.containerX(), -104, 1e-4) << "past the upper bound: dropped";
    w.onTouchMove({1010, 0});
    // From 620 to 1010 is +117, and -104 + 117 = 13.
    EXPECT_NEAR(w.containerX(), 13, 1e-4) << "the ground's left end in view";
}

TEST_F(LegionSceneWndTest, TheNoticeShowsOnOpeningAndAnOfficerGetsTheEditor) {
    hold(3, 0, ELegionOffice::ELegionOffice_None);
    kqLegionSceneWnd& w = open();
    ASSERT_TRUE(shown(w.noticeLine()));
    EXPECT_EQ(text(w.noticeLabel()), "Phục hưng Hán thất");
    // Long enough for the notice shown on opening to run out, so that the next showing can only
    // come from the tap.
    h.stepSeconds(3.5);
    EXPECT_FALSE(shown(w.noticeLine())) << "faded out";
    w.onNoticeTouch();
    EXPECT_TRUE(shown(w.noticeLine())) << "a plain member reads the notice";
    // A touch on the scene hides the notice at once; no time is stepped here for it to fade.
    w.onTouchDown({10, 10});
    EXPECT_FALSE(shown(w.noticeLine()));
    hold(3, 0, ELegionOffice::ELegionOffice_Strategist);
    // The same tap now leads to the editor, with no refresh in between: the office is read when
    // the notice is touched.
    w.onNoticeTouch();
    h.stepFrames(1);
    ASSERT_NE(scene->getWnd(kqWnd::LegionSignatureChange), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::LegionSignatureChange)->isShow());
}

TEST_F(LegionSceneWndTest, TheNoticeEditorHoldsTheNoticeTakesAtMost100CharactersAndSendsWhatItHolds) {
    hold(3, 0, ELegionOffice::ELegionOffice_Leader);
    kqLegionSceneWnd& w = open();
    w.onNoticeTouch();
    h.stepFrames(1);
    auto* editor = scene->getWnd<kqLegionSignatureChangeWnd>(kqWnd::LegionSignatureChange);
    ASSERT_TRUE(editor && editor->isShow());
    ASSERT_TRUE(editor->editBox());
    EXPECT_EQ(editor->editBox()->getText(), "Phục hưng Hán thất");
    // Typed over the old notice, with the box's focus: 100 characters are kept, the rest refused.
    h.tapNode(editor->editBox());
    // deleteBackward and insertText are static and name no box; they work on the one being edited.
    // The delete loop ends only when this box is empty, so the focus is asserted before it.
    ASSERT_TRUE(editor->editBox()->isEditing());
    while (!editor->editBox()->getText().empty()) engine::EditBox::deleteBackward();
    std::string typed;
    for (int i = 0; i < 105; ++i) typed += "ạ";
    engine::EditBox::insertText(typed);
    // The limit counts characters, not bytes: the letter takes three bytes in UTF-8, so 100 of the
    // 105 typed are 300 bytes.
    EXPECT_EQ(editor->editBox()->getText(), typed.substr(0, 300)) << "100 characters of three bytes";
    engine::EditBox::returnPressed();
    h.tapNode(editor->btnChange());
    h.stepFrames(1);
    // The editor closes on sending; the answer is given only afterwards.
    EXPECT_FALSE(editor->isShow());
    ASSERT_EQ(sentCount(MSG_ID::LegionModifySignature_Req), 1u);
    EXPECT_EQ(lastSentMsg().value("Signature", ""), typed.substr(0, 300));
    answer(MSG_ID::LegionModifySignature_Ack, nettest::retMsg(0, Json::object()));
    // The answer's body is empty, so the new notice in the handler is the text that was sent.
    EXPECT_EQ(g_Self->kLegionHandler->legionData()["LegionInfo"]["LegionSignature"], typed.substr(0, 300));
    // An edit closed without the change is dropped: the next opening loads the notice again.
    w.onNoticeTouch();
    h.stepFrames(1);
    EXPECT_EQ(editor->editBox()->getText(), typed.substr(0, 300));
    editor->editBox()->setText("");
    h.tapNode(editor->btnChange());
    ASSERT_EQ(sentCount(MSG_ID::LegionModifySignature_Req), 2u);
    // The default "?" tells a request without the field from one that carries an empty notice.
    EXPECT_EQ(lastSentMsg().value("Signature", "?"), "") << "an empty notice is sent as it is";
}

TEST_F(LegionSceneWndTest, LeavingTheLegionHidesTheSceneAndADonationRefreshesIt) {
    hold(3, 300);
    kqLegionSceneWnd& w = open();
    hold(4, 2);
    // No refresh() is called here: the event alone must bring level 4 onto the panel.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_LegionContributeAck);
    EXPECT_EQ(w.level()->getString(), "4");
    for (const char* event : {kqGameEvent::Event_LegionQuit_Ack, kqGameEvent::Event_LegionDismiss_Ack}) {
        // Each event hides the scene, so it is shown again for the next one. Without this the
        // second check would pass on a window that was already hidden.
        open();
        g_GameEventMgr->sendEvent(event);
        EXPECT_FALSE(w.isShow()) << event;
    }
}

}  // namespace
