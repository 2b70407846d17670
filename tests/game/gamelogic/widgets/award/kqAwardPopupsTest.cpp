// The award dialogs and the main scene's openers of every award popup.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "protocol/MsgIds.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/award/kqItemAwardCommonWnd.hpp"
#include "game/gamelogic/widgets/award/kqShowAwardWnd.hpp"
#include "game/gamelogic/widgets/award/kqUpgradeAwardShowWnd.hpp"
#include "game/gamelogic/widgets/award/kqUseItemResult.hpp"
#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "tests/game/gamecore/RecordingAudio.hpp"
#include "tests/game/gamelogic/SentRequestsSupport.hpp"

using namespace engine;

namespace {

using playertest::Json;

// Sets up a running scene, one named item and one named hero for the award cells, the global
// bubble that shows refusals, and a recorder of the requests the windows send.
class AwardPopupsTest : public playertest::PlayerTest {
protected:
    AwardPopupsTest() {
        // The real texts: other tests may leave a table of their own loaded.
        loadStringTable();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        item(201, 1, 1, 3).name = "Sword";
        hero(1001, 1).name = "Liu Bei";
        g_Bubble = kqBubble::create();
        sent = senttest::installSentRequests();
    }
    // The bubble is reached through a global, so it is released here, and the message templates
    // are reset too, to keep either from carrying over into the next test.
    ~AwardPopupsTest() override {
        kqBubble::releaseBubble(g_Bubble);
        resetMsgTemplates();
    }
    // Builds an award list in the server's Json form, with n gold entries counting 100, 101 and so
    // on. Gold has no id of its own, hence -1. The openers that take a kqAwardGetList use a
    // different form, with the count in a list.
    static Json serverAwards(int n) {
        Json list = Json::array();
        for (int i = 0; i < n; ++i) list.push_back({{"AwardType", EAwardType_Gold}, {"AwardId", -1}, {"AwardCount", 100 + i}});
        return list;
    }
    // Counts the cells in use. The windows own a fixed row of cells and hide the ones they have no
    // award for, so the size of the row says nothing about the number of awards.
    template <class Cells>
    static int visible(const Cells& cells) {
        int n = 0;
        for (auto* c : cells) n += c->isVisible();
        return n;
    }
    static Vec2 centreOf(const Node* n) {
        const Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    std::shared_ptr<senttest::SentRequests> sent;
};

TEST_F(AwardPopupsTest, BalanceCellNameLine) {
    auto wnd = kqShowAwardWnd::create();
    ASSERT_TRUE(wnd);
    kqBalanceItem* cell = wnd->cells()[0];
    const std::string unit = getStringTable(600506);
    // With an empty unit the shortened count below could not be told from a plain X3.
    ASSERT_FALSE(unit.empty());
    struct Case { int type, id; double count; std::string name; };
    // A count of 1 is left out, 3 is written as X3, and 30000 is shortened to 3 and the unit for
    // ten thousand. A hero shows the name alone even with a count of 2, and 15000 diamonds are
    // written in full.
    const Case cases[] = {
        {EAwardType_Item, 201, 1, "Sword"},
        {EAwardType_Item, 201, 3, "Sword X3"},
        {EAwardType_ItemFrag, 201, 30000, "Sword X3" + unit},
        {EAwardType_Hero, 1001, 2, "Liu Bei"},
        {EAwardType_Diamond, -1, 15000, getStringTable(400041) + " X15000"},
    };
    for (const auto& c : cases) {
        // The same cell is reused for every case, so each refresh must also undo the last one: the
        // fragment mark shown for the third case has to be gone for the fourth.
        cell->refresh(c.type, c.id, c.count);
        EXPECT_EQ(cell->lbName()->getString(), c.name) << c.count;
        EXPECT_EQ(cell->spriteEquipFrag()->isVisible(), c.type == EAwardType_ItemFrag);
        EXPECT_TRUE(cell->isVisible());
        EXPECT_LE(cell->lbName()->getTxtBound(0).width, cell->lbName()->getDimensions().width) << c.name;
    }
    // The longest name a battle pays with its count keeps to the cell's width, which leaves a
    // gap before the next cell, on a second line where it must.
    cell->refresh(EAwardType_RoleExp, -1, 5);
    EXPECT_EQ(cell->lbName()->getString(), getStringTable(600359) + " X5");
    const float width = cell->lbName()->getDimensions().width;
    // The label may be no wider than the distance between two cells less the gap, or neighbouring
    // names would run into each other.
    EXPECT_LE(width, wnd->cells()[1]->getPositionX() - cell->getPositionX() - kqBalanceItem::kNameGap);
    EXPECT_LE(cell->lbName()->getTxtBound(width).width, width);
    // The bound for width 0 gives the height of a single line, so this allows at most two lines.
    EXPECT_LE(cell->lbName()->getTxtBound(width).height, 2 * cell->lbName()->getTxtBound(0).height);
}

TEST_F(AwardPopupsTest, ShowAwardFillsAtMostThreeAndClosesOnATouchOutside) {
    // The opener creates the window and leaves it with the scene under its id; the test only
    // borrows the pointer.
    kqWnd::showShowAward(*scene, {{EAwardType_Gold, -1, {10}}, {EAwardType_Item, 201, {2}}});
    auto* wnd = scene->getWnd<kqShowAwardWnd>(kqWnd::ShowAward);
    ASSERT_TRUE(wnd);
    EXPECT_TRUE(wnd->isShow());
    EXPECT_TRUE(wnd->modelLayer()) << "a dialog";
    EXPECT_EQ(visible(wnd->cells()), 2);
    EXPECT_EQ(wnd->cells()[1]->lbName()->getString(), "Sword X2");

    // Four equal awards, but the window has room for three and drops the rest. The pointer from
    // the first opening is still checked, since a second opening refills the same window.
    kqWnd::showShowAward(*scene, kqAwardGetList(4, {EAwardType_Gold, -1, {10}}));
    EXPECT_EQ(visible(wnd->cells()), 3);

    int tips = 0;
    // The handlers are shared by all award cells and this one captures a local variable by
    // reference, so they are cleared again at the end of the test.
    kqAwardCell::setAwardTipHandlers([&](int, int, Vec2) { ++tips; }, [] {});
    h.tapNode(wnd->cells()[0]->btnFrame());
    EXPECT_EQ(tips, 1);
    EXPECT_TRUE(wnd->isShow()) << "a touch inside keeps it open";
    // The corner of the screen lies outside the dialog, so this tap closes it.
    h.tap({5, 5});
    EXPECT_FALSE(wnd->isShow());
    kqAwardCell::setAwardTipHandlers(nullptr, nullptr);
}

TEST_F(AwardPopupsTest, AwardWindowEntranceWithTwoAwards) {
    auto wnd = kqAwardWnd::create();
    ASSERT_TRUE(wnd && wnd->btnOk() && wnd->btnClose() && wnd->lbTitle());
    wnd->show(scene.get());
    wnd->refresh(serverAwards(2), std::string("Title"));
    EXPECT_EQ(wnd->lbTitle()->getString(), "Title");
    // Order of the flags: title, the three cells, OK button, close button.
    auto state = [&] {
        return std::vector<bool>{wnd->lbTitle()->isVisible(), wnd->cells()[0]->isVisible(), wnd->cells()[1]->isVisible(),
                                 wnd->cells()[2]->isVisible(), wnd->btnOk()->isVisible(), wnd->btnClose()->isVisible()};
    };
    // The entrance shows its parts one after another: the title by 0.1 s, the first cell by 0.2 s,
    // the second by 0.35 s and both buttons by 0.5 s. The third cell stays hidden throughout
    // because there are only two awards.
    h.stepSeconds(0.1);   // 0.1
    EXPECT_EQ(state(), (std::vector<bool>{true, false, false, false, false, false}));
    h.stepSeconds(0.1);   // 0.2
    EXPECT_EQ(state(), (std::vector<bool>{true, true, false, false, false, false}));
    h.stepSeconds(0.15);  // 0.35
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true, false, false, false}));
    h.stepSeconds(0.15);  // 0.5
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true, false, true, true}));
    // A cell becomes visible before it has finished scaling, so the full size is checked only at
    // 0.8 s.
    h.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(wnd->cells()[1]->getScale(), 1.0f);

    h.tapNode(wnd->btnOk());
    EXPECT_TRUE(wnd->isShow()) << "the base window's OK does nothing";
    h.tapNode(wnd->btnClose());
    EXPECT_FALSE(wnd->isShow());
}

TEST_F(AwardPopupsTest, SweepAwardWindowHasItsTitleAndItsOkCloses) {
    kqWnd::showPataSweepAward(*scene, serverAwards(1));
    auto* wnd = scene->getWnd<kqPataSweepAwardWnd>(kqWnd::PataSweepAward);
    ASSERT_TRUE(wnd);
    EXPECT_EQ(wnd->lbTitle()->getString(), getStringTable(600395));
    // The buttons come in last, so the entrance has to pass before OK can be tapped.
    h.stepSeconds(0.5);
    h.tapNode(wnd->btnOk());
    EXPECT_FALSE(wnd->isShow());
}

TEST_F(AwardPopupsTest, AwardBoxCentresItsRow) {
    auto wnd = kqItemAwardCommonWnd::create();
    ASSERT_TRUE(wnd);
    ASSERT_EQ(wnd->cells().size(), 4u);
    // Cells stand 140 apart, spread evenly about this centre. Two awards therefore sit at -70 and
    // +70 from it, and four at -210, -70, +70 and +210.
    const float c = wnd->rowCentre();
    wnd->refresh(EGiftBoxAwardType::RewardAward, serverAwards(2));
    EXPECT_EQ(visible(wnd->cells()), 2);
    EXPECT_FLOAT_EQ(wnd->cells()[0]->getPosition().x, c - 70);
    EXPECT_FLOAT_EQ(wnd->cells()[1]->getPosition().x, c + 70);
    EXPECT_TRUE(wnd->cells()[0]->canShowTips());
    // Six awards are cut to the four cells the box has.
    wnd->refresh(EGiftBoxAwardType::RewardAward, serverAwards(6));
    EXPECT_EQ(visible(wnd->cells()), 4);
    EXPECT_FLOAT_EQ(wnd->cells()[3]->getPosition().x, c + 210);
    EXPECT_EQ(wnd->lbBoxName()->getString(), getStringTable(400654));
    EXPECT_FALSE(wnd->lbHint()->isVisible());
}

// An expedition box whose step the test chooses.
struct StepBox : kqItemAwardCommonWnd {
    // The step is set between initBase and init, so that anything init reads through yuanZhengStep
    // already sees the chosen value. A failed init gives a null reference.
    static RefPtr<StepBox> create(std::pair<int, int> step) {
        auto wnd = make<StepBox>();
        wnd->initBase();
        wnd->step = step;
        return wnd->init() ? wnd : nullptr;
    }
    std::pair<int, int> step{0, 0};
    // Stands in for the player's real expedition progress, so the tests need not build any.
    std::pair<int, int> yuanZhengStep() const override { return step; }
};

TEST_F(AwardPopupsTest, ExpeditionBoxNeedsAReachedStep) {
    // With a second value of 0 the step counts as not reached. The claim is refused with a bubble,
    // no request goes out and the box stays open for another try.
    auto notYet = StepBox::create({7, 0});
    ASSERT_TRUE(notYet);
    notYet->show(scene.get());
    notYet->refresh(EGiftBoxAwardType::YuanZhengGift, serverAwards(1));
    h.tapNode(notYet->btnGet());
    EXPECT_EQ(g_Bubble->lastBubbleText(), getStringTable(500237));
    EXPECT_TRUE(notYet->isShow());
    EXPECT_TRUE(sent->envelopes.empty());
    // Both boxes share one scene, so the first is put away before the second is shown and tapped.
    notYet->hide();

    // With 2 as the second value the claim goes through. The pair is sent as Level 7 and BaseIndex
    // 2, and the box closes without waiting for an answer.
    auto reached = StepBox::create({7, 2});
    reached->show(scene.get());
    reached->refresh(EGiftBoxAwardType::YuanZhengGift, serverAwards(1));
    h.tapNode(reached->btnGet());
    ASSERT_EQ(sent->envelopes.size(), 1u);
    EXPECT_EQ(sent->envelopes[0]["Header"]["MsgID"], MSG_ID::YuanZhengLevelBoxAward_Req);
    EXPECT_EQ(sent->envelopes[0]["Msg"]["Level"], 7);
    EXPECT_EQ(sent->envelopes[0]["Msg"]["BaseIndex"], 2);
    EXPECT_FALSE(reached->isShow());
}

TEST_F(AwardPopupsTest, ClaimsSendTheirRequestAndClose) {
    auto wnd = kqItemAwardCommonWnd::create();
    ASSERT_TRUE(wnd);
    wnd->show(scene.get());
    const Json task = {{"RewardTaskType", 3}, {"RewardTaskIndex", 5}};
    wnd->refresh(EGiftBoxAwardType::RewardAward, serverAwards(1), task);
    // Calls the claim directly, without a tap on the button.
    wnd->onGetAward();
    ASSERT_EQ(sent->envelopes.size(), 1u);
    EXPECT_EQ(sent->envelopes[0]["Header"]["MsgID"], MSG_ID::RewardTaskAward_Req);
    EXPECT_EQ(sent->envelopes[0]["Msg"], (Json{{"RewardTaskIndex", 5}})) << "the type is not sent";
    EXPECT_FALSE(wnd->isShow());

    wnd->show(scene.get());
    // Unlike the reward task above, whose type is left out, the world task's data is sent exactly
    // as it was given to refresh.
    const Json worldTask = {{"NodeId", 11}, {"TaskIdList", {4}}};
    wnd->refresh(EGiftBoxAwardType::WorldTask, serverAwards(1), worldTask);
    wnd->onGetAward();
    // The recorder keeps every request of the test, so the count grows and the newest one is at
    // index 1.
    ASSERT_EQ(sent->envelopes.size(), 2u);
    EXPECT_EQ(sent->envelopes[1]["Msg"], worldTask);
    EXPECT_FALSE(wnd->isShow());

    wnd->show(scene.get());
    // Showing the box again also proves that a refresh without task data does not claim the world
    // task left from before.
    wnd->refresh(EGiftBoxAwardType::ActiveGift, serverAwards(1));
    wnd->onGetAward();
    EXPECT_EQ(sent->envelopes.size(), 2u);
    EXPECT_TRUE(wnd->isShow()) << "main-task and activeness boxes claim nothing";
}

TEST_F(AwardPopupsTest, AbsentListIsLoggedAndLeavesNothingToClaim) {
    auto wnd = kqItemAwardCommonWnd::create();
    ASSERT_TRUE(wnd);
    wnd->show(scene.get());
    // A valid list and task come first, so there is something to claim that the absent list must
    // then take away. Without this step, the empty record at the end would prove little.
    wnd->refresh(EGiftBoxAwardType::RewardAward, serverAwards(2), Json{{"RewardTaskIndex", 1}});
    wnd->refresh(EGiftBoxAwardType::RewardAward, Json());
    EXPECT_TRUE(h.logged("self.rewardList == nil"));
    EXPECT_EQ(visible(wnd->cells()), 2) << "the cells stay as they were";
    // The cells still show two awards, but the claim sends nothing and the box stays open.
    wnd->onGetAward();
    EXPECT_TRUE(sent->envelopes.empty());
    EXPECT_TRUE(wnd->isShow());
}

using gametest::RecordingAudio;

TEST_F(AwardPopupsTest, AwardToastsPlayTheirSoundOnlyWhenTheyShow) {
    RecordingAudio audio;
    kqAudioSystem* before = g_Audio;
    // The recorder lives on the stack, so the previous audio system is put back at the end of the
    // test.
    g_Audio = &audio;
    auto common = kqCommonAwardShowWnd::create();
    auto upgrade = kqUpgradeAwardShowWnd::create();
    ASSERT_TRUE(common && upgrade);
    const kqAwardGetList one = {{EAwardType_Gold, -1, {10}}};
    // The toasts are refreshed without being shown by an opener, so the sound comes from refresh
    // itself. The recorded order follows these two calls.
    common->refresh(one);
    upgrade->refresh(one, "up");
    EXPECT_EQ(audio.played, (std::vector<std::string>{"sound/action/effect_Strengthen_Success.mp3",
                                                      AudioDefine::UI_EQUIP_UPGRADE}));
    common->refresh({});
    upgrade->refresh({}, "up");
    EXPECT_EQ(audio.played.size(), 2u) << "an empty list hides the toast silently";
    g_Audio = before;
}

// The openers of the toasts, on a main scene that shows real windows.
TEST_F(AwardPopupsTest, ToastOpenersPassTheirArguments) {
    // A scene of its own instead of the fixture's, which the toasts need in order to play and
    // close by themselves.
    auto main = make<kqMainScene>();
    // The toasts' timelines run only on the running scene, as the city is in the game.
    director()->replaceScene(main.get());
    h.stepFrames(1);
    const kqAwardGetList two = {{EAwardType_Gold, -1, {10}}, {EAwardType_Item, 201, {3}}};

    // The last argument is 2 here, and the crit node is expected to show with it.
    kqWnd::showCommonAwardShow(*main, two, 2);
    auto* common = main->getWnd<kqCommonAwardShowWnd>(kqWnd::CommonAwardShow);
    ASSERT_TRUE(common);
    EXPECT_TRUE(common->isShow());
    EXPECT_FALSE(common->modelLayer()) << "a toast is not modal";
    EXPECT_EQ(visible(common->cells()), 2);
    EXPECT_EQ(common->cells()[1]->lbName()->getString(), "Sword X3");
    EXPECT_TRUE(common->nodeCrit()->isVisible());

    // The last argument may be a number or a text. With 0.0 the window shows its standard line
    // from the string table, while a text, as in the second call, is shown as it is.
    kqWnd::showUpgradeAwardShow(*main, two, 0.0);
    auto* upgrade = main->getWnd<kqUpgradeAwardShowWnd>(kqWnd::UpgradeAwardShow);
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->lbDesc()->getString(), getStringTable(600394));
    EXPECT_EQ(visible(upgrade->cells()), 2);
    // Refills the window that is already open, which is why the same pointer shows the new line.
    kqWnd::showUpgradeAwardShow(*main, two, std::string("Level 10"));
    EXPECT_EQ(upgrade->lbDesc()->getString(), "Level 10");

    item(301, 1, 1, 2).contains = 50.0;
    kqWnd::showUseItemResult(*main, E_EATITEM_TYPE::E_EXP_POINT, 301, 2, 0.8);
    auto* use = main->getWnd<kqUseItemResult>(kqWnd::UsetItemResult);
    ASSERT_TRUE(use);
    EXPECT_TRUE(use->isShow());
    // No name was set for item 301, so the line uses the helper's default name with the count of
    // 2.
    EXPECT_EQ(use->lbLine1()->getString(), "item301 X2");

    // No tap is needed: both award toasts have closed on their own after 1.3 s.
    h.stepSeconds(1.3);
    EXPECT_FALSE(common->isShow());
    EXPECT_FALSE(upgrade->isShow());
    main->free();
}

}  // namespace
