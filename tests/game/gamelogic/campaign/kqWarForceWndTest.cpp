// The force map over the shipped force tables: the refusals of a force and its arrows, the
// stage tags' states in each mode, the star boxes' counts, states and taps, the opening story
// of a newly opened force and the refresh after a campaign battle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine/ControlButton.hpp"
#include "game/gamecore/bag/kqGetWayHandler.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqForceAwardWnd.hpp"
#include "game/gamelogic/campaign/kqWarForceWnd.hpp"
#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"
#include "game/gamelogic/guide/kqGuidePlotWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "native/kqGameCore.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamecore/campaign/CampaignRecordsSupport.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace ELevelMode;

// Runs the force map window inside the role test scene and reads its nodes back. Progress moves
// one way: held() writes a stage's stars into g_GameData, enter() has the war path handler take
// the records up, and open() shows the map from that state. A test that changes records therefore
// calls enter() again before it reads anything that depends on them. A level id joins force and
// place, so 20015 is place 15 of force 2. Bubbles go through one shared g_Bubble, so its last text
// is cleared before a tap whose bubble is compared.
class WarForceWndTest : public roletest::RoleTest {
protected:
    // GameLevelInfo starts as an empty object, so a test sees just the stars it writes itself.
    // enter() runs before the main scene is shown, which means a test that adds records must call
    // it once more.
    WarForceWndTest() {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 10}}})}};
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        (*g_GameData)["GameLevelInfo"] = Json::object();
        enter();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    void enter() { g_Self->kWarPathHandler->onAfterEnterGame(); }
    // The force comes from the level id by integer division, 20015 / 10000 = 2, so a caller cannot
    // file a stage under the wrong force. The record is written but not yet taken up by the
    // handler; enter() does that.
    void held(int mode, int level, int stars) {
        campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], mode, level / 10000, level, stars);
    }
    kqWarForceWnd* open(int mode, int force) {
        kqWnd::showWarForce(*scene, mode, force);
        return scene->getWnd<kqWarForceWnd>(kqWnd::WarForce);
    }
    // A window that was never opened counts as not shown, so this can be asked before the first
    // opening as well as after a hide.
    bool shown(kqWndId id) const {
        const kqBaseWnd* wnd = scene->getWnd(id);
        return wnd && wnd->isShow();
    }
    static bool visible(const engine::Node* node) { return node && node->isVisible(); }
    void clearBubble() { g_Bubble->clearLastBubbleText(); }
    // Places count from 1 to 15. Nothing here is checked for null, so the map must have been
    // opened first.
    kqWarLevelTag& tag(kqWarForceWnd* wnd, int place) { return *wnd->pnlForce()->stage(place); }
};

TEST_F(WarForceWndTest, ForceOneHidesItsLeftArrowAndARightArrowTowardsAHiddenForceBubblesByMode) {
    kqWarForceWnd* wnd = open(ELevelMode_Normal, 1);
    ASSERT_TRUE(wnd && wnd->isShow());
    EXPECT_EQ(wnd->forceId(), 1);
    EXPECT_FALSE(visible(wnd->btnLeft()));
    EXPECT_FALSE(visible(wnd->arrowLeft()));
    EXPECT_TRUE(visible(wnd->btnRight()));
    EXPECT_EQ(wnd->title()->getString(), "Khởi Nghĩa Khăn Vàng");
    clearBubble();
    // No record is held at this point, so the right arrow is visible while the move it offers is
    // refused. The refusal must leave the map on force 1.
    wnd->onRight();
    EXPECT_EQ(lastBubble(), getStringTable(500231)) << "force 2 is not reached";
    EXPECT_EQ(wnd->forceId(), 1);
    // The last force of the table has no right arrow.
    EXPECT_EQ(kqWarForceWnd::neighbourArrows(18), std::make_pair(true, false));

    // Elite: force 2 hidden behind its unstarred normal boss stage.
    held(ELevelMode_Normal, 10015, 1);
    // Stars on the last stages of forces 1 and 2 open elite mode, which the map needs in order to
    // show it. Without the star on 20015 the mode check below would stop the test.
    held(ELevelMode_Normal, 20001, 1);
    held(ELevelMode_Normal, 20015, 1);
    enter();
    wnd = open(ELevelMode_Elite, 1);
    ASSERT_EQ(wnd->levelMode(), ELevelMode_Elite);
    (*g_GameData)["GameLevelInfo"]["ForceRecordList"][1]["ForceRecord"]["ForceLevelList"][1]["ObtainStar"] = 0;
    // The write above finds its stage by position: second force in the list, second level in that
    // force. It means 20015 because the held() calls ran in the order 10015, 20001, 20015, so
    // reordering them would clear another stage. The map is not opened again, so the tap that
    // follows has to meet the new state by itself.
    enter();
    clearBubble();
    wnd->onRight();
    EXPECT_EQ(lastBubble(), getStringTable(400438));
    // Beyond the open forces, and below the entry level.
    clearBubble();
    // This names its target directly instead of stepping to a neighbour, yet it meets a refusal as
    // well, and a refused jump must not change the force shown.
    wnd->gotoForce(ELevelMode_Normal, 15, 1);
    EXPECT_EQ(lastBubble(), getStringTable(400412));
    EXPECT_EQ(wnd->forceId(), 1);
}

TEST_F(WarForceWndTest, StageTagsArePassedCurrentOrLockedAndAWonSoldierStageIgnoresTaps) {
    held(ELevelMode_Normal, 10001, 1);
    held(ELevelMode_Normal, 10002, 1);
    held(ELevelMode_Normal, 10003, 2);
    enter();
    kqWarForceWnd* wnd = open(ELevelMode_Normal, 1);
    ASSERT_TRUE(wnd);
    struct Case {
        int place;
        bool greyed, arrows, generalLayer;
        int stars;
    };
    // Stars on 10001 to 10003 make place 4 the current stage. Place 1 is won, so it is neither
    // grey nor marked; 3 is a won general stage with its two stars; 4 alone has arrows; 5 and 6
    // are locked, and 6 shows that a locked general stage keeps its general layer but lights no
    // star.
    for (Case c : {Case{1, false, false, false, 0}, Case{3, false, false, true, 2}, Case{4, false, true, false, 0},
                   Case{5, true, false, false, 0}, Case{6, true, false, true, 0}}) {
        SCOPED_TRACE(c.place);
        kqWarLevelTag& t = tag(wnd, c.place);
        EXPECT_EQ(t.levelId(), 10000 + c.place);
        EXPECT_EQ(t.greyed(), c.greyed);
        EXPECT_EQ(visible(t.general().node), c.generalLayer);
        // A tag has an arrow on its soldier layer and one on its general layer, and which of them
        // is used depends on the place, so either one counts.
        EXPECT_EQ(visible(t.soldier().arrow) || visible(t.general().arrow), c.arrows);
        int lit = 0;
        // A star counts only when the general layer is visible too. A star node left switched on
        // inside a hidden layer would otherwise be counted on a soldier stage.
        for (auto* star : t.stars()) lit += visible(star) && visible(t.general().node);  // seen
        EXPECT_EQ(lit, c.stars);
    }
    EXPECT_TRUE(visible(tag(wnd, 15).boss()));
    // A won soldier stage and a locked one open nothing; a won general stage opens its dialog.
    tag(wnd, 1).onTouch();
    tag(wnd, 5).onTouch();
    // The two taps that must do nothing come before the one that opens the dialog. In the other
    // order the dialog would already be showing and this check could not tell what a tap did.
    EXPECT_FALSE(shown(kqWnd::Level));
    tag(wnd, 3).onTouch();
    EXPECT_TRUE(shown(kqWnd::Level));
}

TEST_F(WarForceWndTest, AStageTagKeepsItsStarsApartAfterShowingFewer) {
    // The stars were once spaced from where the last showing had moved them: after one star,
    // two or three drew on one spot.
    Json& stage = campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 1, 10003, 1);
    enter();
    kqWarForceWnd* wnd = open(ELevelMode_Normal, 1);
    ASSERT_TRUE(wnd);
    // The stars are fetched once and measured after each later opening, so the test relies on the
    // map keeping the same tag and star nodes between showings.
    const auto& stars = tag(wnd, 3).stars();
    ASSERT_TRUE(stars[0] && stars[1] && stars[2]);
    // The record starts with one star, so the map shows 1, 2, 3, 1 and 3 in turn, and the count
    // rises from one star twice. The round with one star has no pair to compare; it is there to
    // leave the nodes as a smaller showing leaves them before the last round asks for three.
    for (int won : {2, 3, 1, 3}) {
        SCOPED_TRACE(won);
        // stage refers into the game data itself, so this changes the held record, and enter()
        // then takes it up. No further level is added after the reference is taken, since a
        // growing list could leave it pointing at nothing.
        stage["ObtainStar"] = won;
        enter();
        wnd = open(ELevelMode_Normal, 1);
        for (int a = 0; a < won; ++a)
            for (int b = a + 1; b < won; ++b)
                EXPECT_GE(std::abs(stars[a]->getPositionX() - stars[b]->getPositionX()), stars[a]->getContentSize().width * 0.5f)
                    << "stars " << a << " and " << b << " on one spot";
    }
}

TEST_F(WarForceWndTest, EliteOpensOnlyGeneralPlacesWithANormalStarAndNightmareOnlyNineAndFifteen) {
    // Place 6 is written with no normal star, while the elite loop below gives it an elite one.
    // That separates the two conditions: an elite star alone must not open the stage.
    for (int place = 1; place <= 15; ++place) held(ELevelMode_Normal, 10000 + place, place == 6 ? 0 : 1);
    held(ELevelMode_Normal, 20001, 1);
    held(ELevelMode_Normal, 20015, 1);
    for (int place : {3, 6, 9, 12, 15}) held(ELevelMode_Elite, 10000 + place, 1);
    for (int place : {3, 6, 9, 12, 15}) held(ELevelMode_Elite, 30000 + place, 1);
    held(ELevelMode_Normal, 30015, 1);
    enter();
    kqWarForceWnd* wnd = open(ELevelMode_Elite, 1);
    ASSERT_EQ(wnd->levelMode(), ELevelMode_Elite);
    for (int place = 1; place <= 15; ++place) {
        SCOPED_TRACE(place);
        // True for 3, 9, 12 and 15. Place 6 divides by three but lacks its normal star. Inside
        // this loop the name open hides the fixture's open().
        const bool open = place % 3 == 0 && place != 6;
        EXPECT_EQ(tag(wnd, place).greyed(), !open);
    }
    // The mode changes in the window that is already open, so the same fifteen tags must drop
    // their elite look and take the nightmare one.
    wnd->gotoForce(ELevelMode_Nightmare, 1, 1);
    ASSERT_EQ(wnd->levelMode(), ELevelMode_Nightmare);
    for (int place = 1; place <= 15; ++place) {
        SCOPED_TRACE(place);
        EXPECT_EQ(visible(tag(wnd, place).general().node), place == 9 || place == 15);
        if (place != 9) { EXPECT_TRUE(tag(wnd, place).greyed()) << "only 9 is current in nightmare mode"; }
    }
    EXPECT_FALSE(tag(wnd, 9).greyed());
    EXPECT_TRUE(visible(tag(wnd, 9).nightmare()));
    // The boxes keep their names 5, 10 and 15 in every mode, but nightmare counts to 1, 4 and 6.
    // Two stages of three stars each make 6, so the last box needs them all.
    EXPECT_EQ(wnd->starBox(5)->label()->getString(), "0/1");
    EXPECT_EQ(wnd->starBox(10)->label()->getString(), "0/4");
    EXPECT_EQ(wnd->starBox(15)->label()->getString(), "0/6");
}

TEST_F(WarForceWndTest, TheStarBoxesCountTheForcesStarsAndAClaimedBoxOnlyBubbles) {
    held(ELevelMode_Normal, 10003, 3);
    held(ELevelMode_Normal, 10006, 3);
    held(ELevelMode_Normal, 10009, 1);
    enter();
    kqWarForceWnd* wnd = open(ELevelMode_Normal, 1);
    // What each box's picture shows: not reached, ready, claimed.
    auto pixels = [](kqWarForceStarItem* box) {
        auto* sprite = dynamic_cast<engine::Sprite*>(box->btnBox()->getBackgroundForState(engine::ControlState::Normal));
        // A button without a sprite or texture yields an empty vector instead of a crash. That is
        // why the ready picture is checked for content: an empty one would differ from any real
        // picture and let the later comparison pass for nothing.
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPixels() : std::vector<uint8_t>{};
    };
    const std::vector<uint8_t> ready = pixels(wnd->starBox(5));
    EXPECT_FALSE(ready.empty());
    // The force holds 3 + 3 + 1 = 7 stars. The first label stops at its own threshold and reads
    // 5/5, not 7/5, while the other two show the full count.
    EXPECT_EQ(wnd->starBox(5)->label()->getString(), "5/5");
    EXPECT_EQ(wnd->starBox(5)->boxStatus(), 2);
    EXPECT_TRUE(visible(wnd->starBox(5)->glow()));
    EXPECT_EQ(wnd->starBox(10)->label()->getString(), "7/10");
    EXPECT_EQ(wnd->starBox(10)->boxStatus(), 1);
    EXPECT_EQ(wnd->starBox(15)->label()->getString(), "7/15");
    // A box not yet reached opens the award window all the same.
    wnd->starBox(10)->onTouchBox();
    EXPECT_TRUE(shown(kqWnd::ForceAward));
    // Hidden again so that the last check of the test speaks of the claimed box's tap and not of
    // this opening.
    scene->getWnd(kqWnd::ForceAward)->hide();
    // Taken: the answer's event refreshes the boxes; the claimed box bubbles and opens nothing.
    g_Self->kWarPathHandler->setForceAwardObtained(ELevelMode_Normal, 1, 5);
    // The box is marked as taken before the event goes out, because the event carries no data here
    // and the boxes refresh from what the handler holds.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_ForceStarAwardObtain_Ack);
    EXPECT_EQ(wnd->starBox(5)->boxStatus(), 3);
    EXPECT_FALSE(visible(wnd->starBox(5)->glow()));
    // A claimed box looks opened, and a box not reached differs from a ready one: each box's
    // three pictures are three.
    const std::vector<uint8_t> claimed = pixels(wnd->starBox(5));
    EXPECT_NE(claimed, ready) << "the claimed box looks as it did while ready";
    for (int box = 1; box <= 3; ++box) {
        std::vector<std::vector<uint8_t>> looks;
        for (int state = 1; state <= 3; ++state) {
            // Box number and state stand side by side in the name, so box 2 in state 3 is
            // giftbox23.png. All nine pictures must load.
            const std::string path = "image/icon/task/giftbox" + std::to_string(box) + std::to_string(state) + ".png";
            engine::RefPtr<engine::Texture> t = engine::Director::getInstance()->getTextureCache()->addImage(path);
            ASSERT_TRUE(t) << path;
            looks.push_back(t->getPixels());
        }
        EXPECT_NE(looks[0], looks[1]) << box;
        EXPECT_NE(looks[1], looks[2]) << box;
        // The first and third need their own comparison: both may differ from the second and still
        // be equal to each other.
        EXPECT_NE(looks[0], looks[2]) << box;
    }
    clearBubble();
    wnd->starBox(5)->onTouchBox();
    EXPECT_EQ(lastBubble(), getStringTable(500228));
    EXPECT_FALSE(shown(kqWnd::ForceAward));
}

TEST_F(WarForceWndTest, TheFirstEntryIntoANewlyOpenedForcePlaysItsStoryOnce) {
    g_Login->useAccount("storyteller", "");
    g_Login->takeAsLastServer(3);
    // Cleared before the map opens, so that the 3 found at the end of the test was written by this
    // run.
    kqGameCore::Instance().setConfigValue("storyteller_warpath_3", "");
    held(ELevelMode_Normal, 10001, 1);
    held(ELevelMode_Normal, 10015, 1);
    held(ELevelMode_Normal, 20001, 1);
    held(ELevelMode_Normal, 20015, 1);  // force 3 current at 30001
    enter();
    ASSERT_EQ(g_Self->kWarPathHandler->mode(ELevelMode::ELevelMode_Normal)->curLevelId(), 30001);
    kqWarForceWnd* wnd = open(ELevelMode_Normal, 3);
    auto* story = scene->getWnd<kqGuidePlotWnd>(kqWnd::GuidePlot);
    ASSERT_TRUE(story && story->isShow()) << "story 4 for force 3";
    EXPECT_EQ(story->talkData()["id"], 4);
    EXPECT_EQ(wnd->configWarForceId(), 3);
    // One tap per line of talk. The stored value is checked before every tap, the last included,
    // so a story of n lines is found unstored n times, and only the tap that closes it may write
    // the force.
    for (size_t step = 1; step <= story->talkData()["talk"].size(); ++step) {
        EXPECT_EQ(kqGameCore::Instance().getConfigValue("storyteller_warpath_3").value_or(""), "") << "stored at the end";
        h.tapNode(story->btnTouch());
    }
    EXPECT_FALSE(story->isShow());
    EXPECT_EQ(kqGameCore::Instance().getConfigValue("storyteller_warpath_3").value_or(""), "3");
    // Leaving for force 2 and coming back is a second entry into force 3, which must find the
    // story already told.
    wnd->gotoForce(ELevelMode_Normal, 2, 1);
    wnd->gotoForce(ELevelMode_Normal, 3, 1);
    EXPECT_FALSE(story->isShow()) << "once";
}

TEST_F(WarForceWndTest, TheAwardWindowTitlesTheRealThresholdAndClaimsOnlyWithTheStars) {
    // Nightmare opens with elite 30015; force 1 holds four nightmare stars.
    for (int f : {1, 2}) held(ELevelMode_Normal, f * 10000 + 1, 1);
    for (int f : {1, 2, 3}) held(ELevelMode_Normal, f * 10000 + 15, 1);
    for (int f : {1, 2, 3}) held(ELevelMode_Elite, f * 10000 + 15, 1);
    held(ELevelMode_Elite, 20003, 1);
    held(ELevelMode_Elite, 30003, 1);
    held(ELevelMode_Nightmare, 10009, 3);
    held(ELevelMode_Nightmare, 10015, 1);
    enter();
    kqWarForceWnd* map = open(ELevelMode_Nightmare, 1);
    ASSERT_EQ(map->levelMode(), ELevelMode_Nightmare);
    // The stars are 3 on 10009 and 1 on 10015, together 4, which just meets the middle box's
    // nightmare threshold.
    EXPECT_EQ(map->starBox(10)->label()->getString(), "4/4");
    map->starBox(10)->onTouchBox();
    auto* wnd = scene->getWnd<kqForceAwardWnd>(kqWnd::ForceAward);
    ASSERT_TRUE(wnd && wnd->isShow());
    EXPECT_EQ(wnd->title()->getString(), "4" + getStringTable(400627)) << "the real threshold, not 10";
    EXPECT_TRUE(wnd->awardItems()[0]->isVisible());
    // Emptied so that the list compared below holds the claim alone and not messages from the
    // opening.
    transport->sent.clear();
    wnd->onGetAwardReq();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::ForceStarAwardObtain_Req});
    EXPECT_EQ(lastSentMsg()["StarCount"], 4);
    EXPECT_EQ(lastSentMsg()["LevelMode"], ELevelMode_Nightmare);
    EXPECT_EQ(lastSentMsg()["ForceMapId"], 1);
    // Short of the stars: the bubble and nothing sent.
    wnd->refresh(ELevelMode_Nightmare, 1, 3);
    // The refresh above turned the same window to the third box, whose threshold is 6. With 4
    // stars held the claim must stop before a message is built.
    transport->sent.clear();
    clearBubble();
    wnd->onGetAwardReq();
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_EQ(lastBubble(), getStringTable(400628) + "6" + getStringTable(400629));
    // The answer's event hides the window.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_ForceStarAwardObtain_Ack);
    EXPECT_FALSE(wnd->isShow());
}

// A map entered through a where-to-obtain line marks the stage that line named, as its handler
// keeps it, and that stage alone, in whichever mode the line named.
TEST_F(WarForceWndTest, AWhereToObtainLineMarksItsStageAloneWithArrows) {
    // Elite opens with chapter 2's last stage won.
    for (int place = 1; place <= 15; ++place) held(ELevelMode_Normal, 10000 + place, 3);
    held(ELevelMode_Normal, 20015, 1);
    held(ELevelMode_Elite, 10003, 2);
    enter();
    struct Case {
        int mode, level;
    };
    // Both named stages are already won, and a won stage has no arrows of its own, so arrows there
    // come from the line that was followed. The first sits on a soldier place, the second on a
    // general one, which covers both layers.
    for (Case c : {Case{ELevelMode_Normal, 10002}, Case{ELevelMode_Elite, 10003}}) {
        SCOPED_TRACE(c.level);
        // The handler must hold the stage before the map is shown, since the map looks it up on
        // entry. The opener is called directly because the fixture's open() does not pass an enter
        // way.
        g_Self->kGetWayHandler->followCampaignLevel({c.mode, 1, c.level});
        kqWnd::showWarForce(*scene, c.mode, 1, EForceEnterWay::FragWay);
        kqWarForceWnd* wnd = scene->getWnd<kqWarForceWnd>(kqWnd::WarForce);
        ASSERT_TRUE(wnd && wnd->isShow());
        ASSERT_EQ(tag(wnd, 3).levelId(), 10003);
        for (int place = 1; place <= 15; ++place) {
            kqWarLevelTag& t = tag(wnd, place);
            EXPECT_EQ(visible(t.soldier().arrow) || visible(t.general().arrow), t.levelId() == c.level)
                << "the tag of " << t.levelId();
        }
        wnd->hide();
    }
}

// A stage's arrows bob from their rest down by 15 points; over the whole bob they stay clear of
// the force's name and its mode tag, on every place of the forces a player reaches first,
// the top row that stands just under the title included.
TEST_F(WarForceWndTest, NoStageArrowBobsIntoTheForcesNameOrItsModeTag) {
    for (int place = 1; place <= 15; ++place) held(ELevelMode_Normal, 10000 + place, 3);
    enter();
    for (int force : {1, 2}) {
        SCOPED_TRACE(force);
        kqWarForceWnd* wnd = open(ELevelMode_Normal, force);
        ASSERT_TRUE(wnd && wnd->forceId() == force && wnd->title() && wnd->modeTag());
        ASSERT_FALSE(wnd->title()->getString().empty());
        const engine::Rect name = wnd->title()->getWorldBoundingBox(), mode = wnd->modeTag()->getWorldBoundingBox();
        for (int place = 1; place <= 15; ++place) {
            kqWarLevelTag& t = tag(wnd, place);
            for (const kqWarLevelTag::Layer* l : {&t.soldier(), &t.general()}) {
                // Only the layer has to be visible, not the arrow, so arrows that are switched off
                // at the moment are measured too and all places count.
                if (!l->arrow || !l->node->isVisible()) continue;  // the layer a place does not use
                // The rest position is used instead of the arrow's present one, so the result does
                // not depend on the moment of the bob. It is given in the parent's coordinates and
                // has to be converted before it meets the world boxes above.
                const engine::Vec2 at = l->arrow->getParent()->convertToWorldSpace(l->arrowRest);
                const engine::Size s = l->arrow->getContentSize();
                // The box spans the whole bob around a centred arrow. With a rest height of 100
                // and an arrow 40 high, it starts at 100 - 20 - 15 = 65 and is 55 high, so it ends
                // at 120, the arrow's top at rest.
                const engine::Rect bob(at.x - s.width / 2, at.y - s.height / 2 - 15, s.width, s.height + 15);
                EXPECT_FALSE(bob.intersects(name)) << "an arrow of place " << place << " bobs into the name";
                EXPECT_FALSE(bob.intersects(mode)) << "an arrow of place " << place << " bobs into the mode tag";
            }
        }
        wnd->hide();
    }
}

}  // namespace
