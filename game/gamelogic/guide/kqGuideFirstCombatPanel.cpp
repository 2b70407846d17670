#include "game/gamelogic/guide/kqGuideFirstCombatPanel.hpp"

#include <algorithm>

#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/combatguide/kqCombatGuideLegend.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "engine/Action.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/battleview/kqViewPlace.hpp"

namespace {
constexpr int kDarkTag = 10, kGuideTag = 2, kGuideFingerTag = 24, kDialogTag = 25, kGuideLabelTag = 1;
// Where the treasure button stands, and where the text boxes go in the finger group.
constexpr engine::Vec2 kTreasurePoint{75, 75};
constexpr engine::Vec2 kBallDialog{30, -55}, kTreasureDialog{200, 150};
constexpr double kFullEnergy = 100;
// The least space between the text box and the screen's edges.
constexpr float kDialogMargin = 10;

// The stones: a wait before each (and a random share more), the leap aside of one fighter after
// every second stone, then the dark fading in before the talk comes back.
constexpr float kStoneWait = 0.085f, kLeapTime = 0.25f, kAfterStones = 0.5f, kDarkFade = 0.3f;
constexpr double kLeapLeast = 80, kLeapMost = 100;
constexpr int kStonesAction = 0x570e;
constexpr int kLvbu = 1013;

kqCombatTalkWnd* talkWnd() { return kqWndStack::runningWnd<kqCombatTalkWnd>(kqWnd::CombatTalk); }
}  // namespace

std::shared_ptr<kqGuideFirstCombatPanel> createFirstCombatPanel(engine::Node* parent) {
    LayoutLoadResult layout =
        LayoutLoader(kqGuideFirstCombatPanel::kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return nullptr;
    std::shared_ptr<kqGuideFirstCombatPanel> panel(new kqGuideFirstCombatPanel());
    panel->m_layer = layout.root;
    panel->m_reader = layout.reader;
    panel->m_nodeDark = layout.root->getChildByTag(kDarkTag);
    panel->m_nodeGuide = layout.root->getChildByTag(kGuideTag);
    panel->m_nodeFinger = panel->m_nodeGuide ? panel->m_nodeGuide->getChildByTag(kGuideFingerTag) : nullptr;
    panel->m_nodeDialog = panel->m_nodeGuide ? panel->m_nodeGuide->getChildByTag(kDialogTag) : nullptr;
    panel->m_lbDialog =
        panel->m_nodeDialog ? dynamic_cast<engine::Label*>(panel->m_nodeDialog->getChildByTag(kGuideLabelTag)) : nullptr;
    if (!panel->m_nodeDark || !panel->m_nodeFinger || !panel->m_lbDialog) {
        echo("kqGuideFirstCombatPanel: the layout lacks its finger group");
        return nullptr;
    }
    panel->m_nodeDark->setVisible(false);
    panel->m_nodeGuide->setVisible(false);
    panel->m_nodeFinger->setLocalZOrder(ZORDER_TOP);
    panel->m_nodeDialog->setLocalZOrder(ZORDER_TOP);
    if (parent) parent->addChild(panel->m_layer.get(), ZORDER_TOP - 1);
    return panel;
}

kqGuideFirstCombatPanel::~kqGuideFirstCombatPanel() {
    if (m_layer) m_layer->removeFromParentAndCleanup(true);
}

bool kqGuideFirstCombatPanel::isGuideShown() const { return m_nodeGuide && m_nodeGuide->isVisible(); }

void kqGuideFirstCombatPanel::pointAt(engine::Vec2 position, engine::Vec2 dialogPosition, int textId) {
    kqCombatCalls::pause();
    m_lbDialog->setString(getStringTable(textId));
    m_nodeGuide->setPosition(position);
    // The text box keeps to the screen: a ball near the right edge (where the enemies fall)
    // would put it past that edge, so it moves left, under the finger, as far as it must.
    const float width = m_nodeDialog->getContentSize().width;
    const float screenWidth = m_layer ? m_layer->getContentSize().width : width;
    const float most = screenWidth - kDialogMargin - width - position.x;
    m_nodeDialog->setPosition({std::max(std::min(dialogPosition.x, most), kDialogMargin - position.x), dialogPosition.y});
    m_nodeGuide->setVisible(true);
}

void kqGuideFirstCombatPanel::showGodEquipBallGuide(kqVec2 position) {
    if (bshowBall) return;
    bshowBall = true;
    pointAt(toEngine(position), kBallDialog, kBallText);
}

void kqGuideFirstCombatPanel::hideGodEquipBallGuide() {
    if (bhideBall) return;
    bhideBall = true;
    kqCombatGuideLegend::addEnergy(kFullEnergy);
    showGodEquipSkill();
}

void kqGuideFirstCombatPanel::showGodEquipSkill() { pointAt(kTreasurePoint, kTreasureDialog, kTreasureText); }

void kqGuideFirstCombatPanel::hideGodEquipGuide() {
    if (!isGuideShown()) return;
    kqCombatCalls::resume();
    m_nodeGuide->setVisible(false);
}

std::vector<kqVec2> kqGuideFirstCombatPanel::stoneTargets() {
    // Around the field's middle, a column 140 and a row 100 apart; the last column is hit
    // twice over, so its three points take two stones each.
    constexpr float cx = 568, cy = 320, col = 140, row = 100;
    return {{cx - 2 * col, cy + 2 * row}, {cx - 2 * col, cy}, {cx - 2 * col, cy - 2 * row},
            {cx - col, cy + row},         {cx - col, cy},     {cx - col, cy - row},
            {cx, cy + row},               {cx, cy},           {cx, cy - row},
            {cx + col, cy + row},         {cx + col, cy},     {cx + col, cy - row},
            {cx + col, cy + row},         {cx + col, cy},     {cx + col, cy - row}};
}

bool kqGuideFirstCombatPanel::showFallStone() {
    using namespace engine;
    if (bOverShow) return false;
    bOverShow = true;
    // Unseen, not hidden: the talk goes on from here once the stones have fallen.
    if (kqCombatTalkWnd* talk = talkWnd()) talk->setVisible(false);
    m_nodeDark->stopAllActions();
    m_nodeDark->setOpacity(0);
    m_nodeDark->setVisible(true);
    // The battle stands still (the talk has paused it) while its fighters move again: they
    // leap aside.
    if (g_CombatSystem) {
        g_CombatSystem->resume();
        g_CombatSystem->isPause = true;
    }

    m_attacker = nullptr;
    m_jumpHeroList.clear();
    if (g_CombatSystem) {
        for (kqHero* hero : g_CombatSystem->getHeros(ForceType::Right))
            if (!m_attacker && fighterOf(hero)->getTemplateId() == kLvbu) m_attacker = hero;
        for (int side : {ForceType::Left, ForceType::Right})
            for (kqHero* hero : g_CombatSystem->getHeros(side)) m_jumpHeroList.push_back(hero);
    }
    m_randomList = kqUtil::getRandomIndex(kStones, kStones);
    m_randomIndex = 0;
    m_jumpIndex = 0;
    m_targetPosList = stoneTargets();

    std::vector<ActionPtr> steps;
    for (int i = 1; i <= kStones; ++i) {
        steps.push_back(DelayTime::create(kStoneWait + static_cast<float>(kqCombatFormula::randomRange(0, kStoneWait))));
        steps.push_back(CallFunc::create([this] { dropStone(); }));
        if (i % 2 == 0) steps.push_back(CallFunc::create([this] { leap(); }));
    }
    steps.push_back(DelayTime::create(kAfterStones));
    steps.push_back(CallFunc::create([this] {
        m_nodeDark->setOpacity(0);
        m_nodeDark->setVisible(true);
        m_nodeDark->runAction(FadeTo::create(kDarkFade, 255).get());
    }));
    steps.push_back(DelayTime::create(kDarkFade));
    steps.push_back(CallFunc::create([this] { resumeTalk(); }));
    m_layer->stopActionByTag(kStonesAction);
    ActionPtr stones = Sequence::create(steps);
    stones->setTag(kStonesAction);
    m_layer->runAction(stones.get());
    return true;
}

void kqGuideFirstCombatPanel::dropStone() {
    if (m_randomIndex >= static_cast<int>(m_randomList.size())) return;
    const kqVec2 target = m_targetPosList[m_randomList[m_randomIndex] - 1];
    ++m_randomIndex;
    if (!g_EffectSystem) return;
    g_EffectSystem->createGuideMissileEffectPos(m_attacker, {target.x + kStoneFrom.x, target.y + kStoneFrom.y}, target,
                                                kStoneEffect);
}

void kqGuideFirstCombatPanel::leap() {
    if (m_jumpIndex >= static_cast<int>(m_jumpHeroList.size())) return;
    kqHero* hero = m_jumpHeroList[m_jumpIndex++];
    kqFighter& fighter = *fighterOf(hero);
    if (fighter.animationPart()) fighter.animationPart()->setAnimation(ANIMATION_SEQUENCE_JUMPMOVE, false);
    fighter.stopSteps();
    // Outward: the player's fighters to the left, the enemy's to the right.
    const double away = kqCombatFormula::randomRange(kLeapLeast, kLeapMost);
    kqVec2 to = fighter.getFixPosition();
    to.x += static_cast<float>(fighter.getForceType() == ForceType::Left ? -away : away);
    fighter.runSteps(kqTimedSteps::lone(kLeapTime, fighter.mover(), {to.x, to.y}));
}

void kqGuideFirstCombatPanel::resumeTalk() {
    // The talk may end on this tap and let this panel go: it stays alive for the call.
    std::shared_ptr<kqFirstGuidePanel> hold = g_CombatGuide ? g_CombatGuide->firstGuidePanel : nullptr;
    if (g_CombatSystem) g_CombatSystem->pause();
    bOverShow = true;
    engine::RefPtr<kqCombatTalkWnd> talk(talkWnd());
    if (!talk) return;
    talk->setVisible(true);
    talk->setBlackVisible(false);
    talk->onTouch();
}

void kqGuideFirstCombatPanel::free() {
    if (kqCombatTalkWnd* talk = talkWnd()) talk->setBlackVisible(true);
}
