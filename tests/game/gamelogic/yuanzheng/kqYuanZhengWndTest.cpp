// The expedition window and its rival window over the shipped layouts, tables and texts: the
// floor strip, the gates' states and clue arrows, the chest, the completion, the reset by VIP,
// what a gate touch sends and opens, the message after a won expedition battle; and the rival's
// cards with their carried bars and dead marks, its remaining fight power, the gate's title and
// the floor's awards.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengEnemyWnd.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengWnd.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengWnds.hpp"
#include "protocol/EYuanzhengBattleResult.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// The floors' states: each claimed floor's gate, then the floor whose chest waits (0: none).
Json levelList(std::vector<int> claimed, int waiting = 0) {
    Json states = Json::array();
    // An entry's place in the list is its floor and BaseIndex the gate taken there. PassLevel is
    // -1 for a claimed floor, 1 for a passed floor whose chest waits and 0 for one not reached.
    // levelList({3, 6, 1}, 5) gives floors 1 to 3 gates 3, 6 and 1, floor 4 gate 5 waiting, and
    // four empty entries up to floor 8.
    for (int g : claimed) states.push_back({{"BaseIndex", g}, {"PassLevel", -1}});
    if (waiting) states.push_back({{"BaseIndex", waiting}, {"PassLevel", 1}});
    while (states.size() < 8) states.push_back({{"BaseIndex", 0}, {"PassLevel", 0}});
    return states;
}

// Builds the expedition's full answer around the floor states and the closed gates. The other
// parts are fixed: no reset used, no hero states, one reward in the chest, and scores of 750 today
// and 9000 in total that the tests read back.
Json expeditionInfo(const Json& states, const Json& closed = Json::array()) {
    return Json{{"YuanZhengBaseInfo", {{"ResetCount", 0}}},
                {"LevelListInfo", {{"LevelStateList", states}}},
                {"LevelIndexInfo", {{"LevelIndexList", closed}}},
                {"HeroStateListInfo", {{"HeroStateList", Json::array()}}},
                {"RewardBoxData", {{"AwardItemList", Json::array({{{"AwardType", 1}, {"AwardId", -1}, {"AwardCount", 10000}}})}}},
                {"ScoreInfo", {{"TodayScore", 750}, {"TotalScore", 9000}, {"ScoreAwardList", Json::array()}}}};
}

Json hero(int templateId, int formationIndex, int fightValue) {
    return Json{{"TemplateId", templateId}, {"FormationIndex", formationIndex}, {"Level", 20}, {"Star", 3}, {"FightValue", fightValue}};
}

// HP and MP are given on a scale of 100: the card's bar shows 50 as 50, while 100 and anything
// above it stop at 99.
Json state(int templateId, int hp, int mp) { return Json{{"HeroTemplateId", templateId}, {"CurHp", hp}, {"CurMp", mp}}; }

// A rival of six heroes, 1001 to 1006, worth 100 to 600, the team 5000.
Json rival(const Json& states) {
    Json heroes = Json::array();
    // The ids skip 1004, so place 4 holds 1005 and the sixth hero, the one without a card, is
    // 1007.
    const int ids[] = {1001, 1002, 1003, 1005, 1006, 1007};
    // The heroes' values add up to 2100, not to the team's 5000, so a test can tell which of the
    // two the window shows.
    for (int i = 1; i <= 6; ++i) heroes.push_back(hero(ids[i - 1], i, 100 * i));
    return Json{{"BaseIndex", 6},
                {"PlayerInfo",
                 {{"ArenaBaseInfo", {{"PlayerId", 200003}, {"RoleName", "Lữ Bố"}, {"Level", 30}, {"HeadIconId", 1005}, {"FightValue", 5000}}},
                  {"FormationHeroInfo", {{"HeroList", heroes}}}}},
                {"PlayerHeroStateListInfo", {{"HeroStateList", states}}}};
}

// Feeds server answers to the expedition handler and opens the window on them, with a bubble that
// records messages instead of leaving them to be seen on the screen. The helpers below turn
// missing nodes, labels and textures into plain values, so a failed expectation reports a
// difference rather than crashing.
class YuanZhengWndTest : public roletest::RoleTest {
protected:
    YuanZhengWndTest() { bubble = gametest::RecordingBubble::install(); }
    ~YuanZhengWndTest() override { kqBubble::releaseBubble(g_Bubble); }

    kqYuanZhengHandler& expedition() { return *g_Self->kYuanZhengHandler; }
    // The handler gets its data before the window is shown, since the window is checked right
    // after showing with no further update. The first two updates take the whole answer and the
    // last two just their own part. A second call brings new data to a window that is already
    // open, and tests go on using the reference from the first call. Clues are not part of this
    // answer and have to be given to the handler beforehand.
    kqYuanZhengWnd& open(const Json& info) {
        expedition().updateYuanZhengBaseInfo(info);
        expedition().updateYuanZhengLevelListInfo(info);
        expedition().updateYuanZhengLevelAward(info["RewardBoxData"]);
        expedition().updateYuanZhengScoreInfo(info["ScoreInfo"]);
        kqWnd::showYuanZheng(*scene);
        wnd = scene->getWnd<kqYuanZhengWnd>(kqWnd::YuanZheng);
        EXPECT_NE(wnd, nullptr);
        return *wnd;
    }
    void setVip(int level) { (*g_GameData)["BaseInfo"]["VipLevel"] = level; }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    static std::string textOf(const engine::Label* label) { return label ? label->getString() : "<none>"; }
    // The texture's key stands for the picture, as it carries the image's path; a sprite without a
    // texture gives an empty string.
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    static bool endsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    // Cuts the folders off the floor mark's picture path, leaving a name such as "icon3.png". It
    // reads wnd, so open() has to come first.
    std::string markOf(int floor) const {
        const std::string path = picture(wnd->mark(floor));
        const size_t at = path.rfind('/');
        return at == std::string::npos ? path : path.substr(at + 1);
    }

    gametest::RecordingBubble* bubble = nullptr;
    kqYuanZhengWnd* wnd = nullptr;
};

TEST_F(YuanZhengWndTest, ClaimedFloorsHideTheirGatesAndTheWaitingChestHoldsTheWheel) {
    // Floors 1 to 3 claimed at gates 3, 6 and 1; floor 4 passed at gate 5, its chest waiting.
    kqYuanZhengWnd& w = open(expeditionInfo(levelList({3, 6, 1}, 5)));
    // Three floors are claimed, and the fourth stays current until its chest is taken, although
    // its gate is already passed.
    EXPECT_EQ(w.nCurStep(), 4);
    EXPECT_EQ(w.lbFloor()->getString(), "4");
    EXPECT_EQ(textOf(w.lbFloorScore()), "2000");  // floor 4's score in the shipped table
    EXPECT_EQ(textOf(w.lbTodayScore()), "750");
    // A claimed floor shows the icon of its own gate in grey, the floor with the waiting chest
    // shows "cur" with its gate, and a floor not reached shows the unknown mark.
    const char* marks[] = {"icon3.png", "icon6.png", "icon1.png", "cur5.png", "unknow.png"};
    for (int floor = 1; floor <= 5; ++floor) {
        SCOPED_TRACE(floor);
        EXPECT_EQ(markOf(floor), marks[floor - 1]);
        EXPECT_EQ(w.mark(floor)->isGray(), floor <= 3);
    }
    for (int g : {3, 6, 1}) EXPECT_EQ(w.gate(g).state(), kqYuanzhengItem::kPassedEarlier) << g;
    for (int g : {3, 6, 1}) EXPECT_FALSE(shown(w.gate(g).node())) << g;
    const kqYuanzhengItem& waiting = w.gate(5);
    EXPECT_EQ(waiting.state(), kqYuanzhengItem::kChestWaiting);
    // The waiting gate stays enabled and ungreyed, so that a touch on it can still answer with the
    // message checked below.
    EXPECT_TRUE(waiting.button()->isEnabled());
    EXPECT_FALSE(waiting.back()->isGray());
    EXPECT_TRUE(shown(w.chestLight()));
    EXPECT_FALSE(shown(w.chestIdle()));
    EXPECT_FALSE(shown(w.completion()));
    EXPECT_TRUE(shown(w.scoreNotify()));  // 9000 reaches the first score award

    // Any gate, the waiting one too, answers that the chest waits and asks nothing.
    const size_t before = transport->sent.size();
    for (int g : {5, 2}) {
        h.tapNode(w.gateButton(g));
        h.stepFrames(1);
        EXPECT_EQ(bubble->infos.back(), getStringTable(500236));
    }
    // The count is compared after both taps, so a request sent by either gate would show here.
    EXPECT_EQ(transport->sent.size(), before);
}

TEST_F(YuanZhengWndTest, AClosedGateIsGreyAndUntouchableAndAGateOutOfRangeIsIgnored) {
    // Gate 9 lies past the wheel's eight gates. It must neither crash the window nor close another
    // gate, which is why gate 8 is checked to be open along with 1 and 3.
    kqYuanZhengWnd& w = open(expeditionInfo(levelList({}), Json::parse(R"([{"BaseIndex": 2}, {"BaseIndex": 9}])")));
    const kqYuanzhengItem& closed = w.gate(2);
    EXPECT_EQ(closed.state(), kqYuanzhengItem::kClosed);
    EXPECT_TRUE(closed.back()->isGray());
    EXPECT_FALSE(closed.button()->isEnabled());
    for (int g : {1, 3, 8}) EXPECT_EQ(w.gate(g).state(), kqYuanzhengItem::kOpen) << g;
    EXPECT_TRUE(shown(w.chestIdle()));
    EXPECT_FALSE(shown(w.chestLight()));
}

TEST_F(YuanZhengWndTest, ACompletedClueShowsItsGatesOnTheirFloorsAndTheArrowOnTheCurrentOne) {
    // BgzIndex and Answer are read in pairs: task 1 says that floor 4's gate is 5 and floor 7's is
    // 4. Task 2 is not complete, so its pairs must give no mark and no arrow. The clues go in
    // before open(), because the window reads them when it is shown.
    expedition().updateBgzEventInfo(Json::parse(R"({"TaskList": [
        {"TaskId": 1, "Complete": 1, "BgzIndex": [4, 7], "Answer": [5, 4]},
        {"TaskId": 2, "Complete": 0, "BgzIndex": [1, 2], "Answer": [1, 2]}]})"));
    // Floors 1 to 6 claimed: floor 7 is current.
    kqYuanZhengWnd& w = open(expeditionInfo(levelList({3, 6, 1, 5, 8, 2})));
    EXPECT_EQ(w.nCurStep(), 7);
    EXPECT_EQ(markOf(4), "icon5.png");  // claimed: its own gate, grey
    EXPECT_EQ(markOf(7), "icon4.png");
    EXPECT_FALSE(w.mark(7)->isGray());
    // Gate 5 is also part of the completed clue, but for floor 4, which is behind the player; the
    // arrow belongs to gate 4 alone, the answer for current floor 7.
    for (int g = 1; g <= 8; ++g) EXPECT_EQ(shown(w.gate(g).arrow()), g == 4) << g;
}

TEST_F(YuanZhengWndTest, AllFloorsClaimedShowTheCompletionButAWaitingLastChestKeepsTheWheel) {
    kqYuanZhengWnd& w = open(expeditionInfo(levelList({3, 6, 1, 5, 8, 2, 4, 7})));
    EXPECT_TRUE(shown(w.completion()));
    EXPECT_FALSE(shown(w.wheel()));
    // Seven floors are claimed and the eighth is passed at gate 7 with its chest waiting. The
    // completion has to give way to the wheel again in the same window, or the last chest could
    // not be reached.
    open(expeditionInfo(levelList({3, 6, 1, 5, 8, 2, 4}, 7)));
    EXPECT_FALSE(shown(w.completion()));
    EXPECT_TRUE(shown(w.wheel()));
    EXPECT_TRUE(shown(w.chestLight()));
}

// The waiting chest's glow turns for ever: at no point of its turn does it reach a text beside
// it (the reset's VIP note under the reset button above all).
TEST_F(YuanZhengWndTest, TheWaitingChestsTurningGlowCoversNoTextAtAnyAngle) {
    kqYuanZhengWnd& w = open(expeditionInfo(levelList({3, 6, 1}, 5)));
    ASSERT_TRUE(shown(w.chestLight()));
    // Sets 24 angles by hand, 0 to 345 in steps of 15, and draws after each without stepping the
    // frames, so the glow's own turning does not move it off the angle being judged.
    for (int angle = 0; angle < 360; angle += 15) {
        w.chestLight()->setRotation(static_cast<float>(angle));
        // Faults that do not name the glow's picture are passed over; this test judges nothing
        // else of the layout.
        for (const std::string& fault : e2etest::layoutFaults(h.draw(), &w, engine::Director::getInstance()->getWinSize()))
            EXPECT_EQ(fault.find("box_light.png"), std::string::npos) << angle << "°: " << fault;
    }
}

TEST_F(YuanZhengWndTest, TheResetFollowsTheVipTable) {
    struct Case {
        const char* name;
        int vip, resets;
        std::string text;
        bool usable;
    } cases[] = {
        {"below the opening level", 10, 0, "(vip11" + getStringTable(400656), false},
        {"a reset left", 11, 0, "(1/1)", true},
        {"the day's reset used", 11, 1, "(0/1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is set before open(), as the reset's text and button are worked out from it
        // when the window takes its data.
        setVip(c.vip);
        Json info = expeditionInfo(levelList({}));
        info["YuanZhengBaseInfo"]["ResetCount"] = c.resets;
        kqYuanZhengWnd& w = open(info);
        EXPECT_EQ(textOf(w.lbReset()), c.text);
        EXPECT_EQ(w.btnReset()->isEnabled(), c.usable);
    }
}

TEST_F(YuanZhengWndTest, AfterAResetTheMarksLoseTheirGreyAndShowNothingKnown) {
    kqYuanZhengWnd& w = open(expeditionInfo(levelList({3, 6})));
    // Makes sure that the mark was grey first; otherwise the check after the reset would prove
    // nothing.
    ASSERT_TRUE(w.mark(1)->isGray());
    // The same mark sprites are used again for the new state, so both the picture and the grey of
    // the claimed floors have to be undone.
    open(expeditionInfo(levelList({})));
    for (int floor = 1; floor <= 8; ++floor) {
        EXPECT_EQ(markOf(floor), "unknow.png") << floor;
        EXPECT_FALSE(w.mark(floor)->isGray()) << floor;
    }
    for (int g = 1; g <= 8; ++g) EXPECT_EQ(w.gate(g).state(), kqYuanzhengItem::kOpen) << g;
}

TEST_F(YuanZhengWndTest, AGateAsksForItsRivalWhoseAnswerOpensTheRivalWindowForThatGate) {
    kqYuanZhengWnd& w = open(expeditionInfo(levelList({3, 6})));
    const size_t before = transport->sent.size();
    h.tapNode(w.gateButton(4));
    h.stepFrames(1);
    ASSERT_EQ(transport->sent.size(), before + 1);
    EXPECT_EQ(transport->msgIdOf(before), MSG_ID::YuanZhengLevelRival_Req);
    // Two floors are claimed, so the request is for floor 3, with the touched gate beside it.
    EXPECT_EQ(transport->envelope(before)["Msg"]["Level"], 3);
    EXPECT_EQ(transport->envelope(before)["Msg"]["BaseIndex"], 4);
    EXPECT_EQ(w.nCurIndex(), 4);

    // The answer carries BaseIndex 6 while the touched gate is 4. The rival window's count of 4/8
    // shows that the gate comes from the touch the expedition window remembered, not from the
    // answer.
    expedition().updateYuanZhengLevelRivalAckData(rival(Json::array()));
    auto* enemy = scene->getWnd<kqYuanZhengEnemyWnd>(kqWnd::YuanZhengEnemy);
    ASSERT_TRUE(enemy && enemy->isShow());
    EXPECT_EQ(textOf(enemy->lbCount()), "( 4/8 )");
}

TEST_F(YuanZhengWndTest, AWonExpeditionBattleSaysWhatTheGateWas) {
    kqYuanZhengWnd& w = open(expeditionInfo(levelList({})));
    // The lineup mode is a global function that the window asks before it speaks. It is replaced
    // here and put back at the end, so that later tests do not run in the expedition's mode.
    std::function<int()> savedMode = kqEmbattleModeNow;
    kqEmbattleModeNow = [] { return EMBATTLE_TYPE_YUANZHENG; };
    using namespace EYuanzhengBattleResult;
    struct Case {
        const char* name;
        Json answer;
        int bubbleText;  // 0: none
        bool hint;
    } cases[] = {
        {"the right gate", {{"Result", 3}, {"YuanZhengResult", EYuanzhengBattleResult_winAndRight}}, 500238, false},
        {"the last floor's right gate", {{"Result", 2}, {"YuanZhengResult", EYuanzhengBattleResult_rightAndOver}}, 500239, false},
        {"a wrong gate", {{"Result", 1}, {"YuanZhengResult", EYuanzhengBattleResult_winButWrong}}, 0, true},
        {"a lost battle", {{"Result", 0}, {"YuanZhengResult", EYuanzhengBattleResult_winAndRight}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t infos = bubble->infos.size();
        w.showBattleResult(c.answer);
        // A right gate speaks through one bubble, while a wrong gate shows the hint on the window
        // and sends no bubble.
        EXPECT_EQ(bubble->infos.size(), infos + (c.bubbleText ? 1 : 0));
        if (c.bubbleText) EXPECT_EQ(bubble->infos.back(), getStringTable(c.bubbleText));
        EXPECT_EQ(shown(w.wrongHint()), c.hint);
        // Steps just past the hint's time, so it has to hide by itself; this also lets the next
        // case start without a hint left over.
        h.stepSeconds(kqYuanZhengWnd::kHintSeconds + 0.1);
        EXPECT_FALSE(shown(w.wrongHint()));
    }
    // Outside the expedition's lineup mode nothing is said.
    kqEmbattleModeNow = [] { return EMBATTLE_TYPE_FUBEN_PATA; };
    const size_t infos = bubble->infos.size();
    // The first case's answer did give a bubble in expedition mode, so the silence here comes from
    // the mode alone.
    w.showBattleResult(cases[0].answer);
    EXPECT_EQ(bubble->infos.size(), infos);
    // The win window's closing without an expedition battle ended says nothing either.
    kqEmbattleModeNow = [] { return EMBATTLE_TYPE_YUANZHENG; };
    // The mode is the expedition's again, so it cannot be what keeps the window silent; the event
    // simply has no battle answer to tell of.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_BalanceOver_Win);
    EXPECT_EQ(bubble->infos.size(), infos);
    kqEmbattleModeNow = savedMode;
}

// ---- the rival window -------------------------------------------------------------------------

class YuanZhengEnemyWndTest : public YuanZhengWndTest {
protected:
    // Opens the rival window directly with an answer and a gate, without a touch or a request. The
    // gate is passed apart from the answer's BaseIndex, which is 6 in each rival built here, so a
    // test can make the two differ.
    kqYuanZhengEnemyWnd& openRival(const Json& answer, int gate) {
        kqWnd::showYuanZhengEnemy(*scene, answer, gate);
        enemy = scene->getWnd<kqYuanZhengEnemyWnd>(kqWnd::YuanZhengEnemy);
        EXPECT_NE(enemy, nullptr);
        return *enemy;
    }
    std::string fight() const { return enemy->lbFight() ? enemy->lbFight()->getString() : "<none>"; }
    kqYuanZhengEnemyWnd* enemy = nullptr;
};

TEST_F(YuanZhengEnemyWndTest, ARivalThatHasNotFoughtShowsItsFirstFiveHeroesFull) {
    // An empty state list means that no hero has been hurt yet, unlike a missing list, which the
    // window refuses.
    kqYuanZhengEnemyWnd& w = openRival(rival(Json::array()), 6);
    // The rival has six heroes but the window five cards, so the sixth is never looked for here.
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        const kqYuanZhengLevelHero* card = w.card(p);
        ASSERT_TRUE(card && card->isVisible());
        // A full bar stands at 99, not 100, for a hero without a state as for one at full HP.
        EXPECT_FLOAT_EQ(card->hpBar()->getPercentage(), 99);
        EXPECT_FLOAT_EQ(card->mpBar()->getPercentage(), 99);
        EXPECT_FALSE(shown(card->deadMark()));
        EXPECT_EQ(textOf(card->lbLevel()), "20");
    }
    // The team's own FightValue is shown, not the sum of its heroes' values.
    EXPECT_EQ(fight(), "5000");
    EXPECT_EQ(textOf(w.lbName()), "Lữ Bố");
    EXPECT_EQ(textOf(w.lbLevel()), "30");
    // Gate 6's name whatever the floor; floor 1's table gives one award.
    EXPECT_EQ(textOf(w.lbTitle()), getStringTable(600480) + getStringTable(400655));
    EXPECT_EQ(textOf(w.lbCount()), "( 6/8 )");
    EXPECT_TRUE(shown(w.awardCell(1)->getParent()));
    EXPECT_DOUBLE_EQ(w.awardCell(1)->awardNum(), 2000);
    // The shipped table gives floor 1 a single award, so the frames of the other three cells are
    // hidden along with them.
    for (int k = 2; k <= 4; ++k) EXPECT_FALSE(shown(w.awardCell(k)->getParent())) << k;
}

TEST_F(YuanZhengEnemyWndTest, ADeadHeroShowsItsMarkAndLowersTheFightPowerOnlyWithinTheFirstFive) {
    // Six states: the third (1003, worth 300) and the sixth (1007) at 0 HP; a full one reads 99.
    const Json states = Json::array({state(1001, 100, 100), state(1002, 50, 20), state(1003, 0, 40), state(1005, 80, 0),
                                     state(1006, 150, 100), state(1007, 0, 0)});
    kqYuanZhengEnemyWnd& w = openRival(rival(states), 2);
    const kqYuanZhengLevelHero* third = w.card(3);
    ASSERT_TRUE(third && third->isVisible());
    EXPECT_TRUE(shown(third->deadMark()));
    EXPECT_FLOAT_EQ(third->hpBar()->getPercentage(), 0);
    // A dead hero's MP is still shown as it was carried over; HP alone decides the dead mark.
    EXPECT_FLOAT_EQ(third->mpBar()->getPercentage(), 40);
    EXPECT_FLOAT_EQ(w.card(1)->hpBar()->getPercentage(), 99);
    EXPECT_FLOAT_EQ(w.card(2)->hpBar()->getPercentage(), 50);
    EXPECT_FLOAT_EQ(w.card(5)->hpBar()->getPercentage(), 99);
    // The third hero's 300 is taken off, 5000 - 300 = 4700. The sixth is dead too, but counting
    // its 600 would give a loss of 900 and leave 4100.
    EXPECT_DOUBLE_EQ(w.loseFight(), 300);
    EXPECT_EQ(fight(), "4700");
    EXPECT_EQ(textOf(w.lbCount()), "( 2/8 )");
}

TEST_F(YuanZhengEnemyWndTest, ARivalWithoutItsStatesLeavesTheWindowAsItWas) {
    kqYuanZhengEnemyWnd& w = openRival(rival(Json::array()), 6);
    Json broken = rival(Json::array());
    broken.erase("PlayerHeroStateListInfo");
    // The window is already open for gate 6. Without the state list the whole answer is dropped,
    // gate 3 included, so the count still reads 6/8 and the cards stay.
    openRival(broken, 3);
    EXPECT_EQ(textOf(w.lbCount()), "( 6/8 )");
    EXPECT_TRUE(w.card(5)->isVisible());
}

TEST_F(YuanZhengEnemyWndTest, EnterHandsTheRivalToTheLineupWindow) {
    std::vector<Json> asked;
    // Takes the place of the lineup screen while the test runs and keeps each rival it is asked to
    // show, so the hand-over is checked without opening the real window.
    kqScreens::Scoped<kqShowEmbattleYuanzheng> lineup{[&](const kqShowEmbattleYuanzheng& r) { asked.push_back(r.rival); }};
    kqYuanZhengEnemyWnd& w = openRival(rival(Json::array()), 6);
    h.tapNode(w.btnEnter());
    h.stepFrames(1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["BaseIndex"], 6);
    // The rival window closes itself once it has handed the rival on.
    EXPECT_FALSE(w.isShow());
}

}  // namespace
