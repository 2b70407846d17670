/*
 * Switches the game between its registered states and runs the current one on every update. A
 * SetState request waits for the next update, while setStateImmediate acts inside the call; either
 * way the id becomes current only after onEnter has returned. An update goes through switch,
 * state, network and purge in that order. createStateMachine registers Login and Scene and
 * publishes g_GameStateMachine before init, because init itself enters the first state.
 */
#include "game/gamelogic/state/kqGameStateMachine.hpp"

#include "engine/Director.hpp"
#include "engine/Memory.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/state/kqLogoState.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqAnimCacheUtil.hpp"
#include "native/kqHostHooks.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"

kqGameStateMachine* g_GameStateMachine = nullptr;

void kqGameStateMachine::RegisterState(int id, std::unique_ptr<kqGameState> state) {
    if (id >= GameState_Max || !state) return;
    m_kStates[id] = std::move(state);
}

void kqGameStateMachine::SetState(int id) {
    if (id == m_eState) return;
    m_eNextState = id;
}

// While onExit and onEnter run, getCurrStateId still gives the old id. The pending id is cleared
// once onEnter returns, so a SetState made inside onEnter does not survive; request a follow-up
// switch from onUpdate instead.
void kqGameStateMachine::setStateImmediate(int id) {
    if (id == m_eState) return;
    m_eNextState = id;
    if (kqGameState* current = getCurrState()) current->onExit();
    if (kqGameState* next = findState(id)) {
        next->onEnter();
        m_eState = id;
        m_eNextState = GameState_Invalid;
    }
}

kqGameState* kqGameStateMachine::getCurrState() const { return findState(m_eState); }

kqGameState* kqGameStateMachine::findState(int id) const {
    if (id >= GameState_Max) return nullptr;
    auto it = m_kStates.find(id);
    return it == m_kStates.end() ? nullptr : it->second.get();
}

void kqGameStateMachine::update(double dt) {
    const std::uint64_t frame = engine::Director::getInstance()->getTotalFrames();
    // m_timedFrame starts empty, so the first run passes its step on. If two runs fall in frame
    // 120 with a step of 0.033, the first hands the state 0.033 and the second 0.
    if (m_timedFrame == frame) dt = 0;
    m_timedFrame = frame;
    if (kqGameState* next = findState(m_eNextState)) {
        if (kqGameState* current = getCurrState()) current->onExit();
        next->onEnter();
        m_eState = m_eNextState;
        m_eNextState = GameState_Invalid;
    }
    if (kqGameState* current = getCurrState()) current->onUpdate(dt);
    if (g_NetMsgHandler) g_NetMsgHandler->update();
    // Comes last so that, after a switch, the new state's onEnter has already taken hold of what
    // it needs and the purge drops only what is still unused.
    if (m_freeMem) purge();
}

namespace {
std::string memoryInUseKb() { return std::to_string(engine::heapBytesInUse() / 1024); }
}  // namespace

void kqGameStateMachine::purge() {
    // Cleared first, so a request made while purging stays set for the next update.
    m_freeMem = false;
    echoDebug("clear start " + memoryInUseKb());
    clearFightSkeletonAnimation();
    kqAnimCacheUtil::SharedAnimCache()->FreeAnimCache();
    engine::Director* d = engine::Director::getInstance();
    d->getAnimationCache()->purge();
    d->getSpriteFrameCache()->removeUnusedSpriteFrames();
    d->getTextureCache()->removeUnusedTextures();
    // The caches let go of what nothing uses; hand the freed memory back to the system too.
    engine::releaseFreedHeap();
    echoDebug("clear end " + memoryInUseKb());
}

void kqGameStateMachine::init() {
    RegisterState(GameState_Logo, kqLogoState::create());

    engine::Director* d = engine::Director::getInstance();
    d->setPreFrameHandler(nullptr);
    d->setFrameHandler([](double dt) {
        if (g_GameStateMachine) g_GameStateMachine->update(dt);
    });
    d->setPostFrameHandler(nullptr);
    kqHost::setBackgroundHandler([] { echo("appDidEnterBackground"); });
    kqHost::setForegroundHandler([] {
        echo("appWillEnterForeground");
        if (g_GameStateMachine && g_GameStateMachine->getCurrStateId() == GameState_Scene)
            if (kqGameState* scene = g_GameStateMachine->getCurrState()) scene->onForeground();
    });
    kqHost::setPauseHandler([] { echo("directPause"); });
    kqHost::setResumeHandler([] { echo("directResume"); });

    if (kqGameCore::Instance().isAutopatchEnabled())
        setStateImmediate(GameState_Login);
    else
        setStateImmediate(GameState_Logo);
    d->setAnimationInterval(1.0 / 30.0);
    kqGlobalUtil::Instance().setPVRImagesHavePremultipliedAlpha(true);
}

// The current id stays set, but getCurrState returns null until states are registered again, so
// update runs no state.
void kqGameStateMachine::free() { m_kStates.clear(); }

kqGameStateMachine* createStateMachine(std::unique_ptr<kqGameState> login, std::unique_ptr<kqGameState> scene) {
    auto* machine = new kqGameStateMachine();
    machine->RegisterState(GameState_Login, std::move(login));
    machine->RegisterState(GameState_Scene, std::move(scene));
    // The first state's entry runs inside init and may already read the global.
    g_GameStateMachine = machine;
    machine->init();
    return machine;
}
