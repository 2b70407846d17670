#include "game/gamelogic/battle/kqCombatWnd.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatPreLoad.hpp"
#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "native/kqGameCore.hpp"

namespace {
constexpr int kUITag = 1, kPreloadTag = 2;
constexpr int kRoundTag = 1, kAutoTag = 2, kSpeedTag = 3;
constexpr int kButtonTag = 1;
constexpr int kSpeedRefusedText = 500136;
// The stage lies under everything of the layout.
constexpr int kSceneZOrder = -1;
constexpr const char* kRoundStartKey = "combatRoundStart";

engine::ControlButton* buttonIn(engine::Node* layer) {
    return layer ? dynamic_cast<engine::ControlButton*>(layer->getChildByTag(kButtonTag)) : nullptr;
}

std::string speedTitle(double speed) {
    char text[16];
    std::snprintf(text, sizeof text, "x%g", speed);
    return text;
}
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
    if (layerUI) {
        layerRound = layerUI->getChildByTag(kRoundTag);
        layerUIAutoFight = layerUI->getChildByTag(kAutoTag);
        layerSpeed = layerUI->getChildByTag(kSpeedTag);
    }
    btnAuto = buttonIn(layerUIAutoFight);
    btnSpeed = buttonIn(layerSpeed);
    if (!btnAuto || !btnSpeed) {
        echo("kqCombatWnd: the layout lacks the automatic-battle or the speed button");
        return false;
    }
    // The buttons are children of this window, so the window outlives their handlers.
    btnAuto->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                        [this](engine::Control*, engine::ControlEvent) { onAuto(); });
    btnSpeed->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                         [this](engine::Control*, engine::ControlEvent) { onSpeed(); });

    layerScene = kqCombatScene::create();
    addChild(layerScene.get(), kSceneZOrder);
    addChild(layout.root.get());

    // The battle ticks from the screen's own frame callback: it runs only while the screen is
    // on a running scene, and the check below keeps a hidden screen from ticking.
    schedule([this](float dt) { onFrameUpdate(dt); }, "combatFrame");
    setShowCallback([this] { kqCombatCalls::setSpeed(m_speed); });
    setHideCallback([] { kqCombatCalls::setSpeed(kSpeeds[0]); });
    return true;
}

void kqCombatWnd::onFrameUpdate(double) {
    if (!isShow()) return;
    kqCombatCalls::update();
}

void kqCombatWnd::refresh() {
    engine::RefPtr<kqCombatWnd> hold(this);
    m_roundStarted = false;
    unschedule(kRoundStartKey);
    if (g_CombatPreload && spritePreload) g_CombatPreload->setPreloadSprite(spritePreload);
    layerScene->load(kqCombatCalls::combatSceneId());
    if (g_CombatBubble) layerScene->addBubbleLayer(g_CombatBubble->getBubbleLayer());
    kqCombatCalls::attachSides(*layerScene);

    const bool named = g_Self && !g_Self->Name.empty();
    if (!kqCombatCalls::isPvP()) {
        if (named && kqGuideHelper::checkCurForceState(kAutoCombatLevel / 10000, kAutoCombatLevel) != 1) {
            kqCombatCalls::setAutoCombat(false);
        } else {
            const std::optional<std::string> stored = kqGameCore::Instance().getConfigValue(autoCombatKey());
            kqCombatCalls::setAutoCombat(stored && *stored == "1");
        }
    }
    // A battle entered to be watched (kq-client --level-battle) plays itself.
    if (kqLevelBattleEntry::takeAutoPlay()) kqCombatCalls::setAutoCombat(true);
    showSpeed();
    showAuto();
    hideUI();
}

void kqCombatWnd::showUI() {
    if (layerUI) layerUI->setVisible(true);
    for (engine::Node* layer : {layerRound, layerUIAutoFight, layerSpeed})
        if (layer) layer->setVisible(true);
    showAuto();
    if (m_roundStarted) return;
    m_roundStarted = true;
    scheduleOnce([](float) { kqCombatCalls::startRounds(); }, static_cast<float>(kRoundStartDelay), kRoundStartKey);
}

void kqCombatWnd::hideUI() {
    for (engine::Node* layer : {layerRound, layerUIAutoFight, layerSpeed})
        if (layer) layer->setVisible(false);
}

void kqCombatWnd::onSpeed() {
    if (!g_Self || g_Self->getLevel() < kSpeedOpenLevel) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kSpeedRefusedText));
        return;
    }
    auto at = std::find(kSpeeds.begin(), kSpeeds.end(), m_speed);
    m_speed = at == kSpeeds.end() || at + 1 == kSpeeds.end() ? kSpeeds[0] : *(at + 1);
    kqCombatCalls::setSpeed(m_speed);
    showSpeed();
}

bool kqCombatWnd::autoCombatOffered() {
    if (kqCombatCalls::isPvP()) return false;
    const bool named = g_Self && !g_Self->Name.empty();
    return !named || kqGuideHelper::checkCurForceState(kAutoCombatLevel / 10000, kAutoCombatLevel) == 1;
}

std::string kqCombatWnd::autoCombatKey() {
    const std::string account = g_Login ? g_Login->account() : std::string();
    const int server = g_Login ? g_Login->lastServerId() : -1;
    return account + "_" + std::to_string(server) + kAutoCombatKeySuffix;
}

void kqCombatWnd::onAuto() {
    if (!autoCombatOffered()) return;
    const bool on = !kqCombatCalls::isAutoCombat();
    kqCombatCalls::setAutoCombat(on);
    kqGameCore::Instance().setConfigValue(autoCombatKey(), on ? "1" : "0");
    kqGameCore::Instance().saveConfig();
    showAuto();
}

void kqCombatWnd::showSpeed() {
    if (btnSpeed) btnSpeed->setTitleForState(speedTitle(m_speed), engine::ControlState::Normal);
}

void kqCombatWnd::showAuto() {
    if (!btnAuto) return;
    btnAuto->setEnabled(autoCombatOffered());
    btnAuto->setSelected(kqCombatCalls::isAutoCombat());
}
