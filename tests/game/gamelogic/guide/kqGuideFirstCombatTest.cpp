// The first battle: its fixed battle, the protection and strength of every fighter, the guide
// panel's pointers and falling stones, and the opening's road from the narration through the
// battle and role creation into the city.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <memory>

#include "game/gamelogic/battle/kqCombatEnergyBall.hpp"
#include "game/gamelogic/battle/kqCombatHeroUI.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/combatguide/kqCombatGuideLevel0.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideFirstCombat.hpp"
#include "game/gamelogic/guide/kqGuideFirstCombatPanel.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/guide/kqGuidePlotDialogWnd.hpp"
#include "game/gamelogic/guide/kqGuideWorldWnd.hpp"
#include "game/gamelogic/bag/kqGodEquipNewWnd.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "game/gamelogic/widgets/story/kqSubtitleWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"
#include "tests/game/gamelogic/guide/GuideBattleTestSupport.hpp"

namespace {

using battletest::Json;

class GuideFirstCombatTest : public guidebattletest::GuidedBattleTest {
protected:
    GuideFirstCombatTest() : GuidedBattleTest(1, "") {}
    ~GuideFirstCombatTest() override {
        // The heroes stand on the screen's stage: they leave before the screen goes.
        if (g_CombatSystem) g_CombatSystem->finish();
        if (g_CombatGuide) g_CombatGuide->firstGuidePanel.reset();
    }

    kqCombatTalkWnd* talk() const { return main->getWnd<kqCombatTalkWnd>(kqWnd::CombatTalk); }
    kqSubtitleWnd* subtitle() const { return main->getWnd<kqSubtitleWnd>(kqWnd::Subtitle); }
    // Taps through the story on screen to its end.
    void passSubtitle() {
        for (int tap = 0; tap < 50 && subtitle() && subtitle()->isShow(); ++tap) subtitle()->onTouch();
    }
    // Long enough for the manager's tick, which comes at most every 0.2 s.
    void tick() {
        for (int frame = 0; frame < 8; ++frame) {
            director()->stepFrame();
            g_Guide->update(0);
        }
    }
    kqGuideFirstCombatPanel* panel() const {
        return g_CombatGuide ? dynamic_cast<kqGuideFirstCombatPanel*>(g_CombatGuide->firstGuidePanel.get()) : nullptr;
    }

};

TEST_F(GuideFirstCombatTest, TheBattleIsZhaoyunAmongFiveAgainstLvbuDiaochanAndTwoArchersWithATreasure) {
    const Json record = kqGuideFirstCombat::battleRecord();
    const Json& info = record["BattleInfo"];
    auto templates = [](const Json& side) {
        std::vector<int> out;
        for (const Json& h : side["FightSideList"][0]["BattleHeroList"]) out.push_back(h["HeroBaseInfo"]["TemplateId"]);
        return out;
    };
    EXPECT_EQ(templates(info["SelfHeroList"]), (std::vector<int>{1021, 1015, 1002, 1001, 1003}));
    EXPECT_EQ(templates(info["EnemyHeroList"]), (std::vector<int>{1013, 1005, 11, 11}));
    EXPECT_EQ(info["EnemyHeroList"]["FightSideList"][0]["BattleHeroList"][0]["HeroBaseInfo"]["IsBoss"], 1);
    EXPECT_EQ(info["SelfGodEquip"]["TemplateId"], 1);
    EXPECT_EQ(info["SelfGodEquip"]["Energy"], 20);
    EXPECT_EQ(info["SelfGodEquip"]["Skill1Id"], 111);
    EXPECT_EQ(record["ForceLevelId"], 1001);
}

TEST_F(GuideFirstCombatTest, TheStartProtectsEveryFighterAndLaysThePanelOverTheScreen) {
    kqGuideFirstCombat prologue;
    prologue.start();
    ASSERT_FALSE(prologue.isOver());
    EXPECT_EQ(g_CombatSystem->getCombatType(), COMBAT_TYPE_LOCALTEST);
    EXPECT_EQ(data().combatSceneId, 15);
    EXPECT_EQ(data().combatTalkId, kqCombatData::kPrologueTalkId);
    for (int side : {ForceType::Left, ForceType::Right}) {
        ASSERT_FALSE(g_CombatSystem->getHeros(side).empty());
        for (kqHero* hero : g_CombatSystem->getHeros(side))
            EXPECT_TRUE(g_BuffSystem->heroHasBuff(hero, kqGuideFirstCombat::kGuardBuff)) << hero->getTemplateId();
    }
    EXPECT_TRUE(g_ShowBubble && g_ShowHp);
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->layer()->getParent(), main->getWnd(kqWnd::Combat));
    EXPECT_FALSE(panel()->isGuideShown());
    EXPECT_EQ(g_CombatGuide->getCurLevelGuide(), g_CombatGuide->getFirstCombatGuide());
    EXPECT_EQ(g_CombatSystem->getHeroByTemplateId(ForceType::Left, 1021)->state().mp(), 60);
    EXPECT_FALSE(prologue.isBattleOver());
}

TEST_F(GuideFirstCombatTest, ThePrologueFieldsFiveOfOursAndEveryFighterHasTheSkillsOfItsTurns) {
    kqGuideFirstCombat prologue;
    prologue.start();
    ASSERT_FALSE(prologue.isOver());
    std::vector<int> ours;
    for (kqHero* hero : g_CombatSystem->getHeros(ForceType::Left)) ours.push_back(hero->getTemplateId());
    std::sort(ours.begin(), ours.end());
    EXPECT_EQ(ours, (std::vector<int>{1001, 1002, 1003, 1015, 1021}));
    EXPECT_EQ(g_CombatSystem->getHeros(ForceType::Right).size(), 4u);
    // What a turn looks up: each slot of the fighter's sequence, and its big skill.
    for (int side : {ForceType::Left, ForceType::Right})
        for (kqHero* hero : g_CombatSystem->getHeros(side)) {
            std::vector<int> slots = hero->mySkillSequence;
            slots.push_back(1);
            for (int slot : slots)
                EXPECT_NE(hero->getSkillById(hero->getSkillIdBySequence(slot)), nullptr)
                    << hero->getTemplateId() << " slot " << slot;
        }
}

// What the guide gives each fighter beyond the battle itself (and the protection every one
// has): energy, its gain and the attack bonus, against the same battle started bare.
TEST_F(GuideFirstCombatTest, TheStartGivesEachFighterTheScriptsEnergyAndAttack) {
    struct Start {
        double mp, factor, physic, magic;
    };
    auto valuesOf = [](kqHero* hero) {
        const kqFighterState& st = hero->state();
        return Start{st.mp(), st.turnMpFactor(), st.absolute(kqFightValue::PhysicAttack), st.absolute(kqFightValue::MagicAttack)};
    };
    std::map<std::pair<int, int>, Start> bare;
    g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, kqGuideFirstCombat::battleRecord());
    for (int side : {ForceType::Left, ForceType::Right})
        for (kqHero* hero : g_CombatSystem->getHeros(side)) {
            g_BuffSystem->createBuff(hero, hero, kqGuideFirstCombat::kGuardBuff, 0, 0);
            bare[{side, hero->getFormationIndex()}] = valuesOf(hero);
        }
    g_CombatSystem->finish();
    std::unique_ptr<kqAudioSystem> audio(createAudioSystem());
    g_Audio = audio.get();
    struct Forget {
        ~Forget() { g_Audio = nullptr; }
    } forget;
    g_Audio->setMusicMute(true);
    g_Audio->setSoundMute(true);

    kqGuideFirstCombat prologue;
    prologue.start();
    ASSERT_FALSE(prologue.isOver());
    EXPECT_FALSE(g_Audio->isMusicMute()) << "the first battle is heard";
    EXPECT_FALSE(g_Audio->isSoundMute());
    // side, cell, template: energy, its gain, and the physical and magic attack added.
    const struct {
        int side, cell, templateId;
        Start added;
    } cases[] = {
        // Zhaoyun's gain is the prologue script's, which starts after the guide.
        {ForceType::Left, 2, 1021, {60, 1.8, 50, 50}},  {ForceType::Left, 4, 1002, {60, 1.5, 50, 50}},
        {ForceType::Left, 5, 1015, {60, 1.5, 50, 50}},  {ForceType::Left, 6, 1001, {60, 1.5, 50, 50}},
        {ForceType::Left, 8, 1003, {60, 1.5, 50, 50}},  {ForceType::Right, 2, 1013, {0, 0.1, 80, 50}},
        {ForceType::Right, 5, 1005, {50, 1.5, 50, 50}}, {ForceType::Right, 7, 11, {50, 1.5, 5, 5}},
        {ForceType::Right, 9, 11, {50, 1.5, 5, 5}},
    };
    for (const auto& c : cases) {
        kqHero* hero = nullptr;
        for (kqHero* h : g_CombatSystem->getHeros(c.side))
            if (h->getFormationIndex() == c.cell) hero = h;
        ASSERT_NE(hero, nullptr) << c.side << "/" << c.cell;
        EXPECT_EQ(hero->getTemplateId(), c.templateId);
        const Start now = valuesOf(hero), was = bare[{c.side, c.cell}];
        EXPECT_EQ(now.mp, c.added.mp) << c.templateId;
        EXPECT_DOUBLE_EQ(now.factor, c.added.factor) << c.templateId;
        EXPECT_DOUBLE_EQ(now.physic - was.physic, c.added.physic) << c.templateId;
        EXPECT_DOUBLE_EQ(now.magic - was.magic, c.added.magic) << c.templateId;
    }
}

TEST_F(GuideFirstCombatTest, ThePanelPointsAtTheFirstBallThenAtTheTreasureAndTheCastResumes) {
    kqGuideFirstCombat prologue;
    prologue.start();
    ASSERT_FALSE(prologue.isOver());
    kqGuideFirstCombatPanel* p = panel();
    ASSERT_TRUE(p);
    p->hideGodEquipGuide();
    EXPECT_FALSE(g_CombatSystem->isPaused()) << "nothing to hide yet";
    p->showGodEquipBallGuide({300, 200});
    EXPECT_TRUE(g_CombatSystem->isPaused());
    EXPECT_TRUE(p->hasShownBall());
    EXPECT_TRUE(p->isGuideShown());
    EXPECT_EQ(p->nodeGuide()->getPosition().x, 300);
    EXPECT_EQ(p->lbDialog()->getString(), getStringTable(400192));
    p->showGodEquipBallGuide({900, 100});
    EXPECT_EQ(p->nodeGuide()->getPosition().x, 300) << "later balls move nothing";
    p->hideGodEquipBallGuide();
    EXPECT_TRUE(g_CombatSystem->isPaused());
    EXPECT_EQ(p->lbDialog()->getString(), getStringTable(400191));
    EXPECT_EQ(p->nodeGuide()->getPosition().x, 75);
    p->hideGodEquipGuide();
    EXPECT_FALSE(g_CombatSystem->isPaused());
    EXPECT_FALSE(p->isGuideShown());
    p->hideGodEquipBallGuide();
    EXPECT_FALSE(p->isGuideShown()) << "the ball is touched once";
    EXPECT_FALSE(g_CombatGuide->canTouchBigSkill());
}

// The enemies fall on the right: a ball there still shows the pointer's whole text on screen,
// the finger on the ball itself; the treasure's pointer, on the left, keeps its text where the
// layout puts it.
TEST_F(GuideFirstCombatTest, ThePointersTextStaysOnScreenWhereverTheBallFalls) {
    kqGuideFirstCombat prologue;
    prologue.start();
    ASSERT_FALSE(prologue.isOver());
    kqGuideFirstCombatPanel* p = panel();
    ASSERT_TRUE(p);
    const engine::Size frame = director()->getWinSize();
    p->showGodEquipBallGuide({1080, 320});
    ASSERT_TRUE(p->isGuideShown());
    engine::Rect box = p->nodeDialog()->getWorldBoundingBox();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), frame.width) << "the text box runs off the right edge";
    EXPECT_EQ(p->nodeGuide()->getPosition().x, 1080);
    p->hideGodEquipBallGuide();
    ASSERT_TRUE(p->isGuideShown());
    box = p->nodeDialog()->getWorldBoundingBox();
    EXPECT_LE(box.maxX(), frame.width);
    EXPECT_EQ(p->nodeDialog()->getPosition(), engine::Vec2(200, 150));
}

// The closing talk's first line: the stones fall from the upper right on fifteen points (three
// of them twice), seven fighters leap aside, the screen darkens and the talk comes back a line
// on over that dark; its end lets the panel go.
TEST_F(GuideFirstCombatTest, TheStonesLineDropsFifteenStonesSevenFightersLeapAndTheTalkComesBackALineOn) {
    kqGuideFirstCombat prologue;
    prologue.start();
    ASSERT_FALSE(prologue.isOver());
    std::weak_ptr<kqFirstGuidePanel> held = g_CombatGuide->firstGuidePanel;
    kqGuideFirstCombatPanel* p = panel();
    ASSERT_TRUE(p);
    engine::RefPtr<engine::Node> layer = p->layer();
    // Everyone in place, as after two rounds.
    for (int side : {ForceType::Left, ForceType::Right})
        for (kqHero* hero : g_CombatSystem->getHeros(side)) {
            hero->stopSteps();
            hero->setPosition(hero->getFixPosition());
        }
    ASSERT_TRUE(kqScreens::show(kqRoundCombatTalk{1, 3}));
    ASSERT_TRUE(talk());
    EXPECT_TRUE(p->hasStonesStarted());
    EXPECT_TRUE(talk()->isShow());
    EXPECT_FALSE(talk()->isVisible()) << "unseen, not hidden";
    EXPECT_TRUE(p->nodeDark()->isVisible());
    EXPECT_EQ(p->nodeDark()->getOpacity(), 0);
    EXPECT_TRUE(g_CombatSystem->isPaused());
    EXPECT_FALSE(p->showFallStone()) << "the stones fall once";
    ASSERT_NE(p->attacker(), nullptr);
    EXPECT_EQ(p->attacker()->getTemplateId(), 1013);
    std::vector<int> leapers;
    for (kqHero* hero : p->jumpHeroList()) leapers.push_back(hero->getForceType() * 100 + hero->getFormationIndex());
    EXPECT_EQ(leapers, (std::vector<int>{102, 104, 105, 106, 108, 202, 205, 207, 209}));
    std::vector<int> order = p->randomList();
    std::sort(order.begin(), order.end());
    std::vector<int> all(15);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(order, all) << "each target once in the hit order";

    // Each stone seen at its start: 700 right of and 900 above the point it is to hit.
    std::set<const kqBaseEffect*> seen;
    std::multiset<std::pair<float, float>> starts;
    const double began = director()->getTotalTime();
    double back = -1;
    for (int frame = 0; frame < 32 * 5 && back < 0; ++frame) {
        director()->stepFrame();
        for (const auto& effect : g_EffectSystem->effects())
            if (std::string(effect->kindName()) == "kqGuideMissileEffectPos" && seen.insert(effect.get()).second)
                starts.insert({effect->getPositionX(), effect->getPositionY()});
        if (talk()->isVisible()) back = director()->getTotalTime() - began;
    }
    std::multiset<std::pair<float, float>> expected;
    for (kqVec2 target : kqGuideFirstCombatPanel::stoneTargets()) expected.insert({target.x + 700, target.y + 900});
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(p->randomIndex(), 15);
    // Fifteen waits of 0.085 s and up to as much again, 0.5 s, then the 0.3 s fade.
    EXPECT_GE(back, 15 * 0.085 + 0.8 - 0.001);
    EXPECT_LE(back, 15 * 0.17 + 0.8 + 2.0 / 32);
    EXPECT_EQ(p->jumpIndex(), 7);
    for (size_t i = 0; i < p->jumpHeroList().size(); ++i) {
        kqHero* hero = p->jumpHeroList()[i];
        const float away = (hero->getPosition().x - hero->getFixPosition().x) * (hero->getForceType() == ForceType::Left ? -1 : 1);
        if (i < 7) {
            EXPECT_GE(away, 80) << leapers[i];
            EXPECT_LE(away, 100) << leapers[i];
        } else {
            EXPECT_EQ(away, 0) << leapers[i] << " does not leap";
        }
    }
    // Back: over the panel's dark, the talk's own dark hidden, on its second line, the battle
    // paused.
    EXPECT_EQ(talk()->curStep(), 2);
    EXPECT_FALSE(talk()->isBlackVisible());
    EXPECT_TRUE(g_CombatSystem->isPaused());
    h.stepFrames(2);
    EXPECT_EQ(p->nodeDark()->getOpacity(), 255);

    for (int tap = 0; tap < 5; ++tap) talk()->onTouch();
    EXPECT_EQ(g_CombatStateMachine->getCurrStateId(), CombatState_FirstCombatFinish);
    EXPECT_FALSE(talk()->isShow());
    EXPECT_TRUE(talk()->isBlackVisible()) << "the talk's dark comes back with the panel gone";
    EXPECT_EQ(g_CombatGuide->firstGuidePanel, nullptr);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(layer->getParent(), nullptr) << "the panel's layer leaves the battle screen";
}

// Without a panel, or before its stones, a talk hiding keeps the panel; without one the stones'
// line shows as any line.
TEST_F(GuideFirstCombatTest, WithoutAPanelTheStonesLineShowsAsALineAndAHiddenTalkKeepsAPanelBeforeItsStones) {
    kqGuideFirstCombat prologue;
    prologue.start();
    ASSERT_FALSE(prologue.isOver());
    ASSERT_TRUE(kqScreens::show(kqRoundCombatTalk{1, 29}));
    for (int tap = 0; tap < 3; ++tap) talk()->onTouch();
    EXPECT_FALSE(talk()->isShow());
    ASSERT_NE(g_CombatGuide->firstGuidePanel, nullptr) << "the stones are still to come";
    g_CombatGuide->firstGuidePanel.reset();
    ASSERT_TRUE(kqScreens::show(kqRoundCombatTalk{1, 3}));
    EXPECT_TRUE(talk()->isVisible());
    EXPECT_EQ(talk()->curStep(), 1);
    EXPECT_EQ(talk()->shownText(), "");
}

// Each line shows its speaker beside it: the line's avatar stands on its side's panel, and the
// figures are let go when the talk closes.
TEST_F(GuideFirstCombatTest, EachTalkLineShowsItsSpeakersFigureOnItsSide) {
    kqGuideFirstCombat prologue;
    prologue.start();
    ASSERT_FALSE(prologue.isOver());
    ASSERT_TRUE(kqScreens::show(kqRoundCombatTalk{1, 29}));
    const kqAvatarTable& avatars = kqTables::get<kqAvatarTable>();
    // Lữ Bố, Điêu Thuyền, Lữ Bố: all on the right.
    for (int avatar : {1013, 1005, 1013}) {
        SCOPED_TRACE(avatar);
        EXPECT_EQ(talk()->shownDir(), 2);
        EXPECT_EQ(talk()->shownAvatarId(), avatar);
        kqUIAnimation2* figure = talk()->figure(false);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->skeletonFile, avatars.getRecord(avatar)->skeleton);
        EXPECT_NE(figure->skeleton, nullptr) << "the figure is drawn";
        EXPECT_TRUE(figure->getParent() && figure->getParent()->isVisible());
        talk()->onTouch();
    }
    EXPECT_FALSE(talk()->isShow());
    EXPECT_EQ(talk()->figure(false)->skeleton, nullptr);
    EXPECT_TRUE(talk()->figure(false)->skeletonFile.empty());
}

// The road of a new role through the manager: the narration (subtitle 1), the first battle,
// the story before role creation (subtitle 2), role creation; once the role has its name, story
// 1 and the world intro lead into the city. Talk lines are tapped through, and so is what the
// battle holds for: the energy ball, the treasure, Zhaoyun's portrait.
TEST_F(GuideFirstCombatTest, TheOpeningPlaysTheNarrationTheFirstBattleRoleCreationStoryOneAndTheWorldIntro) {
    tick();
    ASSERT_EQ(g_Guide->curGuideId(), GUIDE_STEP_001_1_INITCARTOON);
    ASSERT_TRUE(subtitle() && subtitle()->isShow());
    EXPECT_EQ(subtitle()->storyId(), 1);
    passSubtitle();
    tick();
    ASSERT_EQ(g_Guide->curGuideId(), GUIDE_STEP_001_1_FIRSTCOMBAT);
    ASSERT_TRUE(main->getWnd(kqWnd::Combat) && main->getWnd(kqWnd::Combat)->isShow());
    // A name given now reaches no guide: 1003 is not running.
    g_Guide->guideEventNotify(kqGameEvent::Event_PlayerNameChange_Ack);
    EXPECT_EQ(main->getWnd(kqWnd::GuidePlotDialog), nullptr);

    int talked = 0;
    for (int frame = 0; frame < 30 * 600 && g_Guide->curGuideId() == GUIDE_STEP_001_1_FIRSTCOMBAT; ++frame) {
        if (talk() && talk()->talking() != kqCombatTalkWnd::Talk::None) {
            if (frame % 10 == 0 && talk()->isVisible()) {
                talk()->onTouch();
                ++talked;
            }
        } else if (g_CombatSystem->isPaused()) {
            // The battle waits for the player's tap on what the panel or the finger points at: the
            // energy ball, then the treasure button, or Zhaoyun's portrait at his full MP.
            auto* screen = main->getWnd<kqCombatWnd>(kqWnd::Combat);
            ASSERT_NE(screen, nullptr);
            kqCombatEnergyBall* ball = nullptr;
            for (const auto& b : screen->energyBalls())
                if (!b->state().isGathering()) ball = b.get();
            kqCombatHeroUI* portrait = nullptr;
            for (kqCombatHeroUI* ui : screen->heroUIs())
                if (ui->fingerShown()) portrait = ui;
            if (ball) {
                ball->onTouch();
            } else if (screen->legendIsCanTouch()) {
                screen->onLegendTouch();
            } else {
                ASSERT_NE(portrait, nullptr) << "only a ball, the treasure or a portrait holds the battle";
                EXPECT_EQ(portrait->getHero()->getTemplateId(), 1021);
                portrait->onTouch();
            }
        }
        ASSERT_NE(g_CombatStateMachine->getCurrStateId(), CombatState_Finish)
            << "the first battle ends in its talk; round " << g_CombatRound->getCurRound() << ", left HP "
            << g_CombatSystem->getCombatPlayer(ForceType::Left)->getCurTotalHp() << ", right HP "
            << g_CombatSystem->getCombatPlayer(ForceType::Right)->getCurTotalHp();
        director()->stepFrame();
        g_Guide->update(0);
    }
    ASSERT_EQ(g_Guide->curGuideId(), GUIDE_STEP_001_1_ROLECREATE);
    EXPECT_EQ(countLogs(getStringTable(400028)), 0) << "a turn found no skill";
    EXPECT_GT(talked, 8);
    EXPECT_EQ(g_CombatGuide->firstGuidePanel, nullptr);
    EXPECT_TRUE(g_CombatSystem->getHeros(ForceType::Left).empty()) << "the battle is over";

    // The story before role creation, then role creation.
    ASSERT_TRUE(subtitle() && subtitle()->isShow());
    EXPECT_EQ(subtitle()->storyId(), 2);
    EXPECT_EQ(main->getWnd(kqWnd::RoleCreate), nullptr);
    passSubtitle();
    ASSERT_NE(main->getWnd(kqWnd::RoleCreate), nullptr);
    EXPECT_TRUE(main->getWnd(kqWnd::RoleCreate)->isShow());

    // Named: story 1, the world intro, then the city, ten seconds on.
    g_Self->setName("Triệu Vân");
    g_Guide->guideEventNotify(kqGameEvent::Event_PlayerNameChange_Ack);
    auto* plot = main->getWnd<kqGuidePlotDialogWnd>(kqWnd::GuidePlotDialog);
    ASSERT_TRUE(plot && plot->isShow());
    tick();
    EXPECT_NE(g_Guide->curGuideId(), GUIDE_STEP_001_1_ROLECREATE) << "1003 is over once the role has its name";
    // Story 1 to its end: its lines tapped on, its black screen's subtitle passed, the card of
    // its gift confirmed.
    kqGuideWorldWnd* world = nullptr;
    for (int frame = 0; frame < 30 * 120 && !(world && world->isShow()); ++frame) {
        world = main->getWnd<kqGuideWorldWnd>(kqWnd::GuideWorld);
        auto* card = main->getWnd<kqGodEquipNewWnd>(kqWnd::GodEquipNewGet);
        if (card && card->isShow()) {
            card->doHideCallBack();
        } else if (subtitle() && subtitle()->isShow()) {
            subtitle()->onTouch();
        } else if (frame % 15 == 0 && plot->isShow()) {
            plot->onTouch();
        }
        h.stepFrames(1);
    }
    ASSERT_TRUE(world && world->isShow());
    EXPECT_FALSE(plot->isShow());
    // The intro takes no tap.
    h.tap({568, 320});
    h.stepFrames(30 * 9);
    EXPECT_TRUE(world->isShow());
    EXPECT_FALSE(main->mainWnd() && main->mainWnd()->isShow());
    h.stepFrames(30 * 2);
    EXPECT_FALSE(world->isShow());
    ASSERT_TRUE(main->mainWnd());
    EXPECT_TRUE(main->mainWnd()->isShow());
    EXPECT_EQ(world->leftMan(), nullptr) << "the figures are released";
}

TEST_F(GuideFirstCombatTest, AFirstBattleDecidedBeforeItsClosingTalkStillLeadsToRoleCreation) {
    tick();
    passSubtitle();
    tick();
    ASSERT_EQ(g_Guide->curGuideId(), GUIDE_STEP_001_1_FIRSTCOMBAT);
    for (kqHero* hero : g_CombatSystem->getHeros(ForceType::Right)) hero->setHp(0);
    g_CombatStateMachine->setCurrState(CombatState_Finish);
    tick();
    EXPECT_EQ(g_Guide->curGuideId(), GUIDE_STEP_001_1_ROLECREATE);
    EXPECT_FALSE(main->getWnd(kqWnd::Combat) && main->getWnd(kqWnd::Combat)->isShow());
    ASSERT_TRUE(subtitle() && subtitle()->isShow());
    EXPECT_EQ(subtitle()->storyId(), 2);
}

// Without fighters (a battle system that cannot field them) there is nothing to fight: the
// guide is over at once and role creation's story follows.
TEST_F(GuideFirstCombatTest, AGuideWithNoBattleToStartIsOverAtOnce) {
    kqGuideFirstCombat prologue;
    kqCombatData* data = g_CombatSystem->combatData;
    g_CombatSystem->combatData = nullptr;
    prologue.start();
    g_CombatSystem->combatData = data;
    EXPECT_TRUE(prologue.isOver());
    EXPECT_EQ(g_CombatGuide->firstGuidePanel, nullptr);
}

}  // namespace
