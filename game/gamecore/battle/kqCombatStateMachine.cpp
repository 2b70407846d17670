/*
 * Carries a battle from the heroes' entrance to its finish. A tick goes from
 * kqCombatStateMachine::update to the current state and, during the fight, on to a sub-machine
 * that either advances g_CombatRound or waits for a new wave to stand ready. The states poll their
 * conditions in update and ask for the switch themselves, so exit and enter run inside the tick
 * that found the condition met. The state objects last as long as their machine and serve one
 * battle after another, so enter must put back whatever the last fight left. The battle's other
 * parts are reached through globals, tested for null before use.
 */
#include "game/gamecore/battle/kqCombatStateMachine.hpp"

#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFinishStates.hpp"
#include "game/gamecore/battle/kqCombatPreLoad.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"

kqCombatStateMachine* g_CombatStateMachine = nullptr;
int g_NextSectionForceType = 0;

namespace {

kqCombatData* combatData() { return g_CombatSystem ? g_CombatSystem->combatData : nullptr; }

// Null without a battle system or its data. Callers skip such a side, so it neither holds up the
// ready check nor ends the fight.
kqCombatPlayer* side(int forceType) {
    kqCombatData* data = combatData();
    return data ? data->getSide(forceType) : nullptr;
}

// Whether every living fighter has walked in and shown itself. A fighter that starts dead (an
// expedition's fallen hero carries 0 HP into the next fight) never stands up, so it is never
// waited for: it takes no turn and counts as fallen.
bool livingHeroesReady() {
    for (int forceType : {ForceType::Left, ForceType::Right})
        if (kqCombatPlayer* player = side(forceType))
            for (const auto& hero : player->heros)
                if (!hero->isDie() && !hero->isReadyFight) return false;
    return true;
}

}  // namespace

// ---- Ready ---------------------------------------------------------------------------------

void kqCombatState_Ready::enter() {
    if (g_CombatRound) g_CombatRound->reset();
    for (int forceType : {ForceType::Left, ForceType::Right})
        if (kqCombatPlayer* player = side(forceType))
            for (const auto& hero : player->heros) hero->setCurrState(HeroState_Enter);
    // The skills' skeletal effects load while the fighters walk in.
    if (g_CombatPreload) g_CombatPreload->start();
}

bool kqCombatState_Ready::allHeroesReady() { return livingHeroesReady(); }

// The switch runs kqCombatState_Fight::enter inside this call; that state's first update comes
// with the next tick.
void kqCombatState_Ready::update(double) {
    if (allHeroesReady() && g_CombatStateMachine) g_CombatStateMachine->setCurrState(CombatState_Fight);
}

// ---- Fight sub-states ----------------------------------------------------------------------

void kqFightSubState_Fight::update(double dt) {
    if (g_CombatRound) g_CombatRound->update(dt);
}

bool kqFightSubState_NextSection::isReadyFight() { return livingHeroesReady(); }

void kqFightSubState_NextSection::enter() {
    // enter() takes no argument, so the side comes through the global: s gets the new wave, o
    // keeps its fighters.
    const int s = g_NextSectionForceType;
    const int o = kqCombatDefine::getFlipForceType(s);
    kqScreens::show(kqGatherEnergyBallImmediate{});
    if (kqCombatPlayer* other = side(o))
        for (const auto& hero : other->heros)
            if (hero->anim) hero->anim->setAnimation(hero->getIdleWeakSequence(), true);
    kqCombatPlayer* next = side(s);
    // Must come before the entrance loop and the isLastSection() test below, which are about the
    // new wave, not the beaten one.
    if (next) next->gotoNextSection();
    if (kqCombatPlayer* other = side(o)) other->clearHeroAddedProperty();
    if (kqCombatLegend* legend = s == ForceType::Left ? g_CombatLegend : g_CombatEnemyLegend) legend->execInitPassiveSkill();
    if (next)
        for (const auto& hero : next->heros) hero->setCurrState(HeroState_Enter);
    if (s == ForceType::Left) kqScreens::show(kqRefreshHeroUIList{});
    kqCombatData* data = combatData();
    // Reached only through a wave change, so a boss on a right side with a single wave is not
    // announced from here.
    if (s == ForceType::Right && next && next->isLastSection() && data && data->isBossLevel()) {
        kqScreens::show(kqShowBossWarning{});
        kqScreens::show(kqRefreshBoss{});
    }
    if (g_CombatRound) g_CombatRound->resetSection();
    if (g_DarkNode) g_DarkNode->resetSection();
    for (int forceType : {ForceType::Left, ForceType::Right})
        if (kqCombatPlayer* player = side(forceType)) player->resume();
}

void kqFightSubState_NextSection::update(double) {
    // Holds the rounds while the new wave walks in: g_CombatRound is updated only by the fight
    // sub-state, which is not current yet.
    if (!isReadyFight()) return;
    if (kqCombatPlayer* right = side(ForceType::Right)) kqScreens::show(kqStartCombatTalk{right->curSection});
    if (fsm) fsm->setCurrState(FightSubState_Fight);
}

kqFightSubStateMachine::kqFightSubStateMachine() {
    auto fight = std::make_unique<kqFightSubState_Fight>();
    auto next = std::make_unique<kqFightSubState_NextSection>();
    // The next-wave state switches back through this pointer; with it null, the fight would stay
    // between waves.
    fight->fsm = next->fsm = this;
    fight->stateId = FightSubState_Fight;
    next->stateId = FightSubState_NextSection;
    m_states[FightSubState_Fight] = std::move(fight);
    m_states[FightSubState_NextSection] = std::move(next);
    // Comes last because a switch to an id not yet in the map is ignored. Nothing is current
    // before it, so no exit runs.
    setCurrState(FightSubState_Fight);
}

void kqFightSubStateMachine::update(double dt) {
    if (kqFightSubState* state = getCurrState()) state->update(dt);
}

void kqFightSubStateMachine::setCurrState(int id) {
    if (m_currStateId == id) return;
    auto it = m_states.find(id);
    if (it == m_states.end()) return;
    if (kqFightSubState* current = getCurrState()) current->exit();
    it->second->enter();
    // A switch made inside enter() would not last, since this line then overwrites its id.
    m_currStateId = id;
}

kqFightSubState* kqFightSubStateMachine::getCurrState() const {
    if (!m_currStateId) return nullptr;
    auto it = m_states.find(*m_currStateId);
    return it == m_states.end() ? nullptr : it->second.get();
}

// ---- Fight ---------------------------------------------------------------------------------

void kqCombatState_Fight::enter() {
    checkCombatTalked = false;
    formationEffectAccumTime = 0;
    hasFormationEffect = kqScreens::show(kqShowFormationEffect{});
    // A fight can end on time while a wave is still walking in, leaving the sub-machine in its
    // next-wave state; this brings it back. Otherwise the call does nothing.
    fsm.setCurrState(FightSubState_Fight);
    if (g_CombatPreload) g_CombatPreload->stop();
}

void kqCombatState_Fight::update(double dt) {
    if (hasFormationEffect) {
        formationEffectAccumTime += dt;
        // At steps of 1/32 s the 48th tick brings the sum to exactly 1.5 and still waits; the
        // 49th, at 1.53125, goes on. The sum is not reset during the fight, so the hold happens
        // once.
        if (formationEffectAccumTime <= kFormationEffectSeconds) return;
    }
    // The script and the opening talk start once a fight, on a tick of their own: the return keeps
    // the rounds still until the next one.
    if (!checkCombatTalked) {
        checkCombatTalked = true;
        if (g_CombatGuide) g_CombatGuide->start();
        if (kqCombatPlayer* right = side(ForceType::Right)) kqScreens::show(kqStartCombatTalk{right->curSection});
        return;
    }
    updateSection(dt);
    kqCombatPlayer* left = side(ForceType::Left);
    kqCombatPlayer* right = side(ForceType::Right);
    // While a wave is being replaced neither side is checked, so a second change cannot start
    // before the first has finished.
    if (getSubStateId() == FightSubState_Fight) {
        // One change at a time, the left first: if both waves fall on the same tick, the right's
        // waits until the left's new fighters stand ready.
        if (left && !left->isLastSection() && left->curSectionIsOver()) {
            gotoNextSection(ForceType::Left);
        } else if (right && !right->isLastSection() && right->curSectionIsOver()) {
            gotoNextSection(ForceType::Right);
        }
    }
    // Asked after the wave change, whose enter has by then already run resetSection() on the
    // rounds. Nothing may follow that relies on the fight being current, as the switch runs this
    // state's exit at once.
    if (isOver() && g_CombatStateMachine) g_CombatStateMachine->setCurrState(CombatState_Finish);
}

void kqCombatState_Fight::exit() {
    if (g_CombatGuide) g_CombatGuide->stop();
}

void kqCombatState_Fight::gotoNextSection(int forceType) {
    // Set before the switch, because the next-wave state reads it in the enter that the switch
    // runs immediately.
    g_NextSectionForceType = forceType;
    fsm.setCurrState(FightSubState_NextSection);
}

bool kqCombatState_Fight::isOver() const {
    if (g_CombatRound && g_CombatRound->isTimeOver()) return true;
    kqCombatPlayer* left = side(ForceType::Left);
    kqCombatPlayer* right = side(ForceType::Right);
    return (left && left->isOver()) || (right && right->isOver());
}

// ---- The machine ---------------------------------------------------------------------------

kqCombatStateMachine::kqCombatStateMachine() {
    m_states[CombatState_Ready] = std::make_unique<kqCombatState_Ready>();
    auto fight = std::make_unique<kqCombatState_Fight>();
    // Taken before the move empties the local pointer; the map owns the state and never replaces
    // it.
    m_fight = fight.get();
    m_states[CombatState_Fight] = std::move(fight);
    m_states[CombatState_Finish] = std::make_unique<kqCombatState_Finish>();
    m_states[CombatState_FirstCombatFinish] = std::make_unique<kqCombatState_FirstCombatFinish>();
    for (auto& [id, state] : m_states) state->init(id);
    // No state has id 0: the machine has no current state until the first battle starts.
    setCurrState(CombatState_Invalid);
}

kqCombatStateMachine::~kqCombatStateMachine() { free(); }

void kqCombatStateMachine::free() {
    // The battle system calls free() and then deletes the machine, so the destructor's call is
    // normally the second and must do nothing.
    if (m_freed) return;
    m_freed = true;
    for (auto& [id, state] : m_states) state->free();
}

void kqCombatStateMachine::update(double dt) {
    if (kqCombatState* state = getCurrState()) state->update(dt);
}

void kqCombatStateMachine::setCurrState(int id) {
    if (m_currStateId == id) return;
    auto it = m_states.find(id);
    if (it == m_states.end()) return;
    if (kqCombatState* current = getCurrState()) current->exit();
    // Id and pointer change together and before enter(), so a state that switches again from its
    // own enter is exited properly and the later switch stands.
    m_currStateId = id;
    m_current = it->second.get();
    it->second->enter();
}

kqCombatState* kqCombatStateMachine::getCurrState() const { return m_current; }

kqCombatState* kqCombatStateMachine::getState(int id) const {
    auto it = m_states.find(id);
    return it == m_states.end() ? nullptr : it->second.get();
}
