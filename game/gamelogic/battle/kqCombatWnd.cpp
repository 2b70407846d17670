/*
 * Runs the battle screen: lays its controls over the stage, ticks the battle once a frame and
 * turns taps into battle calls. After create has wired the layout, refresh prepares each battle by
 * clearing leftovers, loading the stage, attaching both sides and leaving the controls hidden.
 * showUI brings the controls out, and its first call after a refresh also schedules the start of
 * the rounds. The talk window hides and shows the same controls around its lines. In each frame
 * the battle moves first, and the portraits, treasure, labels, boss bar and balls then follow its
 * state.
 */
#include "game/gamelogic/battle/kqCombatWnd.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battleview/kqCombatBubbleLayer.hpp"
#include "game/gamecore/battle/kqCombatKinds.hpp"
#include "game/gamecore/battleview/kqCombatPreLoadView.hpp"
#include "game/gamecore/battle/kqCombatTreasures.hpp"
#include "game/gamecore/battleview/kqDarkLayers.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqCombatEnergyBall.hpp"
#include "game/gamelogic/battle/kqCombatHeroUI.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqFormationBubble.hpp"
#include "game/gamelogic/battle/kqFormationHelper.hpp"
#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/net/kqLoginSession.hpp"
#include "game/gamelogic/wnd/kqTutorial.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqGameCore.hpp"

namespace {
// A tag is looked up under one given parent, so the same number can stand for different nodes in
// different panels.
constexpr int kUITag = 1, kPreloadTag = 2;
constexpr int kRoundTag = 1, kAutoTag = 2, kSpeedTag = 3, kPauseTag = 4, kLegendTag = 5, kHeroUITag = 6,
              kWaveTag = 7, kFormationTag = 8, kBossTag = 9, kBossWarningTag = 10, kRecordTag = 11;
// Button and label share tag 1; the casts in buttonIn and labelIn give null when the child found
// is of the other type.
constexpr int kCombatButtonTag = 1, kCombatLabelTag = 1;
constexpr int kLegendIconTag = 2, kLegendBarTag = 3, kLegendHaloTag = 4, kLegendCastTag = 5;
constexpr int kBadgeTag = 1, kBadgeNameTag = 2, kBadgeLevelTag = 3;
constexpr int kBossHeadTag = 1, kBossNameTag = 2, kBossSkillTag = 3, kBossHpTag = 4;
constexpr int kSpeedRefusedText = 500136, kNoLegendText = 500137, kPvPLegendText = 500138;
// The automatic battle's refusals (the second after the player-against-player kind's name, as
// the treasure's) and what the button says when it switches.
constexpr int kPvPAutoText = 500132, kAutoLockedText = 500140, kAutoOnText = 500133, kAutoOffText = 500134;
// The stage lies under everything of the layout.
constexpr int kSceneZOrder = -1;
// Balls lie above everything else of the stage, the bubble layer included.
constexpr int kBallZOrder = kqCombatScene::kBubbleLayerZOrder + 1;
// The one-shot timers have names so that refresh can cancel those left by the battle before;
// otherwise an old timer could start the new battle's rounds early.
constexpr const char* kRoundStartKey = "combatRoundStart";
constexpr const char* kPanelPopKey = "combatPanelPop";
// The panels come up from this far below their place.
constexpr float kPanelPopDistance = 160;
// The portraits of the wave stand this far apart, centred in their panel.
constexpr float kHeroUIGap = 8;
// The boss warning blinks so many times.
constexpr int kWarningBlinks = 3;
constexpr float kWarningBlinkSeconds = 0.25f;
// Battle kinds whose pause button the tutorial hides while it guides.
constexpr std::array<int, 3> kGuidedNoPauseTypes{COMBAT_TYPE_OCCUPY_RES, COMBAT_TYPE_OCCUPY_PLAYER,
                                                 COMBAT_TYPE_DAOFEI_TASK};
// An animation is stopped by its own tag before it is run again, which leaves other actions on the
// same node alone.
constexpr int kActionTagCast = 1, kActionTagBadge = 2, kActionTagWarning = 3, kActionTagBar = 4;

// Null for a missing layer, a missing child or a child of another type, so init can test the
// result alone.
engine::ControlButton* buttonIn(engine::Node* layer) {
    return layer ? dynamic_cast<engine::ControlButton*>(layer->getChildByTag(kCombatButtonTag)) : nullptr;
}
engine::Label* labelIn(engine::Node* layer) {
    return layer ? dynamic_cast<engine::Label*>(layer->getChildByTag(kCombatLabelTag)) : nullptr;
}
using kqNodeKit::child;
using kqNodeKit::setShown;
// A role without a name is still in the prologue. No role at all counts as unnamed too.
bool named() { return g_Self && !g_Self->name().empty(); }

// %g drops trailing zeros: 1.0 gives "x1" and 1.5 gives "x1.5".
std::string speedTitle(double speed) {
    char text[16];
    std::snprintf(text, sizeof text, "x%g", speed);
    return text;
}
std::string fraction(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }
}  // namespace

// A window whose init fails is released with the local reference, so the caller gets either a
// fully wired window or null.
engine::RefPtr<kqCombatWnd> kqCombatWnd::create() {
    auto wnd = engine::make<kqCombatWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Collects the layout's nodes, checks the required ones, then adds handlers, portraits, the stage
// and the frame callback. Nodes that are not checked here may be null, and later code has to test
// them.
bool kqCombatWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_layerUI = layout.root->getChildByTag(kUITag);
    m_spritePreload = dynamic_cast<engine::Sprite*>(layout.root->getChildByTag(kPreloadTag));
    m_layerRound = child<engine::Node>(m_layerUI, kRoundTag);
    m_lbRound = labelIn(m_layerRound);
    // The lessons of the automatic and speed buttons put their finger 85 points left of the
    // layer's place (60 on a 4:3 screen) and 110 above it, with the tap ring 50 below the tip:
    // the layout sets each layer's place below and right of its own button so that both land on
    // that button, not on its neighbour.
    m_layerUIAutoFight = child<engine::Node>(m_layerUI, kAutoTag);
    // Two members point at the one speed layer; moving or hiding it through either affects both.
    m_layerSpeed = m_layerMuilt = child<engine::Node>(m_layerUI, kSpeedTag);
    m_layerPause = child<engine::Node>(m_layerUI, kPauseTag);
    m_layerHeroUI = child<engine::Node>(m_layerUI, kHeroUITag);
    m_layerWave = child<engine::Node>(m_layerUI, kWaveTag);
    m_lbWave = labelIn(m_layerWave);
    m_layerFormation = child<engine::Node>(m_layerUI, kFormationTag);
    m_nodeFormation = {child<engine::Node>(m_layerFormation, 1), child<engine::Node>(m_layerFormation, 2)};
    m_layerBoss = child<engine::Node>(m_layerUI, kBossTag);
    m_spriteBossHead = child<engine::Sprite>(m_layerBoss, kBossHeadTag);
    m_lbBossName = child<engine::Label>(m_layerBoss, kBossNameTag);
    m_lbBossSkill = child<engine::Label>(m_layerBoss, kBossSkillTag);
    m_barBossHp = child<engine::ProgressTimer>(m_layerBoss, kBossHpTag);
    m_spriteBossWarning = child<engine::Node>(m_layerUI, kBossWarningTag);
    m_layerRecord = child<engine::Node>(m_layerUI, kRecordTag);
    m_btnAuto = buttonIn(m_layerUIAutoFight);
    m_btnSpeed = buttonIn(m_layerSpeed);
    m_btnPause = buttonIn(m_layerPause);
    // These are used later without a null check. The treasure's layer needs no test of its own,
    // because initLegend can find a button only inside an existing layer.
    if (!m_btnAuto || !m_btnSpeed || !m_btnPause || !m_layerHeroUI || !initLegend()) {
        echo("kqCombatWnd: the layout lacks a button, the portraits' panel or the treasure's controls");
        return false;
    }
    // The buttons are children of this window, so the window outlives their handlers.
    const auto up = engine::eventMask(engine::ControlEvent::TouchUpInside);
    m_btnAuto->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onAuto(); });
    m_btnSpeed->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onSpeed(); });
    m_btnPause->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onPause(); });
    // A battle under way is not left by Escape: it pauses, where the pause button shows.
    setBackKeyButton(m_btnPause);
    m_btnLegend->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onLegendTouch(); });
    // The array keeps plain pointers; the panel's child list is what holds the portraits after
    // this loop.
    for (int k = 0; k < kHeroUICount; ++k) {
        engine::RefPtr<kqCombatHeroUI> ui = kqCombatHeroUI::create();
        if (!ui) return false;
        m_heroUIs[static_cast<size_t>(k)] = ui.get();
        m_layerHeroUI->addChild(ui.get());
    }
    // The resting places are read before anything slides. popPanels measures from them, so a slide
    // cut off halfway cannot shift the panels for good.
    m_panelHome = {m_layerHeroUI->getPosition(), m_layerLegend->getPosition()};
    // Each badge's bonus bubbles rise from under it.
    for (size_t k = 0; k < 2; ++k) {
        if (!m_nodeFormation[k]) continue;
        engine::RefPtr<kqFormationBubble> bubbles = kqFormationBubble::create();
        bubbles->setPosition(m_nodeFormation[k]->getPosition());
        m_layerFormation->addChild(bubbles.get());
        m_formationBubbles[k] = bubbles.get();
    }

    // The stage is made empty here, and refresh fills it for each battle.
    m_layerScene = kqCombatScene::create();
    addChild(m_layerScene.get(), kSceneZOrder);
    addChild(layout.root.get());

    // The battle ticks from the screen's own frame callback: it runs only while the screen is
    // on a running scene, and the check below keeps a hidden screen from ticking.
    schedule([this](float dt) { onFrameUpdate(dt); }, "combatFrame");
    // The chosen speed is applied at each show, because hiding the window puts the battle back to
    // the first speed while m_speed keeps the choice.
    setShowCallback([this] {
        m_popPanelOver = false;
        kqCombatCalls::setSpeed(m_speed);
    });
    setHideCallback([] { kqCombatCalls::setSpeed(kSpeeds[0]); });
    return true;
}

// Finds the treasure's controls. All five are demanded, so the treasure methods below can use them
// unchecked.
bool kqCombatWnd::initLegend() {
    m_layerLegend = child<engine::Node>(m_layerUI, kLegendTag);
    m_btnLegend = buttonIn(m_layerLegend);
    m_spriteLegendIcon = child<engine::Sprite>(m_layerLegend, kLegendIconTag);
    m_barLegendEnergy = child<engine::ProgressTimer>(m_layerLegend, kLegendBarTag);
    m_spriteLegendHalo = child<engine::Node>(m_layerLegend, kLegendHaloTag);
    m_spriteLegendCast = child<engine::Node>(m_layerLegend, kLegendCastTag);
    return m_btnLegend && m_spriteLegendIcon && m_barLegendEnergy && m_spriteLegendHalo && m_spriteLegendCast;
}

// ---- The frame ----------------------------------------------------------------------------------

void kqCombatWnd::onFrameUpdate(double dt) {
    // A second tick in the frame of a fight another plays would move its states and treasures
    // on a frame early.
    if (!isShow() || !kqCombatCalls::isWatched()) return;
    // Something called during the tick may close this window and drop its last other reference;
    // the hold keeps it alive until the method returns.
    engine::RefPtr<kqCombatWnd> hold(this);
    // Comes first, so that everything below shows the state of this frame and not of the last.
    kqCombatCalls::update();
    for (kqCombatHeroUI* ui : m_heroUIs) ui->refreshState();
    // Read after the battle's tick: a pause set by that tick already stops the balls and the
    // automatic casts in this frame.
    const bool running = !kqCombatCalls::isPaused();
    // The balls' clocks stand still while the battle is paused, but a ball stays touchable: the
    // prologue pauses the battle to have its ball touched.
    if (running) updateBalls(dt);
    updateLegendEnergy();
    // Set anew each frame from the same test a tap uses, so the halo and the button agree.
    setShown(m_spriteLegendHalo, legendIsCanTouch());
    updateRoundAndWave();
    updateBoss();
    if (!running) return;
    const bool panel = kqCombatCalls::guidePanelShown();
    // A ball already gathering is passed over, so gather is not started on it again in every later
    // frame.
    for (const auto& ball : m_balls)
        if (!ball->state().isGathering() && kqEnergyBallState::autoGathers(ball->state().side(), panel)) ball->gather();
    // Each treasure's own rules say when it casts (never while a talk is read).
    kqCombatTreasures::checkAutoExecBigSkill();
}

// Moves all balls, then drops the ended ones. The stage and the list each hold a reference, so a
// ball has to leave both; the predicate runs once per ball and can therefore do the removal from
// the stage.
void kqCombatWnd::updateBalls(double dt) {
    for (const auto& ball : m_balls) ball->updateBall(dt);
    std::erase_if(m_balls, [](const engine::RefPtr<kqCombatEnergyBall>& ball) {
        if (!ball->isEnded()) return false;
        ball->removeFromParentAndCleanup(true);
        return true;
    });
}

// Takes the balls away without gathering them, whatever stage they have reached.
void kqCombatWnd::freeBalls() {
    for (const auto& ball : m_balls) ball->removeFromParentAndCleanup(true);
    m_balls.clear();
}

void kqCombatWnd::updateRoundAndWave() {
    // A label measures its text anew at each change: only a new value is set.
    auto show = [](engine::Label* label, const std::string& text) {
        if (label && label->getString() != text) label->setString(text);
    };
    // Round 3 of 20 reads "3/20".
    show(m_lbRound, fraction(kqCombatCalls::curRound(), kqCombatCalls::maxRound()));
    show(m_lbWave, fraction(kqCombatCalls::curWave(), kqCombatCalls::maxWave()));
}

// The boss's health is polled each frame and set directly, without a slide. With no boss the bar
// keeps its last value, its panel being hidden.
void kqCombatWnd::updateBoss() {
    if (m_barBossHp && m_boss) m_barBossHp->setPercentage(static_cast<float>(m_boss->getHpPercent()));
}

// ---- Refresh, controls --------------------------------------------------------------------------

void kqCombatWnd::refresh() {
    engine::RefPtr<kqCombatWnd> hold(this);
    // Lets the next showUI slide the panels in and start the rounds once more.
    m_roundStarted = false;
    m_popPanelOver = false;
    unschedule(kRoundStartKey);
    unschedule(kPanelPopKey);
    freeBalls();
    if (g_CombatPreload && m_spritePreload) setPreloadSprite(*g_CombatPreload, m_spritePreload);
    // load empties the stage, so the bubble layer and the heroes must be added after it or they
    // would be removed again.
    m_layerScene->load(kqCombatCalls::combatSceneId());
    if (g_CombatBubble) m_layerScene->addBubbleLayer(combatBubbleLayer());
    kqCombatCalls::attachSides(*m_layerScene);
    kqDarkLayers::watch();

    // The player's own choice stands only in a kind that keeps it: a kind whose start turns the
    // automatic battle on or off fights so (the expedition and a legion boss on automatic, as
    // the server's own replay of them does; a world node by hand).
    const kqCombatKind* kind = kqCombatKinds::find(kqCombatCalls::combatType());
    // The stored choice is considered for a kind that is not player against player and is either
    // unlisted or has a negative autoStart.
    if (!kqCombatCalls::isPvP() && (!kind || kind->autoStart < 0)) {
        // The map id is the level id without its last four digits: level 30012 would belong to map
        // 3. A result of 1 means the level is passed, so a named role that has not passed it
        // fights by hand whatever was stored.
        if (named() && kqGuideHelper::checkCurForceState(kAutoCombatLevel / 10000, kAutoCombatLevel) != 1) {
            kqCombatCalls::setAutoCombat(false);
        } else {
            // A choice never stored counts as off; only "1" turns the automatic battle on.
            const std::optional<std::string> stored = kqGameCore::Instance().getConfigValue(autoCombatKey());
            kqCombatCalls::setAutoCombat(stored && *stored == "1");
        }
    }
    // A battle entered to be watched (kq-client --level-battle) plays itself.
    if (kqLevelBattleEntry::takeAutoPlay()) kqCombatCalls::setAutoCombat(true);

    const int type = kqCombatCalls::combatType();
    const bool guided = kqTutorial::isGuiding() &&
                        std::find(kGuidedNoPauseTypes.begin(), kGuidedNoPauseTypes.end(), type) != kGuidedNoPauseTypes.end();
    // showUI obeys this flag each time it shows the controls, so the button stays hidden for the
    // whole battle. hidePause can set the flag later, and the next refresh decides it afresh.
    m_pauseHidden = guided || type == COMBAT_TYPE_LEGIONBATTLE;
    // The previous battle's hero is let go before refreshBoss looks for the new one.
    m_boss.reset();
    for (engine::Node* badge : m_nodeFormation) setShown(badge, false);
    refreshHeroUIList();
    refreshLegend();
    refreshBoss();
    updateRoundAndWave();
    showSpeed();
    showAuto();
    // Hiding comes last because refreshBoss can show its panel while the round layer is still
    // visible from the battle before. The controls return with showUI, which the talk window calls
    // when an opening talk ends or there is none.
    hideUI();
}

// Called again after each talk in the battle, so what it shows is worked out from the current
// state every time.
void kqCombatWnd::showUI() {
    setShown(m_layerUI, true);
    // In the prologue the automatic, speed and pause buttons stay hidden; the other controls show.
    const bool buttons = named();
    for (engine::Node* layer : {m_layerRound, m_layerHeroUI, m_layerLegend, m_layerWave, m_layerFormation})
        setShown(layer, true);
    for (engine::Node* layer : {m_layerUIAutoFight, m_layerSpeed}) setShown(layer, buttons);
    setShown(m_layerPause, buttons && !m_pauseHidden);
    setShown(m_layerBoss, static_cast<bool>(m_boss));
    setShown(m_layerRecord, kqCombatCalls::combatType() == COMBAT_TYPE_ARENARECORD);
    showAuto();
    // Later calls in the same battle stop here. Without the flag each talk would slide the panels
    // again and start the rounds a second time.
    if (m_roundStarted) return;
    m_roundStarted = true;
    popPanels();
    scheduleOnce([](float) { kqCombatCalls::startRounds(); }, static_cast<float>(kRoundStartDelay), kRoundStartKey);
}

// Slides the portraits and the treasure up to their places. A panel resting at y 40 is put at 40 -
// 160 = -120 and moves back to 40.
void kqCombatWnd::popPanels() {
    m_popPanelOver = false;
    engine::Node* panels[] = {m_layerHeroUI, m_layerLegend};
    for (size_t k = 0; k < 2; ++k) {
        engine::Node* panel = panels[k];
        // An unfinished slide would otherwise go on pulling the panel along with the new one.
        panel->stopAllActions();
        panel->setPosition(m_panelHome[k] - engine::Vec2{0, kPanelPopDistance});
        panel->runAction(engine::MoveTo::create(static_cast<float>(kPanelPopSeconds), m_panelHome[k]).get());
    }
    // The timer lasts as long as the slide, so the flag turns true about when the panels arrive.
    scheduleOnce([this](float) { m_popPanelOver = true; }, static_cast<float>(kPanelPopSeconds), kPanelPopKey);
}

// Hides the layers one by one and leaves their parent alone. The boss warning is hidden as well,
// and showUI does not bring it back: only showBossWarning does.
void kqCombatWnd::hideUI() {
    for (engine::Node* layer : {m_layerRound, m_layerHeroUI, m_layerUIAutoFight, m_layerSpeed, m_layerPause, m_layerLegend,
                                m_layerRecord, m_layerFormation, m_layerWave, m_layerBoss, m_spriteBossWarning})
        setShown(layer, false);
}

// The flag is needed besides hiding the layer, or the next showUI would show the button again.
void kqCombatWnd::hidePause() {
    m_pauseHidden = true;
    setShown(m_layerPause, false);
}

void kqCombatWnd::onPause() {
    onWndStack([](kqWndStack& stack) { kqWnd::showCombatPause(stack); });
}

void kqCombatWnd::onSpeed() {
    // A missing role is refused like one below the level, and the speed stays as it was.
    if (!g_Self || g_Self->getLevel() < kSpeedOpenLevel) {
        showToast(getStringTable(kSpeedRefusedText));
        return;
    }
    // Steps to the next speed and from the last back to the first. A value not in the list also
    // goes to the first, so the search never reads past the end.
    auto at = std::find(kSpeeds.begin(), kSpeeds.end(), m_speed);
    m_speed = at == kSpeeds.end() || at + 1 == kSpeeds.end() ? kSpeeds[0] : *(at + 1);
    kqCombatCalls::setSpeed(m_speed);
    showSpeed();
}

// Never offered against players, always in the prologue, and otherwise once the unlocking level is
// passed.
bool kqCombatWnd::autoCombatOffered() {
    if (kqCombatCalls::isPvP()) return false;
    return !named() || kqGuideHelper::checkCurForceState(kAutoCombatLevel / 10000, kAutoCombatLevel) == 1;
}

// Account and server are both in the key, so roles on one device keep separate choices: account
// "abc" on server 3 gives "abc_3" and the suffix.
std::string kqCombatWnd::autoCombatKey() {
    return kqLoginSession::account() + "_" + std::to_string(kqLoginSession::lastServerId()) + kAutoCombatKeySuffix;
}

void kqCombatWnd::onAuto() {
    if (kqCombatCalls::isPvP()) {
        showToast(kqCombatCalls::pvpTypeDesc() + getStringTable(kPvPAutoText));
        return;
    }
    if (!autoCombatOffered()) {
        showToast(getStringTable(kAutoLockedText));
        return;
    }
    // Flips what the battle is doing now, not what was stored. In a kind that sets the automatic
    // battle itself, the first tap reverses that setting, and the result becomes the stored choice
    // for later battles.
    const bool on = !kqCombatCalls::isAutoCombat();
    kqCombatCalls::setAutoCombat(on);
    kqGameCore::Instance().setConfigValue(autoCombatKey(), on ? "1" : "0");
    kqGameCore::Instance().saveConfig();
    showAuto();
    showToast(getStringTable(on ? kAutoOnText : kAutoOffText));
}

void kqCombatWnd::showSpeed() {
    if (m_btnSpeed) m_btnSpeed->setTitleForState(speedTitle(m_speed), engine::ControlState::Normal);
}

// Reads the battle's own state, which may differ from the stored choice.
void kqCombatWnd::showAuto() {
    if (!m_btnAuto) return;
    // The button takes every tap, so that a refused one says why.
    m_btnAuto->setSelected(kqCombatCalls::isAutoCombat());
}

// An existing talk window is not enough: it stays on the stack while hidden, so it must be both
// shown and visible.
bool kqCombatWnd::talkShown() {
    const kqCombatTalkWnd* talk = kqWndStack::runningWnd<kqCombatTalkWnd>(kqWnd::CombatTalk);
    return talk && talk->isShow() && talk->isVisible();
}

// ---- Energy balls -------------------------------------------------------------------------------

void kqCombatWnd::spawnEnergyBall(int side, engine::Vec2 position, double energy) {
    // Zero or negative energy makes no ball, and the guide is not told of one.
    if (energy <= 0) {
        echo("warning: energy is zero");
        return;
    }
    kqCombatCalls::guideHeroDiedShowBall(position.x, position.y);
    engine::RefPtr<kqCombatEnergyBall> ball = kqCombatEnergyBall::create(side, position, energy);
    if (!ball) return;
    // The stage draws the ball, so the position is in the stage's coordinates; the list beside it
    // is for ticking and gathering.
    m_layerScene->addChild(ball.get(), kBallZOrder);
    m_balls.push_back(ball);
}

// Balls that end through this stay in the list until updateBalls next runs, which needs an
// unpaused battle.
void kqCombatWnd::gatherEnergyBallImmediate() {
    for (const auto& ball : m_balls) ball->gatherImmediate();
}

// ---- The treasure ---------------------------------------------------------------------------------

bool kqCombatWnd::legendIsCanTouch() const {
    // Needs a treasure ready to cast in a running fight that is not against players, with no talk
    // on screen.
    return kqCombatTreasures::hasTreasure() && !kqCombatCalls::isPvP() && kqCombatTreasures::isCanExec() &&
           kqCombatCalls::isFighting() && !talkShown();
}

void kqCombatWnd::onLegendTouch() {
    // Only a missing treasure and a fight against players are explained to the player; a tap at
    // any other wrong moment is ignored silently.
    if (!kqCombatTreasures::hasTreasure()) {
        showToast(getStringTable(kNoLegendText));
        return;
    }
    if (kqCombatCalls::isPvP()) {
        showToast(kqCombatCalls::pvpTypeDesc() + getStringTable(kPvPLegendText));
        return;
    }
    // The cast effect plays only when the skill was really started.
    if (!legendIsCanTouch() || !kqCombatTreasures::execBigSkill()) return;
    // An earlier cast may still be fading. It is stopped and the opacity set back to 255, or the
    // new effect would begin half transparent or be hidden early.
    m_spriteLegendCast->stopActionByTag(kActionTagCast);
    m_spriteLegendCast->setVisible(true);
    m_spriteLegendCast->setOpacity(255);
    auto cast = engine::Sequence::create(
        {engine::FadeOut::create(static_cast<float>(kLegendCastSeconds)), engine::Hide::create()});
    cast->setTag(kActionTagCast);
    m_spriteLegendCast->runAction(cast.get());
}

void kqCombatWnd::refreshLegend() {
    const int id = kqCombatTreasures::templateId();
    // The table is looked for before it is read, so an absent table simply gives no record.
    const rvGodEquipRecord* record =
        id > 0 && kqTables::find<kqGodEquipTable>() ? kqTables::get<kqGodEquipTable>().getRecord(id) : nullptr;
    if (record && !record->icon.empty()) m_spriteLegendIcon->setTexture(record->icon + ".png");
    m_spriteLegendIcon->setVisible(id > 0);
    m_spriteLegendCast->setVisible(false);
    // Bar and m_legendShown go to zero together, since updateLegendEnergy compares against the
    // latter. A battle that begins with 30 percent then slides from 0 to 30 in its first frame.
    m_barLegendEnergy->stopActionByTag(kActionTagBar);
    m_barLegendEnergy->setPercentage(0);
    m_legendShown = 0;
}

// m_legendShown holds the last target, not the point the bar has reached. If the energy goes from
// 20 to 35 and soon to 50, the first slide is stopped and the next runs from 35 to 50. An
// unchanged value returns early, so a slide under way is not restarted every frame.
void kqCombatWnd::updateLegendEnergy() {
    const double now = kqCombatTreasures::energyPercent();
    if (now == m_legendShown) return;
    m_barLegendEnergy->stopActionByTag(kActionTagBar);
    auto move = engine::ProgressFromTo::create(static_cast<float>(kLegendBarSeconds), static_cast<float>(m_legendShown),
                                               static_cast<float>(now));
    move->setTag(kActionTagBar);
    m_barLegendEnergy->runAction(move.get());
    m_legendShown = now;
}

// ---- Portraits, boss, formations ----------------------------------------------------------------

void kqCombatWnd::refreshHeroUIList() {
    // Portraits are for the viewer's own side. Heroes beyond the number of portraits get none, and
    // spare portraits are given no hero.
    const std::vector<kqHero*> heroes = kqCombatCalls::heros(kqCombatCalls::viewerSide());
    const size_t shown = std::min(heroes.size(), m_heroUIs.size());
    for (size_t k = 0; k < m_heroUIs.size(); ++k) m_heroUIs[k]->setHero(k < shown ? heroes[k] : nullptr);
    // With no heroes, shown - 1 would wrap round to a huge unsigned number in the width below.
    if (shown == 0) return;
    const float width = m_heroUIs[0]->getContentSize().width;
    // Five portraits 100 wide take 5 * 100 + 4 * 8 = 532. In a panel 600 wide the first stands at
    // (600 - 532) / 2 = 34 and each next one 108 further on.
    const float total = static_cast<float>(shown) * width + static_cast<float>(shown - 1) * kHeroUIGap;
    float x = (m_layerHeroUI->getContentSize().width - total) / 2;
    for (size_t k = 0; k < shown; ++k, x += width + kHeroUIGap) m_heroUIs[k]->setPosition({x, 0});
}

void kqCombatWnd::showBossWarning() {
    if (!kqCombatCalls::isBossLevel() || !m_spriteBossWarning) return;
    // A warning still blinking is stopped first, or its closing Hide would cut the new one short.
    m_spriteBossWarning->stopActionByTag(kActionTagWarning);
    m_spriteBossWarning->setVisible(true);
    std::vector<engine::ActionPtr> blinks;
    for (int k = 0; k < kWarningBlinks; ++k) {
        blinks.push_back(engine::FadeIn::create(kWarningBlinkSeconds));
        blinks.push_back(engine::FadeOut::create(kWarningBlinkSeconds));
    }
    // Three blinks of 0.25 s in and 0.25 s out last 1.5 s, after which the node is hidden.
    blinks.push_back(engine::Hide::create());
    auto flash = engine::Sequence::create(blinks);
    flash->setTag(kActionTagWarning);
    m_spriteBossWarning->runAction(flash.get());
}

// Finds the boss by its template id and fills the panel. No id, or no such hero in the battle,
// leaves m_boss empty, and that also keeps showUI from showing the panel.
void kqCombatWnd::refreshBoss() {
    const auto [templateId, skillId] = kqCombatCalls::bossIdSkillId();
    m_boss = templateId > 0 ? kqCombatCalls::bossHero(templateId) : nullptr;
    if (!m_boss) {
        setShown(m_layerBoss, false);
        return;
    }
    if (m_spriteBossHead && m_boss->getHeroRecord()) {
        const std::string icon = m_boss->getHeroRecord()->getIconPath();
        if (!icon.empty()) m_spriteBossHead->setTexture(icon);
    }
    if (m_lbBossName) m_lbBossName->setString(m_boss->getHeroName());
    // The record is fetched only after the table and the id are known to exist; otherwise the
    // skill's name is blank.
    const kqSkillRecord* skill =
        kqTables::find<kqSkillTable>() && kqTables::get<kqSkillTable>().hasRecord(skillId) ? &kqTables::get<kqSkillTable>().getRecord(skillId) : nullptr;
    if (m_lbBossSkill) m_lbBossSkill->setString(skill ? skill->name : std::string());
    updateBoss();
    // The round layer stands for the controls as a whole: while they are hidden the boss panel
    // stays hidden too, and showUI shows it later.
    setShown(m_layerBoss, m_layerRound && m_layerRound->isVisible());
}

// Shows each side's formation badge for a short time and returns whether at least one appeared.
// The side order matches the badges found in init, tag 1 for the left and tag 2 for the right.
bool kqCombatWnd::showFormationEffect() {
    bool any = false;
    const int sides[] = {ForceType::Left, ForceType::Right};
    for (size_t k = 0; k < 2; ++k) {
        engine::Node* badge = m_nodeFormation[k];
        if (!badge) continue;
        const kqCombatCalls::FormationBadge f = kqCombatCalls::formationOf(sides[k]);
        // Stops the delayed hide of an earlier showing, which would otherwise take the new badge
        // away too soon.
        badge->stopActionByTag(kActionTagBadge);
        const bool shown =
            kqFormationHelper::formationAnimShow(child<engine::Sprite>(badge, kBadgeTag),
                                                 child<engine::Sprite>(badge, kBadgeNameTag), f.formationId, f.level);
        badge->setVisible(shown);
        // A side without a badge to show gets no level text, bubbles or timer, but the other side
        // is still handled.
        if (!shown) continue;
        if (auto* level = child<engine::Label>(badge, kBadgeLevelTag))
            level->setString("Lv." + std::to_string(f.level));
        if (m_formationBubbles[k]) m_formationBubbles[k]->showFormationType(f.formationId, f.level);
        auto stay = engine::Sequence::create({engine::DelayTime::create(kqFormationHelper::kBadgePopSeconds), engine::Hide::create()});
        stay->setTag(kActionTagBadge);
        badge->runAction(stay.get());
        any = true;
    }
    return any;
}
