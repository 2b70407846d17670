// The prologue: its fixed battle, the protection on every fighter, the guide panel's pointers,
// and the road from the opening story through the battle to role creation.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/gamelogic/battle/kqCombatEnergyBall.hpp"
#include "game/gamelogic/battle/kqCombatHeroUI.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/combatguide/kqCombatGuideLevel0.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideFirstCombat.hpp"
#include "game/gamelogic/guide/kqGuideFirstCombatPanel.hpp"
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using battletest::Json;

class GuideFirstCombatTest : public battletest::BattleSystemTest {
protected:
    GuideFirstCombatTest() {
        g_GameData = std::make_shared<Json>(Json::parse(R"({"BaseInfo": {"Level": 1, "RoleName": ""}})"));
        g_Self = createSelfRole();
        g_Self->setName("");
        g_Guide = kqGuide::create();
        g_Guide->init();
        main = engine::make<kqMainScene>();
        g_MainScene = main;
        director()->replaceScene(main.get());
        director()->stepFrame();
    }
    ~GuideFirstCombatTest() override {
        // The heroes stand on the screen's stage: they leave before the screen goes.
        if (g_CombatSystem) g_CombatSystem->finish();
        if (g_CombatGuide) g_CombatGuide->firstGuidePanel.reset();
        main->free();
        g_MainScene.reset();
        delete g_Guide;
        g_Guide = nullptr;
    }

    kqCombatTalkWnd* talk() const { return main->getWnd<kqCombatTalkWnd>(kqWnd::CombatTalk); }
    kqGuideFirstCombatPanel* panel() const {
        return g_CombatGuide ? dynamic_cast<kqGuideFirstCombatPanel*>(g_CombatGuide->firstGuidePanel.get()) : nullptr;
    }

    engine::RefPtr<kqMainScene> main;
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
    ASSERT_TRUE(prologue.start());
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
    EXPECT_FALSE(prologue.isOver());
}

TEST_F(GuideFirstCombatTest, ThePrologueFieldsFiveOfOursAndEveryFighterHasTheSkillsOfItsTurns) {
    kqGuideFirstCombat prologue;
    ASSERT_TRUE(prologue.start());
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

TEST_F(GuideFirstCombatTest, ThePanelPointsAtTheFirstBallThenAtTheTreasureAndTheCastResumes) {
    kqGuideFirstCombat prologue;
    ASSERT_TRUE(prologue.start());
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
    ASSERT_TRUE(prologue.start());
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

// The road of a new role: story, prologue, role creation. Talk lines are tapped through, and so
// is what the prologue holds its battle for: the energy ball, the treasure, Zhaoyun's portrait.
TEST_F(GuideFirstCombatTest, TheRoundThreeTalkEndsThePrologueAndRoleCreationFollows) {
    bool created = false;
    g_Guide->startFirstCombat([&] {
        created = true;
        kqWnd::showRoleCreate(*main);
    });
    ASSERT_TRUE(g_Guide->isFightingFirstCombat());
    int talked = 0;
    for (int frame = 0; frame < 30 * 600 && !created; ++frame) {
        if (talk() && talk()->talking() != kqCombatTalkWnd::Talk::None) {
            if (frame % 10 == 0) {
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
            << "the prologue ends in its talk; round " << g_CombatRound->getCurRound() << ", left HP "
            << g_CombatSystem->getCombatPlayer(ForceType::Left)->getCurTotalHp() << ", right HP "
            << g_CombatSystem->getCombatPlayer(ForceType::Right)->getCurTotalHp();
        director()->stepFrame();
        g_Guide->update(0);
    }
    ASSERT_TRUE(created);
    EXPECT_EQ(countLogs(getStringTable(400028)), 0) << "a turn found no skill";
    EXPECT_GT(talked, 8);
    EXPECT_FALSE(g_Guide->isFightingFirstCombat());
    EXPECT_EQ(g_CombatGuide->firstGuidePanel, nullptr);
    EXPECT_TRUE(g_CombatSystem->getHeros(ForceType::Left).empty()) << "the battle is over";
    EXPECT_NE(main->getWnd(kqWnd::RoleCreate), nullptr);
}

TEST_F(GuideFirstCombatTest, APrologueDecidedBeforeItsClosingTalkStillLeadsToRoleCreation) {
    bool created = false;
    g_Guide->startFirstCombat([&] { created = true; });
    for (kqHero* hero : g_CombatSystem->getHeros(ForceType::Right)) hero->setHp(0);
    g_CombatStateMachine->setCurrState(CombatState_Finish);
    g_Guide->update(0);
    EXPECT_TRUE(created);
    EXPECT_EQ(g_CombatStateMachine->getCurrStateId(), CombatState_FirstCombatFinish);
    EXPECT_FALSE(main->getWnd(kqWnd::Combat) && main->getWnd(kqWnd::Combat)->isShow());
}

}  // namespace
