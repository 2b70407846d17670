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
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatPreLoad.hpp"
#include "game/gamecore/battle/kqCombatTreasures.hpp"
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
constexpr int kUITag = 1, kPreloadTag = 2;
constexpr int kRoundTag = 1, kAutoTag = 2, kSpeedTag = 3, kPauseTag = 4, kLegendTag = 5, kHeroUITag = 6,
              kWaveTag = 7, kFormationTag = 8, kBossTag = 9, kBossWarningTag = 10, kRecordTag = 11;
constexpr int kCombatButtonTag = 1, kCombatLabelTag = 1;
constexpr int kLegendIconTag = 2, kLegendBarTag = 3, kLegendHaloTag = 4, kLegendCastTag = 5;
constexpr int kBadgeTag = 1, kBadgeNameTag = 2, kBadgeLevelTag = 3;
constexpr int kBossHeadTag = 1, kBossNameTag = 2, kBossSkillTag = 3, kBossHpTag = 4;
constexpr int kSpeedRefusedText = 500136, kNoLegendText = 500137, kPvPLegendText = 500138;
// The automatic battle's refusals (the second after the player-against-player kind's name, as
// the treasure's) and what the button says when it switches.
constexpr int kPvPAutoText = 500139, kAutoLockedText = 500140, kAutoOnText = 500141, kAutoOffText = 500142;
// The stage lies under everything of the layout.
constexpr int kSceneZOrder = -1;
// Balls lie above everything else of the stage, the bubble layer included.
constexpr int kBallZOrder = kqCombatScene::kBubbleLayerZOrder + 1;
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
constexpr int kActionTagCast = 1, kActionTagBadge = 2, kActionTagWarning = 3, kActionTagBar = 4;

engine::ControlButton* buttonIn(engine::Node* layer) {
    return layer ? dynamic_cast<engine::ControlButton*>(layer->getChildByTag(kCombatButtonTag)) : nullptr;
}
engine::Label* labelIn(engine::Node* layer) {
    return layer ? dynamic_cast<engine::Label*>(layer->getChildByTag(kCombatLabelTag)) : nullptr;
}
using kqNodeKit::child;
using kqNodeKit::setShown;
bool named() { return g_Self && !g_Self->Name.empty(); }

std::string speedTitle(double speed) {
    char text[16];
    std::snprintf(text, sizeof text, "x%g", speed);
    return text;
}
std::string fraction(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }
}  // namespace

engine::RefPtr<kqCombatWnd> kqCombatWnd::create() {
    auto wnd = engine::make<kqCombatWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqCombatWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    layerUI = layout.root->getChildByTag(kUITag);
    spritePreload = dynamic_cast<engine::Sprite*>(layout.root->getChildByTag(kPreloadTag));
    layerRound = child<engine::Node>(layerUI, kRoundTag);
    lbRound = labelIn(layerRound);
    layerUIAutoFight = child<engine::Node>(layerUI, kAutoTag);
    layerSpeed = layerMuilt = child<engine::Node>(layerUI, kSpeedTag);
    layerPause = child<engine::Node>(layerUI, kPauseTag);
    layerHeroUI = child<engine::Node>(layerUI, kHeroUITag);
    layerWave = child<engine::Node>(layerUI, kWaveTag);
    lbWave = labelIn(layerWave);
    layerFormation = child<engine::Node>(layerUI, kFormationTag);
    nodeFormation = {child<engine::Node>(layerFormation, 1), child<engine::Node>(layerFormation, 2)};
    layerBoss = child<engine::Node>(layerUI, kBossTag);
    spriteBossHead = child<engine::Sprite>(layerBoss, kBossHeadTag);
    lbBossName = child<engine::Label>(layerBoss, kBossNameTag);
    lbBossSkill = child<engine::Label>(layerBoss, kBossSkillTag);
    barBossHp = child<engine::ProgressTimer>(layerBoss, kBossHpTag);
    spriteBossWarning = child<engine::Node>(layerUI, kBossWarningTag);
    layerRecord = child<engine::Node>(layerUI, kRecordTag);
    btnAuto = buttonIn(layerUIAutoFight);
    btnSpeed = buttonIn(layerSpeed);
    btnPause = buttonIn(layerPause);
    if (!btnAuto || !btnSpeed || !btnPause || !layerHeroUI || !initLegend()) {
        echo("kqCombatWnd: the layout lacks a button, the portraits' panel or the treasure's controls");
        return false;
    }
    // The buttons are children of this window, so the window outlives their handlers.
    const auto up = engine::eventMask(engine::ControlEvent::TouchUpInside);
    btnAuto->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onAuto(); });
    btnSpeed->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onSpeed(); });
    btnPause->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onPause(); });
    btnLegend->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onLegendTouch(); });
    for (int k = 0; k < kHeroUICount; ++k) {
        engine::RefPtr<kqCombatHeroUI> ui = kqCombatHeroUI::create();
        if (!ui) return false;
        m_heroUIs[static_cast<size_t>(k)] = ui.get();
        layerHeroUI->addChild(ui.get());
    }
    m_panelHome = {layerHeroUI->getPosition(), layerLegend->getPosition()};
    // Each badge's bonus bubbles rise from under it.
    for (size_t k = 0; k < 2; ++k) {
        if (!nodeFormation[k]) continue;
        engine::RefPtr<kqFormationBubble> bubbles = kqFormationBubble::create();
        bubbles->setPosition(nodeFormation[k]->getPosition());
        layerFormation->addChild(bubbles.get());
        m_formationBubbles[k] = bubbles.get();
    }

    layerScene = kqCombatScene::create();
    addChild(layerScene.get(), kSceneZOrder);
    addChild(layout.root.get());

    // The battle ticks from the screen's own frame callback: it runs only while the screen is
    // on a running scene, and the check below keeps a hidden screen from ticking.
    schedule([this](float dt) { onFrameUpdate(dt); }, "combatFrame");
    setShowCallback([this] {
        m_popPanelOver = false;
        kqCombatCalls::setSpeed(m_speed);
    });
    setHideCallback([] { kqCombatCalls::setSpeed(kSpeeds[0]); });
    return true;
}

bool kqCombatWnd::initLegend() {
    layerLegend = child<engine::Node>(layerUI, kLegendTag);
    btnLegend = buttonIn(layerLegend);
    spriteLegendIcon = child<engine::Sprite>(layerLegend, kLegendIconTag);
    barLegendEnergy = child<engine::ProgressTimer>(layerLegend, kLegendBarTag);
    spriteLegendHalo = child<engine::Node>(layerLegend, kLegendHaloTag);
    spriteLegendCast = child<engine::Node>(layerLegend, kLegendCastTag);
    return btnLegend && spriteLegendIcon && barLegendEnergy && spriteLegendHalo && spriteLegendCast;
}

// ---- The frame ----------------------------------------------------------------------------------

void kqCombatWnd::onFrameUpdate(double dt) {
    if (!isShow()) return;
    engine::RefPtr<kqCombatWnd> hold(this);
    kqCombatCalls::update();
    for (kqCombatHeroUI* ui : m_heroUIs) ui->refreshState();
    const bool running = !kqCombatCalls::isPaused();
    // The balls' clocks stand still while the battle is paused, but a ball stays touchable: the
    // prologue pauses the battle to have its ball touched.
    if (running) updateBalls(dt);
    updateLegendEnergy();
    setShown(spriteLegendHalo, legendIsCanTouch());
    updateRoundAndWave();
    updateBoss();
    if (!running) return;
    const bool panel = kqCombatCalls::guidePanelShown();
    for (const auto& ball : m_balls)
        if (!ball->state().isGathering() && kqEnergyBallState::autoGathers(ball->state().side(), panel)) ball->gather();
    // Each treasure's own rules say when it casts (never while a talk is read).
    kqCombatTreasures::checkAutoExecBigSkill();
}

void kqCombatWnd::updateBalls(double dt) {
    for (const auto& ball : m_balls) ball->updateBall(dt);
    std::erase_if(m_balls, [](const engine::RefPtr<kqCombatEnergyBall>& ball) {
        if (!ball->isEnded()) return false;
        ball->removeFromParentAndCleanup(true);
        return true;
    });
}

void kqCombatWnd::freeBalls() {
    for (const auto& ball : m_balls) ball->removeFromParentAndCleanup(true);
    m_balls.clear();
}

void kqCombatWnd::updateRoundAndWave() {
    // A label measures its text anew at each change: only a new value is set.
    auto show = [](engine::Label* label, const std::string& text) {
        if (label && label->getString() != text) label->setString(text);
    };
    show(lbRound, fraction(kqCombatCalls::curRound(), kqCombatCalls::maxRound()));
    show(lbWave, fraction(kqCombatCalls::curWave(), kqCombatCalls::maxWave()));
}

void kqCombatWnd::updateBoss() {
    if (barBossHp && m_boss) barBossHp->setPercentage(static_cast<float>(m_boss->getHpPercent()));
}

// ---- Refresh, controls --------------------------------------------------------------------------

void kqCombatWnd::refresh() {
    engine::RefPtr<kqCombatWnd> hold(this);
    m_roundStarted = false;
    m_popPanelOver = false;
    unschedule(kRoundStartKey);
    unschedule(kPanelPopKey);
    freeBalls();
    if (g_CombatPreload && spritePreload) g_CombatPreload->setPreloadSprite(spritePreload);
    layerScene->load(kqCombatCalls::combatSceneId());
    if (g_CombatBubble) layerScene->addBubbleLayer(g_CombatBubble->getBubbleLayer());
    kqCombatCalls::attachSides(*layerScene);

    if (!kqCombatCalls::isPvP()) {
        if (named() && kqGuideHelper::checkCurForceState(kAutoCombatLevel / 10000, kAutoCombatLevel) != 1) {
            kqCombatCalls::setAutoCombat(false);
        } else {
            const std::optional<std::string> stored = kqGameCore::Instance().getConfigValue(autoCombatKey());
            kqCombatCalls::setAutoCombat(stored && *stored == "1");
        }
    }
    // A battle entered to be watched (kq-client --level-battle) plays itself.
    if (kqLevelBattleEntry::takeAutoPlay()) kqCombatCalls::setAutoCombat(true);

    const int type = kqCombatCalls::combatType();
    const bool guided = kqTutorial::isGuiding() &&
                        std::find(kGuidedNoPauseTypes.begin(), kGuidedNoPauseTypes.end(), type) != kGuidedNoPauseTypes.end();
    m_pauseHidden = guided || type == COMBAT_TYPE_LEGIONBATTLE;
    m_boss.reset();
    for (engine::Node* badge : nodeFormation) setShown(badge, false);
    refreshHeroUIList();
    refreshLegend();
    refreshBoss();
    updateRoundAndWave();
    showSpeed();
    showAuto();
    hideUI();
}

void kqCombatWnd::showUI() {
    setShown(layerUI, true);
    const bool buttons = named();
    for (engine::Node* layer : {layerRound, layerHeroUI, layerLegend, layerWave, layerFormation})
        setShown(layer, true);
    for (engine::Node* layer : {layerUIAutoFight, layerSpeed}) setShown(layer, buttons);
    setShown(layerPause, buttons && !m_pauseHidden);
    setShown(layerBoss, static_cast<bool>(m_boss));
    setShown(layerRecord, kqCombatCalls::combatType() == COMBAT_TYPE_ARENARECORD);
    showAuto();
    if (m_roundStarted) return;
    m_roundStarted = true;
    popPanels();
    scheduleOnce([](float) { kqCombatCalls::startRounds(); }, static_cast<float>(kRoundStartDelay), kRoundStartKey);
}

void kqCombatWnd::popPanels() {
    m_popPanelOver = false;
    engine::Node* panels[] = {layerHeroUI, layerLegend};
    for (size_t k = 0; k < 2; ++k) {
        engine::Node* panel = panels[k];
        panel->stopAllActions();
        panel->setPosition(m_panelHome[k] - engine::Vec2{0, kPanelPopDistance});
        panel->runAction(engine::MoveTo::create(static_cast<float>(kPanelPopSeconds), m_panelHome[k]).get());
    }
    scheduleOnce([this](float) { m_popPanelOver = true; }, static_cast<float>(kPanelPopSeconds), kPanelPopKey);
}

void kqCombatWnd::hideUI() {
    for (engine::Node* layer : {layerRound, layerHeroUI, layerUIAutoFight, layerSpeed, layerPause, layerLegend,
                                layerRecord, layerFormation, layerWave, layerBoss, spriteBossWarning})
        setShown(layer, false);
}

void kqCombatWnd::hidePause() {
    m_pauseHidden = true;
    setShown(layerPause, false);
}

void kqCombatWnd::onPause() {
    onWndStack([](kqWndStack& stack) { kqWnd::showCombatPause(stack); });
}

void kqCombatWnd::onSpeed() {
    if (!g_Self || g_Self->getLevel() < kSpeedOpenLevel) {
        showToast(getStringTable(kSpeedRefusedText));
        return;
    }
    auto at = std::find(kSpeeds.begin(), kSpeeds.end(), m_speed);
    m_speed = at == kSpeeds.end() || at + 1 == kSpeeds.end() ? kSpeeds[0] : *(at + 1);
    kqCombatCalls::setSpeed(m_speed);
    showSpeed();
}

bool kqCombatWnd::autoCombatOffered() {
    if (kqCombatCalls::isPvP()) return false;
    return !named() || kqGuideHelper::checkCurForceState(kAutoCombatLevel / 10000, kAutoCombatLevel) == 1;
}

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
    const bool on = !kqCombatCalls::isAutoCombat();
    kqCombatCalls::setAutoCombat(on);
    kqGameCore::Instance().setConfigValue(autoCombatKey(), on ? "1" : "0");
    kqGameCore::Instance().saveConfig();
    showAuto();
    showToast(getStringTable(on ? kAutoOnText : kAutoOffText));
}

void kqCombatWnd::showSpeed() {
    if (btnSpeed) btnSpeed->setTitleForState(speedTitle(m_speed), engine::ControlState::Normal);
}

void kqCombatWnd::showAuto() {
    if (!btnAuto) return;
    // The button takes every tap, so that a refused one says why.
    btnAuto->setSelected(kqCombatCalls::isAutoCombat());
}

bool kqCombatWnd::talkShown() {
    const kqCombatTalkWnd* talk = kqWndStack::runningWnd<kqCombatTalkWnd>(kqWnd::CombatTalk);
    return talk && talk->isShow() && talk->isVisible();
}

// ---- Energy balls -------------------------------------------------------------------------------

void kqCombatWnd::spawnEnergyBall(int side, engine::Vec2 position, double energy) {
    if (energy <= 0) {
        echo("warning: energy is zero");
        return;
    }
    kqCombatCalls::guideHeroDiedShowBall(position.x, position.y);
    engine::RefPtr<kqCombatEnergyBall> ball = kqCombatEnergyBall::create(side, position, energy);
    if (!ball) return;
    layerScene->addChild(ball.get(), kBallZOrder);
    m_balls.push_back(ball);
}

void kqCombatWnd::gatherEnergyBallImmediate() {
    for (const auto& ball : m_balls) ball->gatherImmediate();
}

// ---- The treasure ---------------------------------------------------------------------------------

bool kqCombatWnd::legendIsCanTouch() const {
    return kqCombatTreasures::hasTreasure() && !kqCombatCalls::isPvP() && kqCombatTreasures::isCanExec() &&
           kqCombatCalls::isFighting() && !talkShown();
}

void kqCombatWnd::onLegendTouch() {
    if (!kqCombatTreasures::hasTreasure()) {
        showToast(getStringTable(kNoLegendText));
        return;
    }
    if (kqCombatCalls::isPvP()) {
        showToast(kqCombatCalls::pvpTypeDesc() + getStringTable(kPvPLegendText));
        return;
    }
    if (!legendIsCanTouch() || !kqCombatTreasures::execBigSkill()) return;
    spriteLegendCast->stopActionByTag(kActionTagCast);
    spriteLegendCast->setVisible(true);
    spriteLegendCast->setOpacity(255);
    auto cast = engine::Sequence::create(
        {engine::FadeOut::create(static_cast<float>(kLegendCastSeconds)), engine::Hide::create()});
    cast->setTag(kActionTagCast);
    spriteLegendCast->runAction(cast.get());
}

void kqCombatWnd::refreshLegend() {
    const int id = kqCombatTreasures::templateId();
    const rvGodEquipRecord* record =
        id > 0 && kqTables::find<kqGodEquipTable>() ? kqTables::get<kqGodEquipTable>().getRecord(id) : nullptr;
    if (record && !record->icon.empty()) spriteLegendIcon->setTexture(record->icon + ".png");
    spriteLegendIcon->setVisible(id > 0);
    spriteLegendCast->setVisible(false);
    barLegendEnergy->stopActionByTag(kActionTagBar);
    barLegendEnergy->setPercentage(0);
    m_legendShown = 0;
}

void kqCombatWnd::updateLegendEnergy() {
    const double now = kqCombatTreasures::energyPercent();
    if (now == m_legendShown) return;
    barLegendEnergy->stopActionByTag(kActionTagBar);
    auto move = engine::ProgressFromTo::create(static_cast<float>(kLegendBarSeconds), static_cast<float>(m_legendShown),
                                               static_cast<float>(now));
    move->setTag(kActionTagBar);
    barLegendEnergy->runAction(move.get());
    m_legendShown = now;
}

// ---- Portraits, boss, formations ----------------------------------------------------------------

void kqCombatWnd::refreshHeroUIList() {
    const std::vector<kqHero*> heroes = kqCombatCalls::heros(kqCombatCalls::viewerSide());
    const size_t shown = std::min(heroes.size(), m_heroUIs.size());
    for (size_t k = 0; k < m_heroUIs.size(); ++k) m_heroUIs[k]->setHero(k < shown ? heroes[k] : nullptr);
    if (shown == 0) return;
    const float width = m_heroUIs[0]->getContentSize().width;
    const float total = static_cast<float>(shown) * width + static_cast<float>(shown - 1) * kHeroUIGap;
    float x = (layerHeroUI->getContentSize().width - total) / 2;
    for (size_t k = 0; k < shown; ++k, x += width + kHeroUIGap) m_heroUIs[k]->setPosition({x, 0});
}

void kqCombatWnd::showBossWarning() {
    if (!kqCombatCalls::isBossLevel() || !spriteBossWarning) return;
    spriteBossWarning->stopActionByTag(kActionTagWarning);
    spriteBossWarning->setVisible(true);
    std::vector<engine::ActionPtr> blinks;
    for (int k = 0; k < kWarningBlinks; ++k) {
        blinks.push_back(engine::FadeIn::create(kWarningBlinkSeconds));
        blinks.push_back(engine::FadeOut::create(kWarningBlinkSeconds));
    }
    blinks.push_back(engine::Hide::create());
    auto flash = engine::Sequence::create(blinks);
    flash->setTag(kActionTagWarning);
    spriteBossWarning->runAction(flash.get());
}

void kqCombatWnd::refreshBoss() {
    const auto [templateId, skillId] = kqCombatCalls::bossIdSkillId();
    m_boss = templateId > 0 ? kqCombatCalls::bossHero(templateId) : nullptr;
    if (!m_boss) {
        setShown(layerBoss, false);
        return;
    }
    if (spriteBossHead && m_boss->getHeroRecord()) {
        const std::string icon = m_boss->getHeroRecord()->getIconPath();
        if (!icon.empty()) spriteBossHead->setTexture(icon);
    }
    if (lbBossName) lbBossName->setString(m_boss->getHeroName());
    const kqSkillRecord* skill =
        kqTables::find<kqSkillTable>() && kqTables::get<kqSkillTable>().hasRecord(skillId) ? &kqTables::get<kqSkillTable>().getRecord(skillId) : nullptr;
    if (lbBossSkill) lbBossSkill->setString(skill ? skill->name : std::string());
    updateBoss();
    setShown(layerBoss, layerRound && layerRound->isVisible());
}

bool kqCombatWnd::showFormationEffect() {
    bool any = false;
    const int sides[] = {ForceType::Left, ForceType::Right};
    for (size_t k = 0; k < 2; ++k) {
        engine::Node* badge = nodeFormation[k];
        if (!badge) continue;
        const kqCombatCalls::FormationBadge f = kqCombatCalls::formationOf(sides[k]);
        badge->stopActionByTag(kActionTagBadge);
        const bool shown =
            kqFormationHelper::formationAnimShow(child<engine::Sprite>(badge, kBadgeTag),
                                                 child<engine::Sprite>(badge, kBadgeNameTag), f.formationId, f.level);
        badge->setVisible(shown);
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
